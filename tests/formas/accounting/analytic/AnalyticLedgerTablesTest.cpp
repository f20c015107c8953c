// The tables the analytic ledger reads only: the day's consecutive, the previous
// period's lines and the previous chart with the columns of a chart snapshot.
#include "TestDb.h"

namespace {

class AnalyticLedgerTablesTest : public DbTest {};

TEST_P(AnalyticLedgerTablesTest, HoldTheColumnsTheLedgerReads) {
    const struct { const char* table; QStringList columns; } tables[] = {
        {"coconsasie", {"dfechadias", "cconsecuti"}},
        {"codesgante", conn().tableColumns("codesghist")},
        {"cocataante", {"ccuentacon", "cdescripci", "ccodmoneda", "crangocont", "nmtodebito", "nmtocredit",
                        "ndebmesant", "ncremesant", "dfechacata", "cmescierre"}},
    };
    for (const auto& t : tables) EXPECT_EQ(conn().tableColumns(t.table), t.columns) << t.table;

    // A row of the previous chart keeps its figures and its closing.
    ASSERT_TRUE(conn().exec("INSERT INTO cocataante (ccuentacon, cdescripci, nmtodebito, ncremesant, dfechacata,"
                            " cmescierre) VALUES (?, ?, ?, ?, ?, ?)",
                            {"1-01", "Caja", Decimal::fromString(u"12.34"), Decimal::fromString(u"5.60"),
                             QDateTime(QDate(2019, 9, 30), QTime(23, 0)), "13"}))
        << conn().lastError().toStdString();
    Cursor out;
    ASSERT_TRUE(conn().exec("SELECT nmtodebito, nmtocredit, ncremesant, cmescierre FROM cocataante", {}, &out));
    EXPECT_EQ(out.value(0, "nmtodebito").toDecimal().toString(2), "12.34");
    EXPECT_EQ(out.value(0, "nmtocredit").toDecimal().toString(2), "0.00");
    EXPECT_EQ(out.value(0, "ncremesant").toDecimal().toString(2), "5.60");
    EXPECT_EQ(out.value(0, "cmescierre").toString(), "13");
    // One consecutive per day.
    const QDateTime day(QDate(2019, 3, 1), QTime(0, 0));
    ASSERT_TRUE(conn().exec("INSERT INTO coconsasie (dfechadias, cconsecuti) VALUES (?, ?)", {day, "0001"}));
    EXPECT_FALSE(conn().exec("INSERT INTO coconsasie (dfechadias, cconsecuti) VALUES (?, ?)", {day, "0002"}));
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnalyticLedgerTablesTest);
