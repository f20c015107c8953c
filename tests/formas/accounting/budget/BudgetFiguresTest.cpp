// The budget's month columns, its available amount (with and without the transferred
// column) and the month lock, as tables of cases; the probe of the table's shape on both
// engines.
#include "formas/accounting/budget/BudgetFigures.h"
#include "formas/accounting/budget/MonthLock.h"

#include "support/TestDb.h"
#include "db/Cursor.h"

#include <gtest/gtest.h>

using namespace budget;

namespace {

Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST(BudgetFigures, ColumnsComeFromTheClosedListAndAMonth) {
    EXPECT_EQ(column(Stem::Budgeted, 1), "nmontpre01");
    EXPECT_EQ(column(Stem::Transferred, 12), "nmontran12");
    EXPECT_EQ(column(Stem::Difference, 7), "nmontdif07");
    for (int month : {0, 13, -1}) EXPECT_TRUE(column(Stem::Real, month).isEmpty()) << month;
    EXPECT_EQ(stemOf("NMONTCOP03"), Stem::Committed);
    EXPECT_FALSE(stemOf("nmontxyz01"));
    EXPECT_FALSE(stemOf("cobservarci"));
}

// (pre + ret) − (rea + cop + tran): a transfer out lowers what is left to transfer or
// carry, where the database has the column.
TEST(BudgetFigures, AvailableAmount) {
    Cursor rows({"nmontpre05", "nmontret05", "nmontrea05", "nmontcop05", "nmontran05", "nmontpre06"});
    rows.append({d("1000"), d("250.50"), d("300"), d("100.25"), d("400"), d("10")});
    EXPECT_EQ(available(rows, 0, 5, {true}), d("450.25"));
    EXPECT_EQ(available(rows, 0, 5, {false}), d("850.25"));
    EXPECT_EQ(available(rows, 0, 6, {true}), d("10")) << "a column the cursor lacks counts as zero";
    EXPECT_EQ(available(rows, 0, 13, {true}), Decimal());
    Cursor over({"nmontpre01", "nmontrea01"});
    over.append({d("100"), d("130")});
    EXPECT_EQ(available(over, 0, 1, {true}), d("-30"));
}

// B the budget month, C the month that closes the fiscal year.
TEST(BudgetFigures, MonthLockTable) {
    const struct { const char* name; int b, c; bool oneYear; const char* open; } cases[] = {
        {"calendar year, January", 1, 12, true, "111111111111"},
        {"calendar year, May", 5, 12, true, "000011111111"},
        {"calendar year, December", 12, 12, true, "000000000001"},
        {"October-September, B in the first year", 11, 9, false, "111111111011"},
        {"October-September, B = October", 10, 9, false, "111111111111"},
        {"October-September, B in the second year", 3, 9, false, "001111111000"},
        {"October-September, B = September", 9, 9, false, "000000001000"},
        {"two years, B = 12", 12, 6, false, "111111000001"},
        {"a month out of range", 0, 9, false, "000000000000"},
    };
    for (const auto& c : cases) {
        const auto open = openMonths(c.b, c.c, c.oneYear);
        QString got;
        for (int m = 1; m <= 12; ++m) got += open[size_t(m)] ? u'1' : u'0';
        EXPECT_EQ(got, QString::fromLatin1(c.open)) << c.name;
    }
}

class BudgetShapeTest : public DbTest {};
VELNOR_DB_TEST_SUITE(BudgetShapeTest);

TEST_P(BudgetShapeTest, ProbeSeesTheTransferredColumns) {
    EXPECT_EQ(BudgetShape::probe(conn()).transferred, conn().columnExists("copresup", "nmontran01"));
}

// The cost centres' view says which the budget uses; the users who may set the transfer
// flag, one row per user.
TEST_P(BudgetShapeTest, CentreViewsAndTransferUsers) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Centro uno'), ('C2', 'Centro dos')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'S'), ('C2', 'N')"));
    EXPECT_EQ(conn().scalar("SELECT cdescentro FROM VR_modulos_ccostoxdepto WHERE cmodifpres = 'S'").toString(), "Centro uno");
    ASSERT_TRUE(conn().exec("INSERT INTO copreusude (ccodigousu) VALUES ('ANA')"));
    EXPECT_FALSE(conn().exec("INSERT INTO copreusude (ccodigousu) VALUES ('ANA')"));
}

}  // namespace
