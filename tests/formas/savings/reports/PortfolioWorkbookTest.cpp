// Client 0417's portfolio: the names and rate put in front of the report rows, read once
// for every row, and the workbook made from them read back.
#include "ProductsReportFixture.h"

#include "XlsxReader.h"

#include "formas/savings/reports/PortfolioWorkbook.h"

#include <QTemporaryDir>

namespace {

using namespace savingsreports;

// Adds nothing to the shared fixture; the subclass gives these tests a suite name of their own
// while the database, the sample rows and the helpers are inherited.
class PortfolioWorkbookTest : public ProductsReportTest {};
VELNOR_DB_TEST_SUITE(PortfolioWorkbookTest);

TEST_P(PortfolioWorkbookTest, NamesAndRateInFrontOfTheRowsThenTheWorkbook) {
    // The subdepartment is given to M1 alone, so the expected text has CAJAS in M1's two rows and
    // an empty place in the others.
    run("INSERT INTO assubdepar (ccodsubdep, cnombsubde) VALUES ('S1', 'CAJAS')");
    run("UPDATE asmaestras SET ccodsubdep = 'S1' WHERE cidasociad = 'M1'");
    // Tier '2' is inserted ahead of tier '1' on purpose: the expected rate is 4.50, that of tier
    // '1', so the choice does not follow the order of insertion. P2 has no tier and reads 0.00.
    run("INSERT INTO detipotasa (ccoddeducc, ccoditasas, nporcetasa) VALUES ('P1', '2', 9), ('P1', '1', 4.5)");
    ProductsPerMemberOptions o = options();
    o.grouping = Grouping::Member;
    ProductsPerMemberQuery q(conn(), Installation::fixed(QStringLiteral("0417")), dialogs);
    const Cursor rows = rowsOf(q.gettcampos2(o));
    // Taken after the report's rows have been read, so that their own statement stays out of the
    // count. The five rows must then cost two statements, not two per row.
    const qint64 before = conn().statementsSent();
    const Cursor added = met_reporteespecialhabrilontesima(conn(), rows);
    EXPECT_EQ(conn().statementsSent() - before, 2) << "one read of the members and one of the tiers";
    ASSERT_EQ(added.rowCount(), rows.rowCount());
    EXPECT_EQ(added.columns().mid(0, 7).join(','), "trabajo,servicio,subdepart,codservi,coddiv,codsub,tasa");
    QStringList seen;
    for (int r = 0; r < added.rowCount(); ++r)
        seen << added.value(r, QStringLiteral("cidasociad")).toString() + ':' +
                    added.value(r, QStringLiteral("trabajo")).toString() + '/' +
                    added.value(r, QStringLiteral("servicio")).toString() + '/' +
                    added.value(r, QStringLiteral("subdepart")).toString() + '/' +
                    added.value(r, QStringLiteral("tasa")).toDecimal().toString(2);
    // Sorted because the comparison is about the values added to the rows and not about their
    // order.
    seen.sort();
    EXPECT_EQ(seen.join(' '),
              "CAMB IDENT:///4.50 M1:DIVISION/CENTRAL/CAJAS/0.00 M1:DIVISION/CENTRAL/CAJAS/4.50 "
              "M2:/CENTRAL//4.50 M3:DIVISION/CENTRAL//4.50");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cartera.xlsx"));
    ASSERT_TRUE(met_excelhabrilontesima(path, added, {QStringLiteral("ASOCIACION"), QStringLiteral("ANA"), QDate()}));
    const xlsxread::Sheet s = xlsxread::read(path);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_EQ(s.cell(QStringLiteral("A1")).size, 20);
    EXPECT_EQ(s.cell(QStringLiteral("A1")).fontColour, "FF0000FF");
    EXPECT_EQ(s.cell(QStringLiteral("B4")).value, "ANA");
    EXPECT_FALSE(s.cell(QStringLiteral("B4")).bold);
    EXPECT_EQ(s.cell(QStringLiteral("J8")).value, "Tasa");
    // Row 9 stays empty between the headings in row 8 and the first data row, 10.
    EXPECT_FALSE(s.cell(QStringLiteral("A9")).exists());
    EXPECT_EQ(s.cell(QStringLiteral("H10")).format, "#,##0.00");
    // With five rows: data in rows 10 to 14, row 15 empty, total in row 16.
    const int total = 10 + added.rowCount() + 1;
    // The count is padded on the left to 18 characters, so "5" is preceded by 17 blanks in
    // addition to the one after the colon.
    EXPECT_EQ(s.cell(QStringLiteral("A%1").arg(total)).value,
              QStringLiteral("Total registros: ") + QString::number(added.rowCount()).rightJustified(18));
    // Four P1 rows of 100 and the P2 row of 50 make 450. The rows come straight from the
    // statement, so the dollar row is added at its own figure, without conversion.
    EXPECT_EQ(s.cell(QStringLiteral("H%1").arg(total)).value, "450");
    EXPECT_TRUE(s.cell(QStringLiteral("I%1").arg(total)).bold);
}

}  // namespace
