// The spreadsheets of the product movements report read back with openpyxl: the detailed
// sheet's blocks in date order with their subtotal formulas, the summarised sheet's
// totals, client 0023's one cell per field, the payroll and the balances sheets.
#include "MovementsFixture.h"
#include "XlsxReader.h"
#include "support/FileFailures.h"

#include "formas/savings/movements/MovementBalances.h"
#include "formas/savings/movements/MovementWorkbooks.h"

#include <QTemporaryDir>
#include <iostream>

namespace {

using namespace savingsmovements;

// Each test gets its own fixture object, and with it an empty folder and the tables filled by the
// base SetUp. The sheets are read back by cell address, so a change to the number of heading rows
// or columns in a writer moves the addresses expected here.
class MovementWorkbooksTest : public MovementsTest {
protected:
    QTemporaryDir dir;
    // The second text is the filter description, which ends in a blank. The detailed sheet shows
    // it after "Filtros: " with that blank kept, while the payroll sheet is expected without it.
    SheetHeading heading{QStringLiteral("ASOCIACION"), QStringLiteral("Todos los asociados. ")};
    QString file(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    // One deposit on 2 February and the detailed rows of February on, ordered by day.
    std::optional<Cursor> oneDepositDetailed() {
        // With the start moved back to 1 February, five movements are read: R10, R1, R2, R7 and
        // R3, each on its own day. R4 is in dollars, R5 has an origin of another kind and R6 falls
        // on 1 April, so they stay out. A movement added to the fixture in this window changes the
        // block count and the total that the detailed sheet's test expects.
        movement("R10", "M1", "P1", "DE", "01", 30, 0, 0, QDateTime(QDate(2024, 2, 2), QTime(9, 0)), "U1");
        MovementRun r = march();
        r.from = QDate(2024, 2, 1);
        r.order = 6;
        return detailed(r);
    }
};
VELNOR_DB_TEST_SUITE(MovementWorkbooksTest);

// A block takes four rows: the day, its movements (one here), the subtotals and a blank. The first
// begins at row 6, so R10 is on row 7, its subtotal on row 8, and R1's day follows on row 10.
TEST_P(MovementWorkbooksTest, DetailedSheetBlocksByDayWithTheirSubtotals) {
    const auto rows = oneDepositDetailed();
    ASSERT_TRUE(rows);
    QString why;
    // The 6 repeats the order the rows were read in. The writer opens a block when the day
    // changes, so rows sorted otherwise would not give one block per day.
    ASSERT_TRUE(writeDetailedSheet(file("d.xlsx"), *rows, 6, false, heading, &why)) << why.toStdString();
    const auto sheet = xlsxread::read(file("d.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A1").value, "ASOCIACION");
    EXPECT_EQ(sheet.cell("A1").fontColour, "FF0000FF");
    EXPECT_TRUE(sheet.merged.contains("A3:G3"));
    EXPECT_EQ(sheet.cell("A3").value, "Filtros: Todos los asociados. ");
    EXPECT_EQ(sheet.cell("A4").value, "Identif.");
    EXPECT_TRUE(sheet.cell("L4").bold);
    EXPECT_EQ(sheet.cell("L4").valign, "center");
    // February's day first, although its text sorts after March's.
    EXPECT_EQ(sheet.cell("A6").value, "02/02/2024");
    EXPECT_EQ(sheet.cell("D7").value, "30");
    // The moment of the movement is a true date cell, unlike the day heading in A6, which is
    // compared as text in day/month/year form.
    EXPECT_EQ(sheet.cell("H7").type, "d");
    EXPECT_EQ(sheet.cell("C8").value, "Subtotales: ");
    EXPECT_EQ(sheet.cell("D8").type, "f");
    EXPECT_EQ(sheet.cell("D8").value, "=SUM(D7:D7)");
    EXPECT_EQ(sheet.cell("D8").format, "#,##0.00");
    EXPECT_EQ(sheet.cell("A10").value, "01/03/2024");
    // The type's code and its name joined by a hyphen; this row is R1.
    EXPECT_EQ(sheet.cell("G11").value, "DE-DEPOSITO");
    // Five blocks of one movement each: the totals as values after the last subtotal.
    const int total = 5 + 5 * 4;
    // The fifth block begins at row 22 and has its subtotals on row 24. The total takes row 25,
    // where a blank would otherwise stand, and the count of movements goes below it on row 26.
    EXPECT_EQ(sheet.cell(QStringLiteral("B%1").arg(total)).value, "TOTAL GENERAL");
    EXPECT_EQ(sheet.cell(QStringLiteral("D%1").arg(total)).value, "137");   // 30 + 100 - 40 + 50 - 3
    EXPECT_EQ(sheet.cell(QStringLiteral("D%1").arg(total)).type, "n");
    EXPECT_EQ(sheet.cell(QStringLiteral("C%1").arg(total + 1)).value, "5");
}

// The sheet went over an earlier file of that name by removing it first: now a sheet that
// cannot be written whole leaves the earlier one, whatever stops it.
TEST_P(MovementWorkbooksTest, ASheetThatCannotBeWrittenLeavesTheEarlierFile) {
    const auto rows = oneDepositDetailed();
    ASSERT_TRUE(rows);
    // The helper supplies the path and the message pointer, and the rest is captured by reference.
    // So rows must stay alive until both checks below have run.
    const auto write = [&](const QString& path, QString* why) { return writeDetailedSheet(path, *rows, 6, false, heading, why); };
    const filefailures::Output sheet[] = {{"the detailed sheet", ".xlsx", write}};
    filefailures::expectEveryCaseHeld(sheet);
    filefailures::expectEachReplaces(sheet);
}

TEST_P(MovementWorkbooksTest, SummarySheetTotalsAndClient0023sFields) {
    // Built by hand so that the sheet's arithmetic is tested apart from the queries. The values of
    // a row go by position and must follow the order of these column names.
    Cursor summary(QStringList{"grupo", "nsaldprinc", "nmontomovi", "nmontomovi2", "nintermovi", "nmtocargos"});
    summary.append({Value("C1:MORA, ANA"), Value(Decimal(1000)), Value(Decimal(200)), Value(Decimal(-50)),
                    Value(Decimal(1)), Value(Decimal(0))});
    summary.append({Value("C2:SOLIS, BETO"), Value(Decimal(500)), Value(Decimal(1500)), Value(Decimal(-100)),
                    Value(Decimal(0)), Value(Decimal(-2))});
    QString why;
    ASSERT_TRUE(writeSummarySheet(file("s.xlsx"), summary, Grouping::IdentityAndName, heading, &why));
    auto sheet = xlsxread::read(file("s.xlsx"));
    EXPECT_EQ(sheet.cell("A4").value, "Cedula");
    EXPECT_EQ(sheet.cell("A5").value, "C1");
    EXPECT_EQ(sheet.cell("B5").value, "MORA, ANA");
    // Opening plus deposits less withdrawals: 1000 + 200 - 50 = 1150. The withdrawals arrive
    // already negative, and the interest of 1 is not part of the figure, or it would be 1151.
    EXPECT_EQ(sheet.cell("H5").value, "1150");
    EXPECT_EQ(sheet.cell("A8").value, "TOTAL GENERAL");
    // The two groups are on rows 5 and 6, and the ranges run on over the blank row 7. That row
    // adds nothing to SUM, and COUNT passes over empty cells, so the count below gives 2.
    EXPECT_EQ(sheet.cell("C8").value, "=SUM(C5:C7)") << "openings totalled for this grouping";
    EXPECT_EQ(sheet.cell("H8").value, "=SUM(H5:H7)");
    EXPECT_EQ(sheet.cell("B9").value, "=COUNT(C5:C7)");

    // This grouping has a single label column instead of identity and name, so the amounts move
    // one column to the left: the opening is in B and the deposits in C.
    ASSERT_TRUE(writeSummarySheet(file("t.xlsx"), summary, Grouping::MovementType, heading, &why));
    sheet = xlsxread::read(file("t.xlsx"));
    EXPECT_EQ(sheet.cell("A4").value, "Tipo Movimiento");
    EXPECT_FALSE(sheet.cell("B8").exists()) << "a chained opening is not totalled";
    EXPECT_EQ(sheet.cell("C8").value, "=SUM(C5:C7)");

    // 0023: a comma in a name stays inside its own cell; the identity in its mask.
    run("INSERT INTO astipocedu (ctipocedul, cdescrcedu, cmascarace) VALUES ('1', 'NACIONAL', '9-999-999')");
    // The mask is found through the member's identity type, so both the number and the type are
    // set. M2 gets no type, which leaves C2 as the case without a mask.
    run("UPDATE asmaestras SET ccedulasoc = '1234567', ctipocedul = '1' WHERE cidasociad = 'M1'");
    // The identity in the group must equal the one just stored in asmaestras, or the lookup finds
    // no member and the number would come out unmasked.
    summary.replace(0, "grupo", Value("1234567:MORA, ANA"));
    auto mask = [&](const QString& id) { return maskedIdentity(conn(), id).value_or(id); };
    ASSERT_TRUE(writeUnformattedSheet(file("u.xlsx"), summary, mask, &why));
    // This sheet has no heading, so the first group is on row 1. The group text is split at the
    // colon, identity to C and name to B, and the amounts keep two decimals with no thousands
    // separator.
    sheet = xlsxread::read(file("u.xlsx"));
    EXPECT_EQ(sheet.cell("A1").value, "0");
    EXPECT_EQ(sheet.cell("B1").value, "MORA, ANA");
    EXPECT_EQ(sheet.cell("C1").value, "1-234-567");
    EXPECT_EQ(sheet.cell("E1").value, "200.00");
    EXPECT_EQ(sheet.cell("C2").value, "C2") << "a number without a mask as it is";
    EXPECT_EQ(sheet.cell("E2").value, "1500.00");
}

TEST_P(MovementWorkbooksTest, PayrollAndBalancesSheets) {
    Cursor payroll(QStringList{"nmontomovi", "nocontrato", "taporte", "cidasociad", "cnombrecom", "cinstdepto", "cnombdepto"});
    payroll.append({Value(Decimal(100)), Value("K-1"), Value("1"), Value("M1"), Value("ANA MORA"), Value("D1"),
                    Value("CENTRAL")});
    payroll.append({Value(Decimal(-3)), Value("K-1"), Value("1"), Value("M2"), Value("BETO SOLIS"), Value("D1"),
                    Value("CENTRAL")});
    QString why;
    // Both movements share contract and department, so they fall in one group with the last
    // movement on row 9. The total is then on row 12, as the value 100 - 3 = 97.
    ASSERT_TRUE(writePayrollSheet(file("p.xlsx"), payroll, "Movimientos de productos", QDate(2024, 4, 2), heading, &why));
    auto sheet = xlsxread::read(file("p.xlsx"));
    EXPECT_EQ(sheet.cell("F2").value, "Fecha Reporte");
    EXPECT_EQ(sheet.cell("F3").value, "02/04/2024");
    EXPECT_EQ(sheet.cell("A3").value, "Movimientos de productos");
    EXPECT_EQ(sheet.cell("A5").value, "Filtros: Todos los asociados.");
    EXPECT_EQ(sheet.cell("A7").value, "Identificación");
    EXPECT_EQ(sheet.cell("A8").value, "M1: ANA MORA");
    EXPECT_EQ(sheet.cell("B9").format, "#,##0.00");
    EXPECT_EQ(sheet.cell("A12").value, "Total general:") << "three rows below the last movement";
    EXPECT_EQ(sheet.cell("B12").value, "97");

    run("UPDATE decdeducci SET cacumcuota = 'S'");
    // No closing is stored in this test, so the balances come from the instances begun by the end
    // of the period and open at zero. Without this row M1 would have no line at all; M2 has none
    // for that reason.
    run("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfechainic) VALUES ('M1', 'P1', '1', ?)",
        {QDate(2024, 3, 1)});
    DialogsInstaller installed(dialogs);
    const auto b = MovementBalances(conn(), Installation::fixed({}), dialogs).read({march(), false});
    ASSERT_TRUE(b);
    ASSERT_TRUE(writeBalancesSheet(file("b.xlsx"), b->rows, QDate(2024, 3, 1), QDate(2024, 3, 31), false, true, heading,
                                   &why));
    sheet = xlsxread::read(file("b.xlsx"));
    EXPECT_EQ(sheet.cell("C4").value, "Saldo al 01/03/2024");
    EXPECT_EQ(sheet.cell("F4").value, "Saldo al 31/03/2024");
    EXPECT_TRUE(sheet.merged.contains("A5:C5"));
    EXPECT_EQ(sheet.cell("A5").value, "Producto: P1AHORRO");
    EXPECT_EQ(sheet.cell("A6").value, "M1");
    // R1's 100 and R5's 5: the balances count R5 although the detailed rows leave it out for its
    // origin. With R2's 40 as the exit, the closing is 0 + 105 - 40 = 65.
    EXPECT_EQ(sheet.cell("D6").value, "105");
    EXPECT_EQ(sheet.cell("E6").value, "40");
    EXPECT_EQ(sheet.cell("F6").value, "65");
    EXPECT_EQ(sheet.cell("B7").value, "Subtotales");
}

}  // namespace
