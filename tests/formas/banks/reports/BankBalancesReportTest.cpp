// The reads of the report of bank-account balances over two banks with accounts and one
// without: the balance at the start of the working day with documents of the day and
// later undone (annulments, requests), accounts without documents or whose currency is
// missing left out, both orders and both filters; the listing's three forms with their
// filters; the bank and account lists under the account restriction.
#include "support/TestDb.h"

#include "formas/banks/reports/BankBalancesReport.h"
#include "services/AccountScope.h"

namespace {

using bankbalances::Filter;
using bankbalances::Listing;
using bankbalances::Order;

// Passed to the reads as the working day, so the results do not depend on the clock.
const QDate kToday(2025, 5, 10);

// Calls the report's reads directly, with no screen. The accounts cover the reasons for being left
// out: 100-2 has no documents, 100-9 has a currency with no row in comoneda, and bank 0003 has no
// account at all. The expected rows are worked out by hand from these figures, so a change to the
// data means recalculating them.
class BankBalancesReportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('CRC', 'Colones', 'C')"));
        ASSERT_TRUE(conn().exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca, ccontaban1, cctabancar, cescogeban) VALUES"
                                " ('0001', 'Banco Norte', 'Ana', '100-1', 'S'), ('0002', 'Atlantico', 'Luis', '200-1', 'N'),"
                                " ('0003', 'Caja Sur', 'Pedro', '', 'N')"));
        ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, nsaldactu, nmontotran, nmontosobr) VALUES"
                                " ('0001', '100-1', 'CRC', 1000, 70, 5), ('0001', '100-2', 'CRC', 300, 0, 0),"
                                " ('0001', '100-9', 'USD', 10, 0, 0), ('0002', '200-1', 'CRC', 500, 0, 0)"));
        // Midnight is the limit, and the documents sit on both sides of it: one second earlier
        // stays in the balance, and exactly midnight is undone. The two requests also fall on
        // midnight, so it is their type and not their time that keeps them out.
        const QDateTime day(kToday, QTime(0, 0));
        struct Doc { const char* account; const char* type; int number; int amount; QDateTime at; const char* status; };
        const Doc docs[] = {
            {"100-1", "CKS", 1, 100, day.addSecs(-1), "U"},     // yesterday's cheque stays ...
            {"100-1", "CKA", 1, 100, day, "A"},                 // ... its annulment today is undone: -100, debit
            {"100-1", "CKS", 2, 40, day.addSecs(3600), "A"},    // +40, credit
            {"100-1", "CKS", 3, 30, day.addSecs(7200), "U"},    // written and annulled today:
            {"100-1", "CKA", 3, 30, day.addSecs(7300), "A"},    //   nothing on the balance, both sums
            {"100-1", "DEP", 4, 200, day.addDays(2), "C"},      // later, reconciled: -200, debit
            {"100-1", "ORD", 5, 999, day, "O"},                 // requests count nothing
            {"100-1", "ORA", 6, 999, day, "A"},
            {"200-1", "NDB", 1, 80, day.addDays(-3), "A"},      // only an old document
            {"100-9", "DEP", 1, 5, day, "A"},                   // currency missing
        };
        // The members of Doc are passed in the order of the columns, so both must change together.
        // A failed insert stops the setup here instead of surfacing later as a wrong total.
        for (const Doc& d : docs)
            ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov)"
                                    " VALUES (?, ?, ?, ?, ?, ?)",
                                    {d.account, d.type, d.number, d.amount, d.at, d.status}))
                << conn().lastError().toStdString();
    }
    // Gives one line per row: account, balance, debits, credits and nmontotran. Text is trimmed
    // and amounts are written with two decimals, so column padding and scale do not affect the
    // comparison.
    QStringList balances(const Filter& f) {
        Cursor rows;
        QString error;
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // After a failed read the loop works on whatever the cursor holds.
        EXPECT_TRUE(bankbalances::readBalances(conn(), f, kToday, &rows, &error)) << error.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The heading travels in every row of the result, so it is checked on each one.
            EXPECT_EQ(rows.value(r, QStringLiteral("cmensajere")).toString(), QStringLiteral("Saldo de cuentas bancarias al 10/05/2025"));
            out << QStringList{rows.value(r, QStringLiteral("cctabancar")).toString().trimmed(),
                               rows.value(r, QStringLiteral("nsaldomovi")).toDecimal().toString(2),
                               rows.value(r, QStringLiteral("ndebitos")).toDecimal().toString(2),
                               rows.value(r, QStringLiteral("ncreditos")).toDecimal().toString(2),
                               rows.value(r, QStringLiteral("nmontotran")).toDecimal().toString(2)}
                       .join(u'|');
        }
        return out;
    }
    // "bank/account/contact/balance" per row.
    QStringList listing(Listing which, const Filter& f) {
        Cursor rows;
        QString error;
        EXPECT_TRUE(bankbalances::readListing(conn(), which, f, &rows, &error)) << error.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{rows.value(r, QStringLiteral("ccodibanca")).toString().trimmed(),
                               rows.value(r, QStringLiteral("cctabancar")).toString().trimmed(),
                               rows.value(r, QStringLiteral("ccontaban1")).toString().trimmed(),
                               rows.value(r, QStringLiteral("nsaldactu")).toDecimal().toString(2)}
                       .join(u'/');
        return out;
    }
};

