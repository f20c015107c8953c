// The special products workbook read back: its title block, headings, typed and formatted
// cells, the name cut from its stored columns and the general totals.
#include "XlsxReader.h"

#include "formas/savings/reports/SpecialProductsWorkbook.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace savingsreports;

// Two rows of one product that differ where the sheet may go wrong: the first has a padded
// three-part name and a start date, the second a lone surname, a null date and a zero percentage.
Cursor reportRows() {
    Cursor rows({"descprod", "cnombreaso", "ccedulasoc", "cidasociad", "dfechainic", "nmtoporcen", "ncuota",
                 "cnombtipop", "nmtoprinci", "nmtointere"});
    rows.append({Value(QStringLiteral("AHORRO")), Value(QStringLiteral("PEREZ       MORA        ANA MARIA DE LOS ANGELES")),
                 Value(QStringLiteral("0102")), Value(QStringLiteral("007")), Value(QDate(2023, 1, 2)), Value(Decimal(5)),
                 Value(Decimal(2500)), Value(QStringLiteral("MENSUAL")), Value(Decimal(1000)), Value(Decimal(10))});
    rows.append({Value(QStringLiteral("AHORRO")), Value(QStringLiteral("SOLIS")), Value(QStringLiteral("0103")),
                 Value(QStringLiteral("008")), Value(), Value(Decimal(0)), Value(Decimal(100)),
                 Value(QStringLiteral("QUINCENAL")), Value(Decimal(500)), Value(Decimal(5))});
    rows.first();
    return rows;
}

TEST(SpecialProductsWorkbook, CellsFontsFormatsAndTotals) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cartera.xlsx"));
    // Both passes write to the same path, so the second also needs the workbook of the first to be
    // replaced.
    for (bool withInterest : {false, true}) {
        SCOPED_TRACE(withInterest);
        ASSERT_TRUE(met_excel_especial(path, reportRows(), {QStringLiteral(" ASOCIACION "), QStringLiteral("ANA"),
                                                            QDate(2024, 6, 3)},
                                       withInterest));
        const xlsxread::Sheet s = xlsxread::read(path);
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        auto at = [&](const char* ref) { return s.cell(QString::fromLatin1(ref)); };
        // The association's name went in with a blank on each side and comes out trimmed.
        EXPECT_EQ(at("B1").value, "ASOCIACION");
        EXPECT_EQ(at("B1").fontColour, "FF0000FF");
        EXPECT_EQ(at("B1").size, 14);
        EXPECT_TRUE(at("B1").bold);
        EXPECT_EQ(at("E3").value, "03/06/2024");
        EXPECT_EQ(at("A5").value, "AHORRO");
        EXPECT_EQ(at("A6").value, "Entregado por: ANA");
        EXPECT_EQ(at("F8").value, "Deducción- Monto de Ahorro");
        EXPECT_TRUE(at("I8").bold);
        // The stored name holds two surnames in 12 characters each, then the given names: the
        // padding goes and the given names are cut to 14 characters, "ANA MARIA DE L".
        EXPECT_EQ(at("A10").value, "PEREZ MORA ANA MARIA DE L");
        EXPECT_EQ(at("A10").format, "@");
        // An identifier must stay text, as a number would lose its leading zeros.
        EXPECT_EQ(at("C10").value, "007");
        EXPECT_EQ(at("D10").value, "2023-01-02");
        EXPECT_EQ(at("D10").format, "dd/mm/yyyy");
        // With interest the column shows principal plus interest, 1000 + 10; without it, the row's
        // ncuota.
        EXPECT_EQ(at("F10").value, withInterest ? "1010" : "2500");
        EXPECT_EQ(at("H10").format, "#,##0.00");
        // The blanks that join the three parts stay even when the last two are empty.
        EXPECT_EQ(at("A11").value, "SOLIS  ");
        // One empty row parts the last member from the totals, which are 1000 + 500 and 10 + 5 in
        // both passes.
        EXPECT_FALSE(at("A12").exists());
        EXPECT_EQ(at("A13").value, "TOTAL GENERAL");
        EXPECT_EQ(at("H13").value, "1500");
        EXPECT_EQ(at("I13").value, "15");
        EXPECT_TRUE(at("I13").bold);
    }
}

}  // namespace
