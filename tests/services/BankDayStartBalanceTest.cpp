// The balance of a bank account at the start of a day: the sign table agrees with what
// a saved document does to nsaldactu; documents from the day on are undone whatever
// their status, requests count nothing, an upper bound leaves later documents out, and
// an account that does not exist answers nothing.
#include "support/TestDb.h"
#include "services/BankBalance.h"
#include "services/BankDayStartBalance.h"

namespace {

// Going back over a saved document undoes its effect on the book balance.
TEST(BankDayStartSigns, UndoWhatASavedDocumentDid) {
    for (const char* type : {"CKS", "NDB", "DEP", "NCR", "NCI", "NDI"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(bankbalance::dayStartSign(QString::fromLatin1(type)),
                  -bankbalance::effectOf(QString::fromLatin1(type), bankbalance::Event::Save, {}).actual);
    }
    // An annulment undoes its document: the opposite sign.
    for (const auto& [document, annulment] : {std::pair{"CKS", "CKA"}, std::pair{"NDB", "NDA"}, std::pair{"DEP", "DPA"}, std::pair{"NCR", "NCA"}})
        EXPECT_EQ(bankbalance::dayStartSign(QString::fromLatin1(annulment)), -bankbalance::dayStartSign(QString::fromLatin1(document)));
    EXPECT_EQ(bankbalance::dayStartSign(QStringLiteral("ORD")), 0);
    EXPECT_EQ(bankbalance::dayStartSign(QStringLiteral("ORA")), 0);
}

class BankDayStartBalanceTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, nsaldactu) VALUES ('0001', '100-1', 1000)"));
    }
    void document(const char* type, qint64 number, int amount, const QDateTime& at, const char* status = "A") {
        ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov)"
                                " VALUES ('100-1', ?, ?, ?, ?, ?)",
                                {type, number, amount, at, status}));
    }
};

TEST_P(BankDayStartBalanceTest, DocumentsFromTheDayOnUndone) {
    const QDateTime day(QDate(2025, 5, 10), QTime(0, 0));
    document("CKS", 1, 100, day.addSecs(-1));                          // the day before: stays
    document("CKS", 2, 40, day);                                       // at 00:00: undone, +40
    document("DEP", 3, 300, day.addDays(1), "C");                      // reconciled: -300
    document("CKS", 4, 25, day.addDays(2), "U");                       // annulled ...
    document("CKA", 5, 25, day.addDays(3));                            // ... and its annulment: +25 - 25
    document("ORD", 6, 999, day.addDays(1));                           // requests count nothing
    document("ORA", 7, 999, day.addDays(1));
    document("NCI", 8, 50, day.addDays(4));                            // +50
    const struct {
        const char* what;
        QDateTime until;
        const char* balance;
    } cases[] = {
        {"no upper bound", {}, "790.00"},                              // 1000 + 40 - 300 + 25 - 25 + 50
        {"before the third day", day.addDays(2), "740.00"},            // 1000 + 40 - 300
        {"before the day itself", day, "1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto balance = bankbalance::balanceAtStart(conn(), QStringLiteral("100-1"), day, c.until);
        ASSERT_TRUE(balance.has_value()) << conn().lastError().toStdString();
        EXPECT_EQ(balance->toString(2), c.balance);
    }
    EXPECT_FALSE(bankbalance::balanceAtStart(conn(), QStringLiteral("999-9"), day).has_value());
}

VELNOR_DB_TEST_SUITE(BankDayStartBalanceTest);

}  // namespace
