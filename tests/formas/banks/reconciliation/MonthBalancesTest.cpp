// The month's figures beside the statement lines: the book balance over the documents
// created in the month (applied, or annulled by an annulment created after the month,
// a year end included), the bank balance and the totals panel over the unreconciled
// statement lines of the month; reconciled lines, other types, other months and other
// accounts left out; a failed read answers nothing.
#include "ReconciliationFixture.h"

#include "formas/banks/reconciliation/MonthBalances.h"

namespace {

using namespace reconciliation;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

class MonthBalancesTest : public ReconciliationTest {};

TEST_P(MonthBalancesTest, BookBalanceOfTheMonth) {
    struct Doc { const char* type; qint64 number; const char* amount; QDateTime created; const char* status; qint64 annulment; };
    // March 2025, opening 1,000.00.
    const Doc docs[] = {
        {"CKS", 1, "100.00", at(2025, 3, 1, 0, 0, 0), "A", 0},        // applied, first instant
        {"CKS", 2, "100.00", at(2025, 3, 5), "U", 900},               // annulled in April: counts
        {"CKA", 900, "100.00", at(2025, 4, 2), "A", 0},
        {"DEP", 3, "40.00", at(2025, 3, 6), "U", 901},                // annulled within March: out
        {"DPA", 901, "40.00", at(2025, 3, 20), "A", 0},
        {"DEP", 4, "500.00", at(2025, 3, 31, 23, 59, 59), "A", 0},    // last instant
        {"NCR", 5, "60.00", at(2025, 3, 8), "C", 0},                  // reconciled already: out
        {"NCR", 6, "25.00", at(2025, 3, 9), "A", 0},
        {"NDB", 7, "15.00", at(2025, 3, 10), "A", 0},
        {"NDB", 8, "70.00", at(2025, 4, 1, 0, 0, 0), "A", 0},         // April: out
        {"CKS", 9, "30.00", at(2025, 2, 28, 23, 59, 59), "A", 0},     // February: out
        {"NCI", 10, "80.00", at(2025, 3, 11), "A", 0},                // another type: out
        {"ORD", 11, "80.00", at(2025, 3, 11), "A", 0},
        {"CKS", 12, "55.00", at(2025, 3, 12), "U", 999},              // annulment missing: out
        {"CKS", 13, "45.00", at(2025, 3, 13), "U", 902},              // annulled by the wrong type: out
        {"NDA", 902, "45.00", at(2025, 5, 1), "A", 0},
    };
    for (const Doc& d : docs) document(d.type, d.number, d.amount, d.created, d.status, d.annulment);
    MonthBalances m(conn());
    // 1000 - 100 - 100 + 500 + 25 - 15
    EXPECT_EQ(m.bookBalance(QString::fromLatin1(kAccount), {3, 2025}, dec("1000")), dec("1310.00"));
    // Not set up: the opening balance alone.
    EXPECT_EQ(m.bookBalance(QString::fromLatin1(kAccount), {0, 2025}, dec("1000")), dec("1000"));
}

// A December document annulled in January of the next year counts in December; an
// applied cheque and a cheque annulled later, both of 100.00, lower the balance by 200.00.
TEST_P(MonthBalancesTest, AnnulledAcrossTheYearEnd) {
    document("CKS", 1, "100.00", at(2024, 12, 10), "A");
    document("CKS", 2, "100.00", at(2024, 12, 11), "U", 50);
    document("CKA", 50, "100.00", at(2025, 1, 3), "A");
    document("NDB", 3, "10.00", at(2024, 12, 12), "U", 51);
    document("NDA", 51, "10.00", at(2024, 12, 31, 23, 59, 59), "A");   // still December: out
    EXPECT_EQ(MonthBalances(conn()).bookBalance(QString::fromLatin1(kAccount), {12, 2024}, dec("500")), dec("300.00"));
}

TEST_P(MonthBalancesTest, BankBalanceAndTotals) {
    storedLine("CKS", 1, "100.00");
    storedLine("NDB", 2, "20.00");
    storedLine("DEP", 3, "300.00");
    storedLine("NCR", 4, "5.50");
    storedLine("NCR", 5, "4.50");
    storedLine("DEP", 6, "999.00", 3, 2025, "C");         // reconciled: out
    storedLine("CKS", 7, "999.00", 2, 2025);              // another month
    storedLine("CKS", 8, "999.00", 3, 2024);              // another year
    storedLine("DEP", 9, "999.00", 3, 2025, "N", "CTA-02");
    storedLine("ORD", 10, "999.00");                      // never a statement type
    MonthBalances m(conn());
    EXPECT_EQ(m.bankBalance(QString::fromLatin1(kAccount), {3, 2025}, dec("900")), dec("1090.00"));
    const auto t = m.totals(QString::fromLatin1(kAccount), {3, 2025});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->debits, dec("310.00"));
    EXPECT_EQ(t->debitCount, 3);
    EXPECT_EQ(t->credits, dec("120.00"));
    EXPECT_EQ(t->creditCount, 2);
    const auto none = m.totals(QString::fromLatin1(kAccount), {4, 2025});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->debits.isZero());
    EXPECT_EQ(none->debitCount + none->creditCount, 0);

    ASSERT_TRUE(conn().exec("DROP TABLE baestabanc"));
    EXPECT_FALSE(m.bankBalance(QString::fromLatin1(kAccount), {3, 2025}, dec("900")));
    EXPECT_FALSE(m.totals(QString::fromLatin1(kAccount), {3, 2025}));
    ASSERT_TRUE(conn().exec("DROP TABLE baencadocu"));
    EXPECT_FALSE(m.bookBalance(QString::fromLatin1(kAccount), {3, 2025}, dec("1000")));
}

VELNOR_DB_TEST_SUITE(MonthBalancesTest);

}  // namespace
