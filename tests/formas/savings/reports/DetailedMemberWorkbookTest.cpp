// The detailed-member workbook read back: product by product without a line between
// them, the headings' row by the number of columns, each client's columns and the totals.
#include "XlsxReader.h"

#include "formas/savings/reports/DetailedMemberWorkbook.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace savingsreports;

// Two products whose rows are interleaved: P1, P2, P1.
Cursor reportRows() {
    // The column order here is the order in which add() passes its values, since rows are appended
    // by position. Adding or moving a column means changing both places together, or a value lands
    // under another field's name.
    Cursor rows({"ccoddeducc", "descprod", "cidasociad", "ccedulasoc", "cnombreaso", "cnombtipop", "nmtoprinci",
                 "nmtocuotas", "cnombconda", "cnombdepto", "cnombinsti", "cnumpoliza", "cemailasoc"});
    // The principal stays at 1000 and the quota changes from row to row, so the quotas of 100, 50
    // and 25 give a sum of 175 that no other column could produce. The remaining texts derive from
    // the product or the id.
    auto add = [&](const char* product, const char* id, int quota) {
        rows.append({Value(QString::fromLatin1(product)), Value(QStringLiteral("AHORRO ") + product),
                     Value(QString::fromLatin1(id)), Value(QStringLiteral("C") + id), Value(QStringLiteral("SOCIO ") + id),
                     Value(QStringLiteral("MENSUAL")), Value(Decimal(1000)), Value(Decimal(quota)),
                     Value(QStringLiteral("ACTIVO")), Value(QStringLiteral("CENTRAL")), Value(QStringLiteral("PATRONO")),
                     Value(QStringLiteral("POL-") + id), Value(QString::fromLatin1(id) + QStringLiteral("@correo"))});
    };
    add("P1", "001", 100);
    add("P2", "002", 50);
    add("P1", "003", 25);
    // Appending is finished, so the cursor is put on its first row before it is handed over.
    rows.first();
    return rows;
}

TEST(DetailedMemberWorkbook, ColumnsHeadingsRowsAndTotalsOfEachVariant) {
    struct Case {
        const char* name;
        DetailedVariant variant;
        bool email;
        // Row that holds the headings. It also fixes the expected number of columns, because the
        // test takes that number as one less than this row.
        int headingRow;
        const char* lastHeading;
        // The fifth column tells the 0220 variant from the other two: it holds a balance there and
        // a quota elsewhere.
        const char* fifthHeading;
    };
    const Case cases[] = {
        {"standard", DetailedVariant::Standard, false, 9, "Compañía", "Cuota"},
        {"0010 with e-mail", DetailedVariant::Policy0010, true, 11, "E-Mail", "Cuota"},
        {"0220 without e-mail", DetailedVariant::Balance0220, false, 10, "Compañía", "Saldo"},
    };
    QTemporaryDir dir;
    // The three cases write to this one path in turn, so each workbook has to be read back inside
    // its own pass of the loop.
    const QString path = dir.filePath(QStringLiteral("detalle.xlsx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeDetailedMemberWorkbook(path, reportRows(), {QStringLiteral("ASOCIACION"), QStringLiteral("ANA"),
                                                                     QDate(2024, 6, 3)},
                                                c.variant, c.email));
        const xlsxread::Sheet s = xlsxread::read(path);
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        // Turns a row and a column counted from 1 into a cell name: (9, 5) gives 'A' + 4, so "E9".
        // One letter is enough up to column 26; the widest case here asks for column 11, "K".
        auto at = [&](int row, int col) { return s.cell(QChar(u'A' + col - 1) + QString::number(row)); };
        // Heading row 9 means 8 columns, row 10 means 9 and row 11 means 10.
        const int columns = c.headingRow - 1;
        EXPECT_EQ(at(1, 1).fontColour, "FF0000FF");
        EXPECT_EQ(at(5, 1).value, "03/06/2024");
        // The product named above the table is the one of the first row, although the table goes
        // on to hold P2's row as well.
        EXPECT_EQ(at(6, 1).value, "AHORRO P1");
        EXPECT_EQ(at(c.headingRow, 5).value, QString::fromUtf8(c.fifthHeading));
        EXPECT_EQ(at(c.headingRow, columns).value, QString::fromUtf8(c.lastHeading));
        EXPECT_TRUE(at(c.headingRow, 1).bold);
        // The cell just past the last heading must be absent; this catches a column, such as the
        // e-mail one, that appears in a variant without it.
        EXPECT_FALSE(at(c.headingRow, columns + 1).exists());
        // P1's two rows, then P2's, with no line between.
        EXPECT_EQ(at(c.headingRow + 1, 1).value, "001");
        // Member 003 was appended after P2's row but comes out before it, which shows that the
        // writer gathers rows by product instead of following the cursor's order.
        EXPECT_EQ(at(c.headingRow + 2, 1).value, "003");
        EXPECT_EQ(at(c.headingRow + 3, 1).value, "002");
        // "@" is the spreadsheet's text format; it keeps the leading zeros of ids such as "001".
        EXPECT_EQ(at(c.headingRow + 1, 1).format, "@");
        // For the standard variant: headings in row 9, members in rows 10 to 12, rows 13 and 14
        // empty, totals title in row 15.
        const int footer = c.headingRow + 3 + 3;   // two empty rows after the last
        EXPECT_FALSE(at(footer - 1, 1).exists());
        EXPECT_EQ(at(footer, 1).value, "** Totales **");
        // The counts and sums run over both products: three members, and 100 + 50 + 25 = 175.00.
        // Both are compared as the text stored in column B.
        EXPECT_EQ(at(footer + 1, 2).value, "3");
        EXPECT_EQ(at(footer + 2, 2).value, "175.00");
        EXPECT_EQ(at(footer + 3, 1).fontColour, "FFFF0000");
    }
}

}  // namespace