TEST_P(BankBalancesReportTest, BalancesAtTheStartOfTheWorkingDay) {
    // The debits are 100 + 30 + 200 = 330 and the credits 40 + 30 = 70. Cheque 3 and its annulment
    // cancel out in the balance but count in both sums. The last 70 is the account's stored
    // nmontotran, which only happens to equal the credits.
    const QString a = QStringLiteral("100-1|740.00|330.00|70.00|70.00");   // 1000 - 100 + 40 + 30 - 30 - 200
    // The only document of 200-1 is three days old, so nothing is undone and 500 stands. Having a
    // document at all is what lets the account appear.
    const QString b = QStringLiteral("200-1|500.00|0.00|0.00|0.00");
    // The default filter sorts by bank name, which puts Atlantico before Banco Norte although its
    // code is higher. By account, 100-1 comes first. An account without documents gives an empty
    // result, not an error.
    const struct { const char* what; Filter filter; QStringList rows; } cases[] = {
        {"by bank name", {}, {b, a}},
        {"by account", {{}, {}, Order::Account}, {a, b}},
        {"one bank", {QStringLiteral("0001"), {}, Order::Bank}, {a}},
        {"one account", {QStringLiteral("0002"), QStringLiteral("200-1"), Order::Bank}, {b}},
        {"an account without documents", {QStringLiteral("0001"), QStringLiteral("100-2"), Order::Bank}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(balances(c.filter), c.rows);
    }
}

TEST_P(BankBalancesReportTest, ListingInItsThreeForms) {
    const Filter byAccount{{}, {}, Order::Account};
    const Filter bank1{QStringLiteral("0001"), {}, Order::Bank};
    const Filter account2{QStringLiteral("0001"), QStringLiteral("100-2"), Order::Bank};
    // The balance listed is nsaldactu plus nmontotran: 1000 + 70 = 1070.00 for 100-1, with its
    // nmontosobr of 5 left out. Account 100-9 is missing from the form with accounts but present
    // in the combined one. The contact is filled only in the form without accounts. In the
    // combined form bank 0003 has a blank account, so it comes last by bank name and first by
    // account.
    const struct { const char* what; Listing which; Filter filter; QStringList rows; } cases[] = {
        {"with accounts", Listing::WithAccounts, {}, {"0002/200-1//500.00", "0001/100-1//1070.00", "0001/100-2//300.00"}},
        {"with accounts by account", Listing::WithAccounts, byAccount, {"0001/100-1//1070.00", "0001/100-2//300.00", "0002/200-1//500.00"}},
        {"with accounts, one account", Listing::WithAccounts, account2, {"0001/100-2//300.00"}},
        {"without accounts", Listing::WithoutAccounts, {}, {"0003//Pedro/0.00"}},
        {"without accounts, a bank that has some", Listing::WithoutAccounts, bank1, {}},
        {"both", Listing::Both, {}, {"0002/200-1//500.00", "0001/100-1//1070.00", "0001/100-2//300.00", "0001/100-9//10.00", "0003///0.00"}},
        {"both by account", Listing::Both, byAccount, {"0003///0.00", "0001/100-1//1070.00", "0001/100-2//300.00", "0001/100-9//10.00", "0002/200-1//500.00"}},
        {"both, one bank", Listing::Both, bank1, {"0001/100-1//1070.00", "0001/100-2//300.00", "0001/100-9//10.00"}},
        {"both, one account", Listing::Both, account2, {"0001/100-2//300.00"}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since all the cases share the same comparison
        // line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listing(c.which, c.filter), c.rows);
    }
}

TEST_P(BankBalancesReportTest, ListsFollowTheRestriction) {
    const auto column = [](const Cursor& rows, int col) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, col).toString().trimmed();
        return out;
    };
    // The same cursor serves all the reads below; each one replaces the rows of the one before.
    Cursor rows;
    ASSERT_TRUE(bankbalances::readBanks(conn(), AccountScope::unrestricted(), &rows));
    // Column 0 is the bank's name, 1 its code and 2 its default account. Caja Sur is absent
    // because it has no accounts. The extra parentheses keep the macro from splitting the braced
    // list at its comma.
    EXPECT_EQ(column(rows, 0), (QStringList{"Atlantico", "Banco Norte"}));
    EXPECT_EQ(column(rows, 2), (QStringList{"200-1", "100-1"}));
    ASSERT_TRUE(bankbalances::readAccounts(conn(), AccountScope::unrestricted(), QStringLiteral("0001"), &rows));
    // The list of accounts does not look at the currency, so 100-9 is offered here although the
    // balances leave it out.
    EXPECT_EQ(column(rows, 0), (QStringList{"100-1", "100-2", "100-9"}));

    // ANA is limited to 100-2 and LUIS to 200-1, so her bank list must shrink to 0001 and his
    // account must not show up in hers.
    ASSERT_TRUE(conn().exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('ANA', '100-2'), ('LUIS', '200-1')"));
    const auto scope = AccountScope::load(conn(), QStringLiteral("ANA"));
    // The scope is optional, so it has to be checked before it is dereferenced below.
    ASSERT_TRUE(scope.has_value());
    ASSERT_TRUE(bankbalances::readBanks(conn(), *scope, &rows));
    EXPECT_EQ(column(rows, 1), (QStringList{"0001"}));
    ASSERT_TRUE(bankbalances::readAccounts(conn(), *scope, QStringLiteral("0001"), &rows));
    EXPECT_EQ(column(rows, 0), (QStringList{"100-2"}));
    // A bank outside the scope is a successful read with no rows, not a failure.
    ASSERT_TRUE(bankbalances::readAccounts(conn(), *scope, QStringLiteral("0002"), &rows));
    EXPECT_EQ(rows.rowCount(), 0);
    // The reports themselves still cover every account.
    EXPECT_EQ(balances({}).size(), 2);
}

VELNOR_DB_TEST_SUITE(BankBalancesReportTest);

}  // namespace
