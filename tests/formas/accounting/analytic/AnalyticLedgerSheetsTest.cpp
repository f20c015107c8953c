// The analytic ledger's spreadsheets read back with an independent reader, on both
// engines: a ledger of two accounts (cash with three lines and an opening of 150, dollars
// without lines) exported in every format; the installations' variants; the refusal of
// an empty set; the hosted save and the desktop hand-over; the other suite's file.
#include "AnalyticLedgerFixture.h"
#include "XlsxReader.h"

#include "formas/accounting/analytic/AnalyticLedgerOutput.h"
#include "formas/accounting/analytic/AnalyticLedgerRecord.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/analytic/AnalyticLedgerSpreadsheet.h"
#include "formas/accounting/analytic/LedgerBalances.h"
#include "office/WorkbookOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerRun;
using analyticledger::AnalyticLedgerSpreadsheet;
using analyticledger::Prepared;

// Expected cells: reference and the value as the reader gives it.
using Cells = std::vector<std::pair<const char*, const char*>>;

// Each test adjusts the request from march(), sends it through exported() and reads the resulting
// file back. The members carry what the callbacks saw: opened holds the paths given to the
// workbook opener, notices the progress texts, and run the last gathered result. They live as long
// as one test, so a test looping over cases clears what it compares whole.
class AnalyticLedgerSheetsTest : public AnalyticLedgerFixture {
protected:
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would still run.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '03'"));
        // The opening balance of cash is 200 - 50 = 150. With the three entries below it ends at
        // 150 + 100 - 30 + 5 = 225, the figure most formats are checked against.
        ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = 200, ncremesant = 50 WHERE ccuentacon = ?", {kCash}));
        // These settings pick the plain desktop route: 'N' in cutiopeofi gives a workbook instead
        // of the flat OpenDocument file, and 'N' in ceslanubec gives no save dialog. Tests for the
        // other routes switch one of them to 'S'.
        ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'N', ceslanubec = 'N', crutaimpre = ?", {dir.path()}));
        globalsForUpdate().vpbc_nomempresa = QStringLiteral("Asociación Solidaria");
        // The asterisk is deliberate input: HostedSave expects the proposed file name to be
        // "Analítico de Cuentas.xlsx", without it.
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("Analítico de Cuentas*");
        // Each entry balances cash against savings. Two entry types over two dates let the grouped
        // formats show two groups: type 001 has 100 and 30, type 002 has 5, and the last two
        // entries share the 6th.
        write("001", QDate(2024, 3, 5), {{kCash, "DB", "100.00"}, {kSavings, "CR", "100.00"}}, "Depósito");
        write("001", QDate(2024, 3, 6), {{kCash, "CR", "30.00"}, {kSavings, "DB", "30.00"}}, "Retiro");
        write("002", QDate(2024, 3, 6), {{kCash, "DB", "5.00"}, {kSavings, "CR", "5.00"}}, "Ajuste");
        // Stands in for the desktop: the path is recorded and success reported, so no program is
        // started.
        office::setWorkbookOpener([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        // The opener's lambda holds this, so it must be taken out before the fixture is destroyed.
        // TearDown also runs after a skipped SetUp, where opened is simply empty.
        office::setWorkbookOpener({});
        for (const QString& path : opened) QFile::remove(path);
        AnalyticLedgerFixture::TearDown();
    }

    // Cash and dollars in March, "Todos", the accounts without movement shown.
    analyticledger::Request march() {
        auto r = request(QDate(2024, 3, 1), QDate(2024, 3, 31));
        r.firstAccount = kCash;
        r.lastAccount = kDollars;
        // Keeps the dollars account in the result although it has no lines. It adds one row, which
        // is why three cash lines end in "Total de Registros: 4" in format 2.
        r.withoutMovement = true;
        r.exportToSheet = true;
        r.sheetFile = analyticledger::exportPath(dir.path());
        return r;
    }

    // The export of the request through the output, as the print does it (the question to
    // print as well answered No); the written file, or empty.
    QString exported(const analyticledger::Request& r, int* number = nullptr) {
        // The result goes into the member so that tests can look at it after the call. The sheet
        // and the output below take run.request, the request the run hands back, not the r passed
        // in.
        run = AnalyticLedgerRun(conn()).run(r);
        EXPECT_TRUE(run.ok()) << dialogs.texts().join('|').toStdString();
        AnalyticLedgerSpreadsheet sheet(conn(), run.request, run);
        sheet.setNotice([this](const QString& n) { notices << n; });
        // Queued beforehand, because the question is asked inside output() and is answered from
        // here.
        dialogs.answer(Dialogs::No);
        // The printing callback is empty: with No as the answer these tests need only its
        // signature.
        const auto out = analyticledger::AnalyticLedgerOutput(&sheet, [](const QString&, const Cursor&, const ReportVariables&) {})
                             .output(run.request, run);
        if (number) *number = out.exportNumber;
        // Taken from the sheet and not from the output, so a refused or cancelled export shows as
        // an empty path.
        return sheet.writtenPath();
    }

    // A file of an earlier export at `path`, which the next one replaces.
    static void writeEarlierFile(const QString& path) {
        QFile earlier(path);
        // A fatal assertion leaves only this helper, not the test that called it; callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // Five bytes, the size HostedSave compares against to see that the file was replaced.
        earlier.write("antes");
    }

    // Values are compared as the reader's text, so amounts appear unformatted ("150") and dates in
    // ISO form. An expected "" states that the cell holds nothing, as J7 does when format 2 has no
    // extra column.
    static void expectCells(const xlsxread::Sheet& sheet, const Cells& cells) {
        for (const auto& [ref, value] : cells)
            EXPECT_EQ(sheet.cell(QString::fromLatin1(ref)).value, QString::fromUtf8(value)) << ref;
    }

    QTemporaryDir dir;
    QStringList opened, notices;
    AnalyticLedgerRun::Result run;
};

// Every format: its export number, headings, the account's rows and the count.
TEST_P(AnalyticLedgerSheetsTest, EachFormatReadBack) {
    using Change = std::function<void(analyticledger::Request&)>;
    // The number is the format the output chose from the request's flags; march() unchanged gives
    // 2. The balances follow one chain: 150 + 100 = 250, - 30 = 220, + 5 = 225. Format 7 shows it
    // line by line (C12 220, F12 225), while format 5 joins the two entries of the 6th: 250 + 5 -
    // 30 = 225. The record total depends on the format: 4 in format 2, but 2 in format 6, one for
    // each account.
    const struct {
        const char* name;
        Change change;
        int number;
        Cells cells;
    } cases[] = {
        {"format 1: both sides", [](auto& r) { r.format = 2; }, 1,
         {{"A7", "Fecha"}, {"H7", "Saldo Final"}, {"A9", "1-101-01-01   Cuenta 1-101-01-01  $"}, {"E10", "Saldo Inicial"},
          {"F10", "150"}, {"G10", "0"}, {"A11", "2024-03-05"}, {"F11", "100"}, {"H11", "250"}, {"G12", "30"},
          {"H13", "225"}, {"E14", "Total Movim "}, {"F14", "105"}, {"G14", "30"}, {"E15", "Saldo Movim "}, {"F15", "75"},
          {"E17", "Saldo Final "}, {"F17", "225"}, {"G17", "0"}, {"A18", "1-101-01-02   Cuenta 1-101-01-02  "},
          {"E24", "Saldo Final "}, {"B26", "Total de Registros: 4"}}},
        {"format 2: vertical", {}, 2,
         {{"A7", "Fecha"}, {"J7", ""}, {"A10", "2024-03-05"}, {"B10", "001-0000000001"}, {"C10", "100"}, {"D10", "0"},
          {"F10", "Depósito "}, {"G10", "N"}, {"I10", "CONTA"}, {"A13", "SI"}, {"B13", "150"}, {"C13", "105"},
          {"D13", "30"}, {"E13", "225"}, {"A15", ""}, {"B15", "-"}, {"A16", "SI"}, {"E16", "0"},
          {"B19", "Total de Registros: 4"}}},
        {"format 3: horizontal", [](auto& r) { r.form = 2; }, 3,
         {{"E7", "Detalle"}, {"H7", "Asociado"}, {"E10", "Depósito"}, {"A13", "Anterior"}, {"B13", "150"}, {"E13", "225"},
          {"B19", "Total de Registros: 3"}}},
        {"format 4: by entry type", [](auto& r) { r.groupByEntryType = true, r.form = 0; }, 4,
         {{"A7", "Tipo Asiento"}, {"B7", "Descripción Tipo Asiento"}, {"A10", "001"}, {"B10", "Diario"}, {"D10", "100"},
          {"E10", "30"}, {"A11", "002"}, {"D11", "5"}, {"B12", "Resumen Por Cuenta"}, {"C12", "150"}, {"F12", "225"},
          {"A14", ""}, {"B15", "Resumen Por Cuenta"}, {"B18", "Total de Registros: 2"}}},
        {"format 5: by date", [](auto& r) { r.groupByDate = true, r.form = 0; }, 5,
         {{"A7", "Fecha"}, {"E7", "Actual"}, {"A10", "2024-03-05"}, {"B10", "150"}, {"E10", "250"}, {"A11", "2024-03-06"},
          {"B11", "250"}, {"C11", "5"}, {"D11", "30"}, {"E11", "225"}, {"A12", "Resumen Por Cuenta"}, {"E12", "225"},
          {"A14", "    / /    "}, {"B14", "0"}, {"E14", "0"}, {"B18", "Total de Registros: 3"}}},
        {"format 6: by account", [](auto& r) { r.groupByAccount = true, r.form = 0; }, 6,
         {{"A7", "No de Cuenta"}, {"A9", "1-101-01-01"}, {"B9", "Cuenta 1-101-01-01  $"}, {"C9", "150"}, {"D9", "105"},
          {"E9", "30"}, {"F9", "225"}, {"A10", "1-101-01-02"}, {"F10", "0"}, {"B13", "Total de Registros: 2"}}},
        {"format 7: opening balance", [](auto& r) { r.openingBalance = true, r.form = 0; }, 7,
         {{"C7", "Saldo Inicial"}, {"G7", "Detalle"}, {"C10", "150"}, {"F10", "250"}, {"C12", "220"}, {"F12", "225"},
          {"A13", "SI"}, {"C13", "150"}, {"F13", "225"}, {"B19", "Total de Registros: 4"}}},
        {"format 9: currency of origin", [](auto& r) { r.originCurrency = true; }, 9,
         {{"C7", "Moneda Extranjera"}, {"C10", "100"}, {"D10", "$"}, {"E10", "100"}, {"A13", "SI"}, {"B13", "150"},
          {"E13", "105"}, {"G13", "225"}, {"B19", "Total de Registros: 4"}}},
        {"the description sheet", [](auto& r) { r.cmostcolad = true; }, 2,
         {{"A7", "Descripción"}, {"B7", "Cuenta"}, {"L7", ""}, {"A8", "Cuenta 1-101-01-01  $"}, {"B8", "1-101-01-01"},
          {"C8", "2024-03-05"}, {"E8", "100"}, {"C11", "SI"}, {"D11", "150"}, {"E11", "105"}, {"G11", "225"},
          {"B12", "1-101-01-02"}, {"C13", "SI"}, {"A16", "Total de Registros: 4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // opened is compared as a whole list below, so the previous path must go. notices is left
        // to grow, since the checks after the loop read texts from the whole series.
        opened.clear();
        auto r = march();
        // A case written with {} holds an empty std::function, and calling that would throw.
        if (c.change) c.change(r);
        int number = 0;
        const QString path = exported(r, &number);
        EXPECT_EQ(number, c.number);
        ASSERT_FALSE(path.isEmpty()) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(opened, QStringList{path}) << "handed to the desktop";
        const auto sheet = xlsxread::read(path);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        // The frame: title rows, the filter merged over 1 to 7, the headings centred and bold.
        expectCells(sheet, {{"A1", "Asociación Solidaria"}, {"A2", "Núcleo de Contabilidad"}, {"A3", "Analítico Contable"},
                            {"A4", ""}});
        EXPECT_TRUE(sheet.cell("A1").bold);
        EXPECT_EQ(sheet.cell("A1").size, 14);
        EXPECT_EQ(sheet.cell("A1").fontColour, "FF0000FF");
        // Only the beginning is compared here; AnalyticLedgerRequestTest checks how the
        // description is put together.
        EXPECT_TRUE(sheet.cell("A5").value.startsWith("Filtro: Del 01/03/2024"));
        EXPECT_TRUE(sheet.merged.contains("A5:G5")) << sheet.merged.join(' ').toStdString();
        EXPECT_TRUE(sheet.cell("A7").bold);
        EXPECT_EQ(sheet.cell("A7").align, "center");
        EXPECT_EQ(sheet.cell("A7").valign, "center");
        expectCells(sheet, c.cells);
        // The print question follows the export.
        EXPECT_TRUE(dialogs.anyContains("¿Desea imprimir o ver el Reporte además de exportarlo?"));
        EXPECT_TRUE(notices.contains("Enviando datos a Excel..."));
    }
    // The notices: the start, format 2's percentages of its four rows, then cleared.
    for (const char* notice : {"Iniciando Excel...", "Exportando a Excel 25% ...", "Exportando a Excel 100% ...", ""})
        EXPECT_TRUE(notices.contains(QString::fromUtf8(notice))) << notice;
    // The last notice must be empty, or a percentage would stay on display after the export.
    EXPECT_EQ(notices.last(), "");
}

// Cell types and formats: dates as dates, amounts numbers in "#,##0.00", text cells "@",
// the account heading merged over 1 to 5, format 1's boxes, the "Historicos" row 4.
TEST_P(AnalyticLedgerSheetsTest, TypesFormatsAndTheHistoryRow) {
    // format = 2 on the request leads to export number 1, the two-sided layout; the request's
    // field and the export number are different counts.
    auto r = march();
    r.format = 2;
    const auto format1 = xlsxread::read(exported(r));
    ASSERT_TRUE(format1.error.isEmpty()) << format1.error.toStdString();
    // Type and display format are checked apart: a date or amount written as text could look the
    // same on screen but would not sort or add up.
    EXPECT_EQ(format1.cell("A11").type, "d");
    EXPECT_EQ(format1.cell("F11").type, "n");
    EXPECT_EQ(format1.cell("F11").format, "#,##0.00");
    EXPECT_EQ(format1.cell("C11").format, "@");
    EXPECT_TRUE(format1.merged.contains("A9:E9"));
    EXPECT_TRUE(format1.cell("A9").bold);
    EXPECT_EQ(format1.cell("E10").border, "thin") << "the opening's box, left of cell 5";
    EXPECT_EQ(format1.cell("F10").border, "") << "inside the box";
    EXPECT_TRUE(format1.cell("F14").bold);
    EXPECT_GT(format1.widths.value("B"), 10) << "columns fitted";

    dialogs.clear();
    // The entry goes to the history in February, outside march()'s span, so the request needs both
    // the "Historicos" kind and the February dates to find it.
    history("0000000009", QDate(2024, 2, 10), {{kCash, "DB", "7.00"}, {kSavings, "CR", "7.00"}});
    r = march();
    r.movement = "Historicos";
    r.start = QDate(2024, 2, 1);
    r.end = QDate(2024, 2, 29);
    // From here on this name hides the fixture's history() helper.
    const auto history = xlsxread::read(exported(r));
    ASSERT_TRUE(history.error.isEmpty()) << history.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(history.cell("A4").value, "01/02/2024 A 29/02/2024");
}

// Format 1's two sides and format 9's rate of 0, from rows made by hand.
TEST_P(AnalyticLedgerSheetsTest, TwoSidedBalancesAndARateOfZero) {
    // The rows use the columns of a real gathering, so the export reads them as it would a query's
    // result, with no database entries behind them.
    Cursor rows(analyticledger::recordColumns(false));
    auto line = [&](const char* kind, const char* amount, const char* rate) {
        // ndebmesant 0 and ncremesant 150 give an opening of -150, the credit balance that the
        // entries of the other tests never produce for cash.
        rows.appendNamed({{"ccuentacon", kCash}, {"cdescripci", QStringLiteral("Caja")}, {"crangocont", QStringLiteral("A1")},
                          {"ndebmesant", dec("0")}, {"ncremesant", dec("150")}, {"dfechaasie", QDate(2024, 3, 5)},
                          {"ctipasient", QStringLiteral("001")}, {"cnumasient", QStringLiteral("0000000001")},
                          {"ctipomovim", QString::fromLatin1(kind)}, {"nmontomovi", dec(amount)}, {"ntipocambi", dec(rate)}});
    };
    line("DB", "100", "0");
    line("CR", "20", "4");
    AnalyticLedgerRun::Result made;
    made.curmovactu = rows;
    // Format 1 is given the rows with running balances, format 9 the plain movements, so the
    // result carries both cursors.
    made.curFinal = ledgerbalances::runningBalances(rows, false);
    const auto r = march();
    // Opening -150, movement 100 - 20 = 80, final -70. Format 1 writes a negative balance as a
    // positive amount on the credit side (G10 150, G16 70, with 0 in F), while format 9 keeps the
    // sign in one column (B12 -150, G12 -70). Format 9 divides by the rate, 20 / 4 = 5, but leaves
    // the amount at 100 when the rate is 0 instead of dividing.
    const struct {
        int number;
        const Cursor& rows;
        Cells cells;
    } cases[] = {
        {1, made.curFinal,
         {{"F10", "0"}, {"G10", "150"}, {"F13", "100"}, {"G13", "20"}, {"F14", "80"}, {"G14", "0"}, {"F16", "0"},
          {"G16", "70"}}},
        {9, made.curmovactu, {{"C10", "100"}, {"C11", "5"}, {"B12", "-150"}, {"G12", "-70"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        opened.clear();
        AnalyticLedgerSpreadsheet sheet(conn(), r, made);
        // Calls exportSheet directly with a chosen number, so neither the choice of format nor the
        // print question takes part.
        ASSERT_TRUE(sheet.exportSheet(c.number, c.rows)) << dialogs.texts().join('|').toStdString();
        const auto read = xlsxread::read(sheet.writtenPath());
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        expectCells(read, c.cells);
    }
}

// The installations' variants, each read back from its file.
TEST_P(AnalyticLedgerSheetsTest, ClientVariants) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Oficina central')"));
    // Without a condition this gives the centre to the lines already there; the bank entry written
    // further down is not touched by it.
    ASSERT_TRUE(conn().exec("UPDATE codesgnoapli SET ccodcentro = 'C1'"));
    // A bank entry for 0040: its document in history; one of another type without one.
    // The type in lower case: compared without case.
    ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('bco', 'Bancos', 1, 'S')"));
    // The key is kept because the bank document is tied to the entry by its number. The entry also
    // adds a fourth cash line, so cash now ends at 226 and its "SI" row moves from 13 to 14.
    const EntryKey bank = write("bco", QDate(2024, 3, 7), {{kCash, "DB", "1.00"}, {kSavings, "CR", "1.00"}});
    ASSERT_TRUE(conn().exec("INSERT INTO bahencadoc (cctabancar, ctipodocum, nnumdocume, cnumasient) VALUES ('100', 'CK', 4711, ?)",
                            {bank.cnumasient}));
    using Change = std::function<void(analyticledger::Request&)>;
    // For 0295 the opening is 0 - 75.99, and -75.99 + 100 - 30 + 5 + 1 = 0.01, which must be shown
    // as 0. For E048 savings has debits of 30 and credits of 100 + 5 + 1 = 106, so E14 is 30 + 0 -
    // 106 = -76. For 0040 the fourth line, in row 13, is the bank entry and shows its document
    // 4711, while row 10 has none and shows the dash.
    const struct {
        const char* name;
        const char* client;
        Change change;
        Cells cells;
    } cases[] = {
        {"0121: the centre's code and description", "0121", [](auto& r) { r.format = 2; },
         {{"I7", "Centro de Costo"}, {"I11", "C1-Oficina central"}}},
        {"0362: the centre column of format 1", "0362", [](auto& r) { r.format = 2; },
         {{"I7", "Centro de Costo"}, {"I11", "Oficina central"}}},
        {"0047: the centre column of format 2", "0047", {}, {{"J7", "Centro de Costo"}, {"J10", "Oficina central"}}},
        {"0044: no centre in the description sheet", "0044", [](auto& r) { r.cmostcolad = true; }, {{"L7", ""}}},
        {"0040: the document number, or a centred dash", "0040", {},
         {{"J7", "Documento"}, {"J10", "-"}, {"J13", "4711"}, {"A14", "SI"}}},
        {"0295: a final balance of 0.01 is 0.00", "0295", {}, {{"E14", "0"}}},
        // Savings, of credit nature and not the last account: DB + O - CR.
        {"E048: every account's final balance", "E048",
         [](auto& r) { r.firstAccount = kSavings, r.lastAccount = kExpenses; }, {{"A14", "SI"}, {"E14", "-76"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Set before the export, as the variants depend on the client code in the globals.
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        // The other cases put 200 and 50 back, so no case depends on the opening left by the one
        // before it.
        if (QLatin1String(c.client) == QLatin1String("0295"))
            ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = 0, ncremesant = 75.99 WHERE ccuentacon = ?", {kCash}));
        else
            ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = 200, ncremesant = 50 WHERE ccuentacon = ?", {kCash}));
        auto r = march();
        if (c.change) c.change(r);
        const QString path = exported(r);
        ASSERT_FALSE(path.isEmpty()) << dialogs.texts().join('|').toStdString();
        const auto sheet = xlsxread::read(path);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        expectCells(sheet, c.cells);
        if (QLatin1String(c.client) == QLatin1String("0040")) {
            EXPECT_EQ(sheet.cell("J10").align, "center");
            // A document number is an identifier, so it is shown without thousands separators or
            // decimals, unlike the amounts.
            EXPECT_EQ(sheet.cell("J13").format, "###0");
        }
    }
}

// The other suite's set-up (cutiopeofi not "N"): format 2 as a flat OpenDocument file
// at the export path; any other format refused; a folder that cannot be written.
TEST_P(AnalyticLedgerSheetsTest, TheOtherSuite) {
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'S'"));
    const QString target = dir.filePath("1.fods");
    // Places a file at the target first, so the export has to replace it and not merely create it.
    ASSERT_NO_FATAL_FAILURE(writeEarlierFile(target));
    const QString path = exported(march());
    ASSERT_EQ(path, target) << dialogs.texts().join('|').toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList rows, cells;
    bool boldHeading = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // name() gives the element without its prefix, whereas attributes are looked up by their
        // qualified name, prefix included.
        if (xml.isStartElement() && xml.name() == u"table")
            EXPECT_EQ(xml.attributes().value("table:name").toString(), "Analítico Contable");
        if (xml.isStartElement() && xml.name() == u"table-row") cells.clear();
        // Looks for a cell that uses the style named ce3; renaming or renumbering the styles in
        // the writer changes this check too.
        if (xml.isStartElement() && xml.name() == u"table-cell" && xml.attributes().value("table:style-name") == u"ce3")
            boldHeading = true;
        // readElementText moves on to the end of the paragraph, so each paragraph adds one text. A
        // nested element inside it would raise a reader error, caught after the loop.
        if (xml.isStartElement() && xml.name() == u"p") cells << xml.readElementText();
        // Rows without any paragraph are skipped, so blank spacer rows are missing from the
        // expected list below.
        if (xml.isEndElement() && xml.name() == u"table-row" && !cells.isEmpty()) rows << cells.join('|');
    }
    // atEnd() is also true once an error stops the reader, so the loop alone does not show that
    // the document was read whole.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(boldHeading);
    // Cells are compared by the text in their paragraphs, so dates and amounts appear as displayed
    // (05/03/2024, 100.00), not as the raw values checked in the workbook tests.
    EXPECT_EQ(rows, QStringList({"Asociación Solidaria", "Núcleo de Contabilidad", "Analítico Contable",
                                 "Fecha|Asiento|DB|CR|Actual|Detalle|Est.|Referencia|Usuario",
                                 "1-101-01-01  Cuenta 1-101-01-01  $",
                                 "05/03/2024|001-0000000001|100.00|0.00|Depósito |N|CONTA",
                                 "06/03/2024|001-0000000002|0.00|30.00|Retiro |N|CONTA",
                                 "06/03/2024|002-0000000001|5.00|0.00|Ajuste |N|CONTA",
                                 "SI|150.00|105.00|30.00|225.00", "1-101-01-02  Cuenta 1-101-01-02  ", "-|0.00|0.00| ",
                                 "SI|0.00|0.00|0.00|0.00", "Total de Registros: 4"}));
    EXPECT_TRUE(dialogs.anyContains("¿Desea imprimir o ver el Reporte además de exportarlo?"));

    // Any other format is refused and writes nothing.
    dialogs.clear();
    // The file of the first export has to go, or the check that none exists would find that one.
    ASSERT_TRUE(QFile::remove(target));
    auto r = march();
    r.form = 2;
    // exported() still expects the gathering to succeed: this refusal comes from the export step.
    // The single text compared next also shows that no print question follows it.
    EXPECT_TRUE(exported(r).isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{"Todavia en proceso de Desarrollo"});
    EXPECT_EQ(dialogs.last().title, "Informando....");
    EXPECT_FALSE(QFile::exists(target));

    // A folder that cannot be written: the refusal before gathering, no success question.
    dialogs.clear();
    r = march();
    r.sheetFile = analyticledger::exportPath(dir.filePath("no-existe"));
    // Runs the gathering directly because exported() expects a successful run, and here the run
    // itself must stop.
    const auto refused = AnalyticLedgerRun(conn()).run(r);
    EXPECT_EQ(refused.outcome, analyticledger::AnalyticLedgerGatherer::Outcome::SheetNotWritable);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.endsWith("\n\nPor favor verifique la ruta: " + r.sheetFile +
                                             QString::fromUtf8("\nLa carpeta es la de impresión de los parámetros generales"
                                                               " (geparamgen.crutaimpre).")))
        << dialogs.last().text.toStdString();
    EXPECT_FALSE(dialogs.anyContains("exportados Exitosamente"));
    dialogs.clear();
    r.sheetFile = analyticledger::exportPath(QString());
    EXPECT_EQ(AnalyticLedgerRun(conn()).run(r).outcome, analyticledger::AnalyticLedgerGatherer::Outcome::SheetNotWritable);
}

// The sheet keeps the request it was made with: the caller's request, changed after
// (here to another folder, and to the description sheet) or gone, does not reach the
// export.
TEST_P(AnalyticLedgerSheetsTest, TheSheetKeepsTheRequestItWasMadeWith) {
    // In this suite format 2 writes to the request's own path, so the folder where the file lands
    // tells which request was used.
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'S'"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    run = AnalyticLedgerRun(conn()).run(march());
    ASSERT_TRUE(run.ok()) << dialogs.texts().join('|').toStdString();
    // A copy on the heap, so that it can be changed first and then destroyed while the sheet is
    // still in use.
    auto caller = std::make_unique<analyticledger::Request>(run.request);
    AnalyticLedgerSpreadsheet sheet(conn(), *caller, run);
    caller->sheetFile = analyticledger::exportPath(elsewhere.path());
    ASSERT_TRUE(sheet.exportSheet(2, run.curmovactu)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(sheet.writtenPath(), dir.filePath("1.fods"));
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath("1.fods")));

    // If the sheet held a reference instead of its own copy, the next export would read a
    // destroyed object.
    caller.reset();
    // Removed so that the file found afterwards can only come from the second export.
    ASSERT_TRUE(QFile::remove(dir.filePath("1.fods")));
    ASSERT_TRUE(sheet.exportSheet(2, run.curmovactu)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(sheet.writtenPath(), dir.filePath("1.fods"));
    EXPECT_GT(QFileInfo(sheet.writtenPath()).size(), 0);
}

// A hosted installation saves where the dialog says: the name proposed, accepted (an
// existing file replaced), cancelled, and a file that cannot be replaced refused; client
// 0362 gets the desktop's workbook.
TEST_P(AnalyticLedgerSheetsTest, HostedSave) {
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET ceslanubec = 'S'"));
    const QString target = dir.filePath("mayor.xlsx");
    ASSERT_NO_FATAL_FAILURE(writeEarlierFile(target));
    // A folder bearing the name of a workbook: a file cannot be put in its place, which brings
    // about the refusal on any platform without touching permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("carpeta.xlsx"));
    // A written file is saved under the name answered, with ".xlsx" added when it is missing
    // ("otro" becomes "otro.xlsx"). The cancelled case and 0362 both have an empty answer, but for
    // different reasons: one is asked and gives no name, the other is never asked.
    const struct {
        const char* name;
        const char* client;
        QString answer;
        const char* message;    // the last message before the print question, or nullptr
        bool written;
    } cases[] = {
        {"accepted over an existing file", "0001", target,
         "Archivo de Excel generado correctamente en la siguiente ruta: \n\n", true},
        {"accepted without the extension", "0001", dir.filePath("otro"), "Archivo de Excel generado correctamente", true},
        {"cancelled", "0001", QString(), "El usuario cancelo el proceso para guardar el archivo en Excel.", false},
        {"a file that cannot be replaced", "0001", dir.filePath("carpeta.xlsx"), "no se puede reemplazar", false},
        {"0362 in the cloud", "0362", QString(), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        opened.clear();
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        // With no answer queued the dialog comes back without a name, which is the cancelled case.
        if (!c.answer.isEmpty()) dialogs.answerFile(c.answer);
        const QString path = exported(march());
        EXPECT_EQ(!path.isEmpty(), c.written);
        if (c.message) {
            // Fatal on purpose: front() on an empty list is undefined.
            ASSERT_EQ(dialogs.fileRequests().size(), 1u);
            const auto& asked = dialogs.fileRequests().front();
            EXPECT_EQ(asked.start, "Analítico de Cuentas.xlsx");
            EXPECT_EQ(asked.labels.prompt, "Nombre: ");
            EXPECT_TRUE(asked.filter.contains("xlsx"));
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(dialogs.anyContains(QString::fromUtf8(c.message))) << dialogs.texts().join('|').toStdString();
            // The print question follows a written file only; after a cancelled or refused save it
            // must not appear.
            EXPECT_EQ(dialogs.anyContains("¿Desea imprimir"), c.written);
        } else {
            // The desktop route: no dialog, and the file is handed to the opener, which the dialog
            // route never calls.
            EXPECT_TRUE(dialogs.fileRequests().empty());
            EXPECT_EQ(opened, QStringList{path});
        }
        if (c.written) {
            const auto sheet = xlsxread::read(path);
            ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
            // Cash has its three lines in rows 10 to 12 of format 2, so its summary stands in row
            // 13.
            EXPECT_EQ(sheet.cell("A13").value, "SI");
        }
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("otro.xlsx")).size() > 0);
    EXPECT_TRUE(QFileInfo(target).size() > 5) << "replaced";
}

// An empty set: the message, no file and no print question.
TEST_P(AnalyticLedgerSheetsTest, AnEmptySetWritesNothing) {
    auto r = march();
    AnalyticLedgerRun::Result empty;
    // The columns are present and only the rows are missing, so the refusal comes from the count
    // and not from an unknown column.
    empty.curmovactu = Cursor(analyticledger::recordColumns(false));
    AnalyticLedgerSpreadsheet sheet(conn(), r, empty);
    // Different layouts must all refuse in the same way, on one sheet used repeatedly, so a
    // refusal may not leave a path behind for the next call.
    for (int number : {1, 2, 4}) {
        SCOPED_TRACE(number);
        dialogs.clear();
        EXPECT_FALSE(sheet.exportSheet(number, empty.curmovactu));
        EXPECT_EQ(dialogs.texts(), QStringList{"No existen datos con las condiciones seleccionadas\npara exportar."});
        EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_TRUE(sheet.writtenPath().isEmpty());
    }
    // Checked once after the loop: opened is not cleared between the numbers, so a single
    // hand-over would show here.
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace

// TEST_P bodies run only when their suite is instantiated with parameters; without this line none
// of the tests above would be executed.
VELNOR_DB_TEST_SUITE(AnalyticLedgerSheetsTest);
