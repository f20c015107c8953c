// The bank book's workbook read back with an independent reader: the heading rows with
// their fonts and alignment, one group per type and description with its lines and a
// SUM formula over the group's own rows, the summary's sums and balances, the formats and
// widths; a range without documents; an unwritable folder; the file name's extension.
#include "BankBookFixture.h"
#include "XlsxReader.h"

#include "formas/banks/reports/BankBookWorkbook.h"

#include <QTemporaryDir>

namespace {

// Writes the fixture's bank book to a workbook in a temporary folder, reads the file back and
// checks cells by their address. Rows flow from book() through written() to the sheet that the
// tests inspect, with heading() supplying the texts above the table. Addresses are fixed by the
// layout: column headings in row 6, then for each group a heading, its lines and a total, then two
// empty rows and the summary. One more line in a group therefore moves each address below it.
class BankBookWorkbookTest : public BankBookFixture {
protected:
    // The values are matched by position with the heading's fields, so their order matters. The
    // preparation date is fixed, which keeps the expected "Fecha: 02/04/2025" independent of the
    // day the test runs.
    bankbook::WorkbookHeading heading() const {
        return {QStringLiteral("Asociación Solidaria"), QStringLiteral("Ana Mora"), QDate(2025, 4, 2), QStringLiteral("100-1"),
                QStringLiteral("Banco Norte"), 1, QDate(2025, 3, 1), QDate(2025, 3, 31)};
    }
    // A failed write is reported but does not stop the test, since a fatal assertion cannot be
    // used in a function that returns a value. Callers therefore check the sheet's error before
    // looking at cells.
    xlsxread::Sheet written(const Cursor& rows) {
        const QString file = m_dir.filePath(QStringLiteral("libro.xlsx"));
        QString error;
        EXPECT_TRUE(bankbook::writeWorkbook(file, rows, heading(), &error)) << error.toStdString();
        return xlsxread::read(file);
    }
    static std::string v(const xlsxread::Sheet& s, const char* ref) { return s.cell(QString::fromLatin1(ref)).value.toStdString(); }
    QTemporaryDir m_dir;
};

TEST_P(BankBookWorkbookTest, GroupsFormulasAndSummary) {
    bankbook::Selection s = march();
    // Requests and batches are both on so that one sheet shows a request, batch rows and plain
    // documents together.
    s.requests = true;
    s.batches = true;
    const auto sheet = written(book(s));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();

    EXPECT_EQ(v(sheet, "A1"), "Asociación Solidaria");
    EXPECT_TRUE(sheet.cell("A1").bold);
    EXPECT_EQ(sheet.cell("A1").size, 15);
    EXPECT_EQ(sheet.cell("A1").fontColour, "FF0000FF");
    EXPECT_EQ(v(sheet, "A2"), "Núcleo Bancario");
    EXPECT_EQ(sheet.cell("A2").size, 13);
    EXPECT_EQ(v(sheet, "F2"), "Preparado Por: Ana Mora");
    EXPECT_EQ(v(sheet, "A3"), "Libros Bancarios ");
    EXPECT_EQ(v(sheet, "F3"), "Fecha: 02/04/2025");
    EXPECT_EQ(v(sheet, "A4"), "Desde el 01/03/2025 ");
    EXPECT_EQ(v(sheet, "B4"), "Hasta el 31/03/2025");
    EXPECT_EQ(v(sheet, "F4"), "Cta.Bancaria #: 100-1 - Banco Norte");
    EXPECT_TRUE(sheet.cell("F4").bold);
    const QStringList headings = {"Fecha de Creación", " ", "Documento", "No.Transferencia", "Monto Total", "Ref. Anulación"};
    for (int c = 0; c < headings.size(); ++c) {
        // Builds the addresses A6 to F6 from the index; G6 and H6 are checked apart below.
        const auto cell = sheet.cell(QString(QChar(u'A' + c)) + u'6');
        EXPECT_EQ(cell.value, headings[c]);
        EXPECT_TRUE(cell.bold) << c;
        EXPECT_EQ(cell.align, "center") << c;
        EXPECT_EQ(cell.valign, "center") << c;
    }
    EXPECT_EQ(v(sheet, "G6"), "Nombre Beneficiario");
    EXPECT_TRUE(sheet.cell("H6").bold);

    // Group heading, lines, total: (type, description) in order; the batches and the
    // plain debit notes are two groups.
    struct Group { int heading; const char* description; int first, last; const char* total; };
    const Group groups[] = {
        {7, "CHEQUE ANULADO", 8, 8, "50"},       {10, "CHEQUES", 11, 12, "150"},
        {14, "DEPOSITO", 15, 15, "300"},         {17, "Lote de Transferencia", 18, 19, "125"},
        {21, "NOTA DE DEBITO", 22, 22, "15"},    {24, "SOLICITUD", 25, 25, "999"},
    };
    for (const Group& g : groups) {
        // The total sits directly under the last line. For CHEQUES that is row 13, with a count of
        // 12 - 11 + 1 = 2 and the formula =SUM(E11:E12).
        const QString total = QString::number(g.last + 1);
        EXPECT_EQ(sheet.cell(QStringLiteral("A%1").arg(g.heading)).value, g.description);
        EXPECT_TRUE(sheet.cell(QStringLiteral("A%1").arg(g.heading)).bold);
        EXPECT_EQ(sheet.cell(QStringLiteral("A") + total).value, QStringLiteral("Total Registros: %1").arg(g.last - g.first + 1));
        EXPECT_EQ(sheet.cell(QStringLiteral("C") + total).value, "Total: ");
        const auto sum = sheet.cell(QStringLiteral("E") + total);
        // The cell must hold a formula and not a computed number, so the total follows when
        // someone edits a line in the sheet.
        EXPECT_EQ(sum.type, "f") << g.description;
        EXPECT_EQ(sum.value, QStringLiteral("=SUM(E%1:E%2)").arg(g.first).arg(g.last)) << g.description;
        EXPECT_TRUE(sum.bold);
        EXPECT_EQ(sum.format, "#,##0.00");
    }
    // Lines: the date, the marks, texts for the numbers, the annulment's reference.
    EXPECT_EQ(v(sheet, "A11"), "2025-03-05");
    // The stored value is a real date and the day-first form comes from the cell format alone, so
    // the column can still be sorted as dates.
    EXPECT_EQ(sheet.cell("A11").format, "dd/mm/yyyy");
    EXPECT_EQ(v(sheet, "B11"), " ");
    // Row 12 is CKS 3, with status U: the asterisk marks it as annulled, and column F names the
    // annulling document, 7. Row 11 has no such reference, and its F cell is not written at all.
    EXPECT_EQ(v(sheet, "B12"), " *");
    EXPECT_EQ(v(sheet, "F12"), "Por: (7)");
    EXPECT_FALSE(sheet.cell("F11").exists());
    EXPECT_EQ(v(sheet, "C12"), "3");
    // Document numbers are stored as text, so a spreadsheet shows them as they stand and leaves
    // them out of sums.
    EXPECT_EQ(sheet.cell("C12").type, "s");
    EXPECT_EQ(sheet.cell("C12").format, "@");
    EXPECT_EQ(v(sheet, "E12"), "50");
    EXPECT_EQ(sheet.cell("E12").format, "#,##0.00");
    EXPECT_EQ(v(sheet, "G12"), "JUAN PEREZ");
    EXPECT_EQ(v(sheet, "H12"), "Pagomarzo");   // the two parts trimmed, joined
    // Row 18 is the batch row for T-1: its document number is that of the batch, and its amount is
    // 40 + 60.
    EXPECT_EQ(v(sheet, "C18"), "5");
    EXPECT_EQ(v(sheet, "D18"), "T-1");
    EXPECT_EQ(sheet.cell("D18").format, "@");
    EXPECT_EQ(v(sheet, "E18"), "100");
    // The fixture gives request kind C to each document, but row 11 shows only a blank here, so
    // this mark depends on the type ORD as well.
    EXPECT_EQ(v(sheet, "B25"), "CKS ");   // a cheque request

    // Summary after two empty rows: March opened at 729 and moved by +60.
    EXPECT_FALSE(sheet.cell("A27").exists());
    // The cheques' 150 still includes the annulled 50, which comes back on its own line, so the
    // movement is 300 + 50 - 150 - 140 = 60. The debit notes join batch and plain rows, 125 + 15.
    // The request's 999 appears on no line.
    const std::pair<const char*, const char*> summary[] = {
        {"Saldo al 01/03/2025", "729"}, {"Cheques:", "150"},  {"Depósitos:", "300"},   {"Nota Crédito:", "0"},
        {"Nota Débito:", "140"},        {"Ck Anulado:", "50"}, {"Dpto anulado:", "0"}, {"NC Anulado:", "0"},
        {"ND Anulado:", "0"},           {"NC Inversión:", "0"}, {"ND Inversión:", "0"},
    };
    int row = 29;
    for (const auto& [label, amount] : summary) {
        EXPECT_EQ(sheet.cell(QStringLiteral("A%1").arg(row)).value, label);
        EXPECT_TRUE(sheet.cell(QStringLiteral("A%1").arg(row)).bold);
        EXPECT_EQ(sheet.cell(QStringLiteral("B%1").arg(row)).value, amount) << label;
        EXPECT_EQ(sheet.cell(QStringLiteral("B%1").arg(row)).format, "#,##0.00");
        // An empty row follows the opening balance, so the sums run from row 31 to row 40.
        row += row == 29 ? 2 : 1;
    }
    EXPECT_EQ(v(sheet, "A42"), "Balance Movimientos:");
    EXPECT_EQ(v(sheet, "B42"), "60");
    EXPECT_TRUE(sheet.cell("B42").bold);
    EXPECT_EQ(v(sheet, "A44"), "Saldo al 31/03/2025");
    // The closing balance is the opening one plus the movement: 729 + 60.
    EXPECT_EQ(v(sheet, "B44"), "789");
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G"}) EXPECT_GT(sheet.widths.value(QString::fromLatin1(col)), 0) << col;
}

TEST_P(BankBookWorkbookTest, EmptyRangeUnwritableFolderAndFileName) {
    // An account without documents: its row alone.
    const bankbook::Selection s = march(QStringLiteral("100-2"));
    // The opening balance passed in differs on purpose from this account's own 500, so B9 shows
    // that the summary takes its figure from the rows' opening balance.
    const auto sheet = written(book(s, Decimal(729)));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(v(sheet, "A6"), "Fecha de Creación");
    EXPECT_FALSE(sheet.cell("A7").exists());
    EXPECT_EQ(v(sheet, "A9"), "Saldo al 01/03/2025");
    EXPECT_EQ(v(sheet, "B9"), "729");
    // With no groups the summary starts at row 9 instead of 29, again after two empty rows, and
    // its ten sums are written as zeros, not left out.
    for (int r = 11; r <= 20; ++r) EXPECT_EQ(sheet.cell(QStringLiteral("B%1").arg(r)).value, "0") << r;
    EXPECT_EQ(v(sheet, "B22"), "0");
    EXPECT_EQ(v(sheet, "B24"), "729");

    QString error;
    // A missing folder is not created: the write returns false and leaves a message for the user.
    EXPECT_FALSE(bankbook::writeWorkbook(m_dir.filePath(QStringLiteral("no/such/folder/libro.xlsx")), book(s), heading(), &error));
    EXPECT_FALSE(error.isEmpty());

    // Only the last extension is replaced, whatever its case, so the dot inside "marzo.2025"
    // survives; a name without an extension just gains one.
    const std::pair<const char*, const char*> names[] = {
        {"/datos/libros/marzo.XLS", "/datos/libros/marzo.xlsx"},
        {"/datos/libros/marzo", "/datos/libros/marzo.xlsx"},
        {"/datos/libros/marzo.2025.xls", "/datos/libros/marzo.2025.xlsx"},
    };
    for (const auto& [typed, file] : names)
        EXPECT_EQ(bankbook::workbookFile(bankbook::workbookBase(QString::fromLatin1(typed))), QString::fromLatin1(file)) << typed;
}

VELNOR_DB_TEST_SUITE(BankBookWorkbookTest);

}  // namespace
