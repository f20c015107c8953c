// Client 9999's fiscal-year opening, on both engines: the October rows take the opening
// kept with their account's fiscal-closing snapshot of that year, in one read whatever
// the number of rows.
#include "TestDb.h"

#include "formas/accounting/analytic/LedgerBalances.h"

namespace {

class FiscalYearOpeningTest : public DbTest {};

TEST_P(FiscalYearOpeningTest, OctoberRowsTakeTheFiscalSnapshotsOpening) {
    const struct { const char *account, *closed, *month; const char* opening; } snapshots[] = {
        {"1-101-01-01", "2023-09-30", "13", "500.25"},
        {"1-101-01-01", "2023-08-31", "08", "999.00"},   // a month's snapshot, not the fiscal one
        {"1-101-01-02", "2023-09-30", "13", nullptr},    // no opening kept: 0
        {"1-101-01-03", "2022-09-30", "13", "70.00"},    // another year
    };
    for (const auto& s : snapshots)
        ASSERT_TRUE(conn().exec("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, nsaldoinic) VALUES (?, ?, ?, ?)",
                                {s.account, QDateTime(QDate::fromString(s.closed, Qt::ISODate), QTime(23, 0)), s.month,
                                 s.opening ? Value(Decimal::fromString(QString::fromLatin1(s.opening))) : Value()}))
            << conn().lastError().toStdString();
    Cursor rows({"ccuentacon", "cfechainic", "nsaldoinic"});
    for (int i = 0; i < 50; ++i) rows.append({"1-101-01-01", "01/10/2023", Decimal()});
    rows.append({"1-101-01-02", "01/10/2023", Decimal(9)});
    rows.append({"1-101-01-03", "15/10/2023", Decimal(9)});
    rows.append({"1-101-01-04", "01/10/2023", Decimal(9)});
    rows.append({"1-101-01-01", "01/11/2023", Decimal(5)});   // not October: left alone

    const qint64 before = conn().statementCount();
    ledgerbalances::fiscalYearOpening(conn(), rows);
    EXPECT_EQ(conn().statementCount() - before, 1);
    QStringList openings;
    for (int r = 49; r < rows.rowCount(); ++r) openings << rows.value(r, "nsaldoinic").toDecimal().toString(2);
    EXPECT_EQ(openings, QStringList({"500.25", "0.00", "0.00", "0.00", "5.00"}));

    // A failed read leaves 0.
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatahist RENAME TO cocatahist_aparte"));
    Cursor one({"ccuentacon", "cfechainic", "nsaldoinic"});
    one.append({"1-101-01-01", "01/10/2023", Decimal(9)});
    ledgerbalances::fiscalYearOpening(conn(), one);
    EXPECT_EQ(one.value(0, "nsaldoinic").toDecimal(), Decimal());
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatahist_aparte RENAME TO cocatahist"));
}

}  // namespace

VELNOR_DB_TEST_SUITE(FiscalYearOpeningTest);
