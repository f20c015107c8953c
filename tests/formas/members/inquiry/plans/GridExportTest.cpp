// The grid export read back by an independent reader: the title block, headings and data
// cells with their types (codes with leading zeros as text, amounts as numbers, dates as
// dates), empty values by the column's kind, merges, borders and fills, more fields than
// headings, a cursor without rows, and the splitting of the field lists.
#include "formas/members/inquiry/plans/GridExport.h"
#include "office/WorkbookOpener.h"
#include "support/ScriptedDialogs.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each delimiter found yields a cut, so the pieces number one more than the delimiters: "a|b|" has
// two bars and gives three pieces, the last one empty. Blanks stay in the pieces, as in " a ".
TEST(GridExportTest, SplittingKeepsEveryPieceUntrimmed) {
    struct Case { const char* text; const char* delimiter; QStringList pieces; };
    const Case cases[] = {
        {"a|b|", "|", {"a", "b", ""}},
        {"", "|", {""}},
        {"a||b", "|", {"a", "", "b"}},
        {" a | b", "|", {" a ", " b"}},
        {"unoXdosxtres", "x", {"uno", "dos", "tres"}},   // sought without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plans::met_str_to_arr(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter)), c.pieces);
    }
}

// Rows shared by the tests below. The code carries blanks and leading zeros, and the date, rate
// and note columns each hold one null beside one real value. The null note comes before the text
// of its column, so the first row alone cannot tell that column's kind.
Cursor revisions() {
    Cursor c({QStringLiteral("ccodigo"), QStringLiteral("dfecha"), QStringLiteral("ntasa"), QStringLiteral("cnota")});
    c.append({Value(QStringLiteral("  0042 ")), Value(QDate(2026, 3, 1)), Value(Decimal::fromString(u"12.50")), Value()});
    c.append({Value(QStringLiteral("0007")), Value(), Value(), Value(QStringLiteral(" revisada "))});
    return c;
}

TEST(GridExportTest, TitleHeadingsAndTypedCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.xlsx"));
    QString why;
    // One field name and one heading are padded with blanks on purpose: the date must still be
    // found under " dfecha ", and C8 must read "Código" without them.
    ASSERT_TRUE(plans::writeGridExport(path, revisions(), QStringLiteral("ccodigo| dfecha |ntasa|cnota"),
                                       QStringLiteral(" Código |Fecha|Tasa|Nota"),
                                       {QStringLiteral("ASOCIACIÓN"), QStringLiteral("Revisiones de tasa"), QStringLiteral("ANA")},
                                       &why))
        << why.toStdString();
    const auto s = xlsxread::read(path);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // The three titles go to rows 3, 4 and 6. The first and third get a prefix, while the second
    // is written as given.
    EXPECT_EQ(s.cell("C3").value, QStringLiteral("Compañia: ASOCIACIÓN"));
    EXPECT_EQ(s.cell("C4").value, "Revisiones de tasa");
    EXPECT_EQ(s.cell("C6").value, "Preparado por: ANA");
    EXPECT_TRUE(s.cell("C3").bold);
    EXPECT_EQ(s.cell("C4").align, "center");
    // The title merges span nine columns, C to K, although this grid fills just four, C to F.
    for (const char* range : {"C3:K3", "C4:K4", "C5:K5", "C6:K6"}) EXPECT_TRUE(s.merged.contains(QString::fromLatin1(range))) << range;

    EXPECT_EQ(s.cell("C8").value, QStringLiteral("Código"));
    EXPECT_TRUE(s.cell("C8").bold);
    EXPECT_EQ(s.cell("C8").fill, "FFFFFF00");
    EXPECT_EQ(s.cell("C8").border, "thin");
    // Row 9 stays blank between the headings in row 8 and the data, so cursor row i lands in sheet
    // row 10 + i.
    EXPECT_FALSE(s.cell("C9").exists());

    struct Expect { const char* ref; const char* value; const char* type; };
    // "  0042 " loses its blanks but keeps its zeros because it is stored as text. 12.50 is a
    // number, so it reads back as 12.5, and the null rate of the second row becomes a numeric 0 in
    // E11.
    const Expect cells[] = {
        {"C10", "0042", "s"}, {"D10", "2026-03-01", "d"}, {"E10", "12.5", "n"},         {"C11", "0007", "s"}, {"E11", "0", "n"}, {"F11", "revisada", "s"},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(e.ref);
        EXPECT_EQ(s.cell(QString::fromLatin1(e.ref)).value, QString::fromLatin1(e.value));
        EXPECT_EQ(s.cell(QString::fromLatin1(e.ref)).type, QString::fromLatin1(e.type));
        EXPECT_EQ(s.cell(QString::fromLatin1(e.ref)).border, "thin");
    }
    EXPECT_EQ(s.cell("D10").format, "dd/mm/yyyy");
    // An empty value of a column of texts is an empty cell, with its border.
    EXPECT_EQ(s.cell("F10").value, "");
    EXPECT_EQ(s.cell("F10").border, "thin");
    EXPECT_TRUE(s.widths.contains(QStringLiteral("C")));
}

TEST(GridExportTest, ExtraFieldsHaveNoHeadingAndEmptyCursorGivesHeadingsOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.xlsx"));
    // Three fields meet one heading: ntasa and cnota still fill D and E from row 10 on, but get no
    // heading cell and no column width.
    ASSERT_TRUE(plans::writeGridExport(path, revisions(), QStringLiteral("ccodigo|ntasa|cnota"), QStringLiteral("Código"), {}));
    auto s = xlsxread::read(path);
    EXPECT_EQ(s.cell("E11").value, "revisada");
    EXPECT_FALSE(s.cell("D8").exists());
    EXPECT_TRUE(s.widths.contains(QStringLiteral("C")));
    EXPECT_FALSE(s.widths.contains(QStringLiteral("D")));
    EXPECT_FALSE(s.widths.contains(QStringLiteral("E")));

    Cursor none({QStringLiteral("ccodigo")});
    // Writing to the same path must replace the earlier workbook. Had its rows survived, the last
    // row would be 11 instead of the heading row, 8.
    ASSERT_TRUE(plans::writeGridExport(path, none, QStringLiteral("ccodigo"), QStringLiteral("Código"), {}));
    s = xlsxread::read(path);
    EXPECT_EQ(s.cell("C8").value, QStringLiteral("Código"));
    EXPECT_EQ(s.maxRow, 8);
}

TEST(GridExportTest, SendToExcelOpensATemporaryWorkbook) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    QString opened;
    office::setWorkbookOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    EXPECT_TRUE(plans::send_to_excel(revisions(), QStringLiteral("ccodigo"), QStringLiteral("Código"), QStringLiteral("x"),
                                     QStringLiteral("Revisiones")));
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(opened.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(xlsxread::read(opened).cell("C10").value, "0042");
    EXPECT_TRUE(dialogs.empty());
    // The workbook is still on disk after the call returns, so the test deletes it itself.
    QFile::remove(opened);
    // A desktop that cannot open it is told, with the path where the workbook stands.
    office::setWorkbookOpener([&](const QString& path) {
        opened = path;
        return false;
    });
    EXPECT_FALSE(plans::send_to_excel(revisions(), QStringLiteral("ccodigo"), QStringLiteral("Código"), {}, {}));
    // The path is captured even when the opener returns false, which lets the message be compared
    // with the real file name.
    EXPECT_TRUE(dialogs.last().text.contains(opened));
    QFile::remove(opened);
    // The opener set above refers to the local `opened`, so it must be replaced before this test
    // ends; a later call through it would write to a dead variable.
    office::setWorkbookOpener({});
}

}  // namespace
