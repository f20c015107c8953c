// The bank accounts a user may work with: off while bactasusua is empty, and then every
// account and type; on for everybody once it holds any row, each user seeing the
// accounts listed for that user and entering the types each allows.
#include "support/TestDb.h"
#include "services/AccountScope.h"
#include "services/DefaultBank.h"

namespace {

class AccountScopeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('0001', 'Uno'), ('0002', 'Dos')");
        for (const char* a : {"100-1", "100-2", "100-3"}) exec("INSERT INTO bactasbanc (ccodibanca, cctabancar) VALUES ('0001', ?)", {a});
        exec("INSERT INTO bactasbanc (ccodibanca, cctabancar) VALUES ('0002', '200-1')");
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    void allow(const char* user, const char* account, const char* cks = "N", const char* dep = "N") {
        exec("INSERT INTO bactasusua (ccodigousu, cctabancar, cpermitcks, cpermitdep) VALUES (?, ?, ?, ?)",
             {user, account, cks, dep});
    }
    // The accounts a query narrowed by the scope finds.
    QStringList seen(const AccountScope& scope) {
        const SqlFilter f = scope.filter("bactasbanc.cctabancar");
        Cursor c;
        conn().exec("SELECT cctabancar FROM bactasbanc" + (f.isEmpty() ? QString() : " WHERE " + f.sql) + " ORDER BY cctabancar",
                    f.params, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }
};

TEST_P(AccountScopeTest, EmptyOtherUsersOnlyAndOwnRows) {
    const QStringList every{"100-1", "100-2", "100-3", "200-1"};
    auto empty = AccountScope::load(conn(), "ANA");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isOn());
    EXPECT_EQ(seen(*empty), every);
    EXPECT_TRUE(empty->allows("100-1", "CKS"));

    allow("LUIS", "100-2", "S", "S");
    auto others = AccountScope::load(conn(), "ANA");
    ASSERT_TRUE(others);
    EXPECT_TRUE(others->isOn()) << "any row turns the restriction on for everybody";
    EXPECT_EQ(seen(*others), QStringList());
    EXPECT_FALSE(others->includes("100-2"));
    EXPECT_FALSE(others->allows("100-2", "CKS"));

    allow("ANA", "100-3", "S", "N");
    allow("ANA", "200-1", "N", "S");
    auto own = AccountScope::load(conn(), "ANA");
    ASSERT_TRUE(own);
    EXPECT_EQ(seen(*own), QStringList({"100-3", "200-1"}));
    EXPECT_EQ(own->accounts(), QStringList({"100-3", "200-1"}));
    const struct { const char* account; const char* type; bool allowed; } cases[] = {
        {"100-3", "CKS", true}, {"100-3", "DEP", false}, {"200-1", "DEP", true}, {"200-1", "NDB", false},
        {"100-2", "CKS", false}, {"100-3", "ORD", false},
    };
    for (const auto& c : cases) EXPECT_EQ(own->allows(c.account, c.type), c.allowed) << c.account << " " << c.type;

    // A column that is not a plain name matches nothing.
    EXPECT_EQ(own->filter("cctabancar; DELETE FROM bactasbanc").sql, "1 = 0");
    exec("DROP TABLE bactasusua");
    EXPECT_FALSE(AccountScope::load(conn(), "ANA")) << "an unreadable table is no empty one";
}

// The default bank and a bank's accounts with its default first, within the scope.
TEST_P(AccountScopeTest, DefaultBankAndDefaultAccount) {
    defaultbank::Bank bank;
    ASSERT_TRUE(defaultbank::defaultBank(conn(), &bank));
    EXPECT_TRUE(bank.code.isEmpty());
    exec("UPDATE bainstbanc SET cescogeban = 'S', cctabancar = '100-2' WHERE ccodibanca = '0001'");
    ASSERT_TRUE(defaultbank::defaultBank(conn(), &bank));
    EXPECT_EQ(bank.code, "0001");
    EXPECT_EQ(bank.name, "Uno");

    auto all = AccountScope::load(conn(), "ANA");
    Cursor rows;
    ASSERT_TRUE(defaultbank::accountsOfBank(conn(), "0001", *all, &rows, {"ccodibanca"}));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(0, "cctabancar").toString(), "100-2");
    EXPECT_EQ(rows.value(0, "por_defecto").toString(), "S");
    EXPECT_EQ(rows.value(1, "cctabancar").toString(), "100-1");
    EXPECT_EQ(rows.value(1, "por_defecto").toString(), "N");
    EXPECT_EQ(rows.value(1, "ccodibanca").toString(), "0001");

    const struct { const char* bankDefault; const char* allowed; const char* expected; } cases[] = {
        {"100-2", nullptr, "100-2"},
        {"100-2", "100-3", "100-3"},   // the default is out of the user's scope: the first in it
        {"200-1", nullptr, "100-1"},   // a default naming another bank's account is none
        {"", nullptr, "100-1"},
        {"100-2", "200-1", ""},        // nothing of this bank in scope
    };
    for (const auto& c : cases) {
        exec("DELETE FROM bactasusua");
        exec("UPDATE bainstbanc SET cctabancar = ? WHERE ccodibanca = '0001'", {c.bankDefault});
        if (c.allowed) exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('ANA', ?)", {c.allowed});
        auto scope = AccountScope::load(conn(), "ANA");
        QString account = "?";
        ASSERT_TRUE(defaultbank::defaultAccount(conn(), "0001", *scope, &account));
        EXPECT_EQ(account, c.expected) << c.bankDefault << " / " << (c.allowed ? c.allowed : "-");
    }
    EXPECT_FALSE(defaultbank::accountsOfBank(conn(), "0001", *all, &rows, {"a.cctabancar; --"}));
}

VELNOR_DB_TEST_SUITE(AccountScopeTest);

}  // namespace
