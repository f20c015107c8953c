// The entries report's two workbooks, read back with an independent reader: client
// 0008's header list (handed to the desktop, or saved through the dialog when hosted)
// and client 0513's special report (its checks, the six texts to the server routine and
// the routine's closed list of tables, the bank narrowing, the save dialog both ways, a
// file already there replaced, the totals row).
#include "EntriesReportFixture.h"
#include "XlsxReader.h"

#include "formas/accounting/entriesreport/EntriesSelection.h"
#include "formas/accounting/entriesreport/EntriesSheets.h"
#include "schema/ServerCatalog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace entriestest;
using namespace entriesreport;

// Runs both workbook exports against the test database and reads the resulting files back cell by
// cell. The desktop opener is replaced by a recorder, so a test can tell a workbook handed to the
// desktop from one saved through the dialog, whose answers are scripted beforehand. The company
// name, the report title and the client code come from global state that is set before each test.
// The opener refers to the test object, so it has to be reset before that object goes away.
class EntriesSheetsTest : public EntriesReportFixture {
protected:
    // Holds the files saved through the dialog; they go with the directory when the test object is
    // destroyed.
    QTemporaryDir dir;
    // Paths handed to the desktop opener, in order. TearDown deletes these files, since they are
    // not saved under a name chosen by the test.
    QStringList opened;

    void SetUp() override {
        EntriesReportFixture::SetUp();
        // A skip raised in the base SetUp leaves that function alone, so it has to be looked at
        // again here.
        if (IsSkipped()) return;
        // Returning true reports the workbook as opened without starting any program.
        setWorkbookOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        globalsForUpdate().vpbc_nomempresa = QStringLiteral("Asociación Solidarista");
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("*Reporte de Asientos*");
        globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0513");
    }
    void TearDown() override {
        // Reset first, because the recorder captures this object and would otherwise outlive it.
        setWorkbookOpener(nullptr);
        for (const QString& p : opened) QFile::remove(p);
        EntriesReportFixture::TearDown();
    }
    Cursor headers(const char* movement = "Aplicados del Mes") {
        Cursor rows;
        // An EXPECT and not an ASSERT, since fatal assertions can't be used in a function that
        // returns a value. After a failure the rows come back as they stand.
        EXPECT_TRUE(selectHeaders(conn(), request(movement), rows)) << conn().lastError().toStdString();
        return rows;
    }
};
VELNOR_DB_TEST_SUITE(EntriesSheetsTest);

TEST_P(EntriesSheetsTest, TheHeaderListOpensOnTheDesktopUnsaved) {
    // A fatal failure inside the helper returns from the helper alone; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    // Gives one entry a second description, to be joined to the first with a space in B6, and
    // marks it as not foreign, which D6 shows as "No".
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET casieforan = 'N', cdescrip02 = 'segunda' WHERE cnumasient = '0000000002'"));
    // Row 7 takes both empty cases at once: no description, and a creator code without a user to
    // name.
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cusuariosi = 'NADIE', cdescrip01 = '' WHERE cnumasient = '0000000003'"));
    QStringList notes;
    met_emitirexcel(conn(), headers(), [&notes](const QString& t) { notes << t; });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests().empty());
    const auto sheet = xlsxread::read(opened.first());
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A1").value, "Asociación Solidarista");
    EXPECT_TRUE(sheet.cell("A1").bold);
    EXPECT_EQ(sheet.cell("A1").size, 20);
    EXPECT_EQ(sheet.cell("A1").fontColour, "FF0000FF");
    EXPECT_EQ(sheet.cell("A2").value, "Núcleo de Contabilidad");
    EXPECT_EQ(sheet.cell("A3").value, "Reporte de Asientos Contables ");
    // Row 4 stays blank between the three titles and the headings of row 5.
    EXPECT_FALSE(sheet.cell("A4").exists());
    const char* headings[] = {"Asiento", "Descripción del Asiento", "Fecha", "Foráneo", "Hecho por", "Tipo de Asiento"};
    for (int c = 0; c < 6; ++c) {
        // The column letter is counted from A: c = 0 gives A5 and c = 5 gives F5.
        const QString ref = QString(QChar(u'A' + c)) + "5";
        EXPECT_EQ(sheet.cell(ref).value, QString::fromUtf8(headings[c]));
        EXPECT_TRUE(sheet.cell(ref).bold) << ref.toStdString();
    }
    // One row per entry of 001 posted this month, in number order.
    EXPECT_EQ(sheet.cell("A6").value, "0000000002");
    // The entry number must be a text cell; as a number it would lose its leading zeros.
    EXPECT_EQ(sheet.cell("A6").type, "s");
    EXPECT_EQ(sheet.cell("B6").value, "Movimiento segunda");
    EXPECT_EQ(sheet.cell("C6").type, "d");
    // The first ten characters are the date; any time of day after them is left out of the
    // comparison.
    EXPECT_EQ(sheet.cell("C6").value.left(10), "2024-02-10");
    EXPECT_EQ(sheet.cell("C6").format, "dd/mm/yyyy");
    EXPECT_EQ(sheet.cell("D6").value, "No");
    EXPECT_EQ(sheet.cell("D8").value, "Sí");
    EXPECT_EQ(sheet.cell("E6").value, "CONTA");
    EXPECT_TRUE(sheet.cell("B7").value.isEmpty());   // both descriptions empty
    EXPECT_TRUE(sheet.cell("E7").value.isEmpty());   // the creator is no user
    EXPECT_EQ(sheet.cell("F6").value, "001 Diario");
    EXPECT_FALSE(sheet.cell("A9").exists());   // no total row
    EXPECT_NEAR(sheet.widths.value("A"), 12, 1);   // the writer adds its padding
    EXPECT_NEAR(sheet.widths.value("B"), 80, 1);
    EXPECT_TRUE(notes.contains("Exportando a Excel\n100 %"));
    // The waiting message has to come before the first percentage.
    EXPECT_EQ(notes.first(), "Exportando el reporte a Excel\nUn momento por favor...");
}

TEST_P(EntriesSheetsTest, AHostedInstallationSavesTheHeaderListThroughTheDialog) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    // This parameter is what turns the export from the desktop to the save dialog.
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET ceslanubec = 'S'"));
    const QString path = dir.filePath("encabezados.xlsx");
    // One answer serves one dialog. The second export below finds none queued, which counts as the
    // user cancelling.
    dialogs.answerFile(path);
    met_emitirexcel(conn(), headers());
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].start, "Reporte de Asientos.xlsx");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(xlsxread::read(path).cell("A6").value, "0000000002");
    // Cancelled: nothing written, nothing opened.
    met_emitirexcel(conn(), headers());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(EntriesSheetsTest, TheSpecialReportsArgumentsAndDescription) {
    struct Case {
        std::function<void(Request&)> set;
        // In the order the server routine takes them: entry type, line table, first and last
        // number, start and end. An empty text means no narrowing by that argument.
        QStringList args;
        const char* description;
    };
    // Each movement selects its own line table: codesgnoapli, codesghist or codesgaplic. The end
    // date is stretched to 23:59:59 so that entries made during the last day count, the type
    // "0021" is passed as "002", and the bounds 7 and 12 are filled to ten digits. The second case
    // sets no movement and so keeps the historic one of the base request.
    const std::vector<Case> cases = {
        {[](Request& r) { r.movement = "Transitos"; r.byDates = true; r.start = QDate(2024, 3, 1); r.end = QDate(2024, 3, 31); },
         {"", "codesgnoapli", "0000000001", "9999999999", "01/03/2024 00:00:00", "31/03/2024 23:59:59"},
         "Asientos en tránsito. Del asiento 0000000001 al 9999999999. Del 01/03/2024 00:00:00 al 31/03/2024 23:59:59"},
        {[](Request& r) { r.allTypes = false; r.entryType = "0021"; r.firstNumber = "7"; r.lastNumber = "12"; },
         {"002", "codesghist", "0000000007", "0000000012", "", ""}, "Asientos históricos. Del asiento 0000000007 al 0000000012"},
        {[](Request& r) { r.movement = "Aplicados del Mes"; }, {"", "codesgaplic", "0000000001", "9999999999", "", ""},
         "Aplicados del Mes. Del asiento 0000000001 al 9999999999"},
    };
    for (const Case& c : cases) {
        Request r = request("Historicos");
        c.set(r);
        const SpecialArguments a = specialArguments(r);
        EXPECT_EQ(a.args, c.args);
        EXPECT_EQ(a.description, QString::fromUtf8(c.description));
    }
    // The checks, a later finding replacing an earlier one.
    Request r = request("Historicos");
    // Zero counts as an empty number, as it does for the bounds of ten digits.
    r.firstNumber = "0";
    EXPECT_EQ(specialRefusal(r), "Los números de asientos no pueden quedar vacios ,Favor Verifcar");
    r.byDates = true;
    // The number is still "0" here, yet the message is now the one about dates: the later check
    // has replaced the earlier finding.
    r.end = QDate();
    EXPECT_EQ(specialRefusal(r), "Las Fechas no pueden quedar vacias ,Favor Verifcar");
    r = request("");
    EXPECT_EQ(specialRefusal(r), "Los tipo de movimientos no pueden quedar vacios ,Favor Verifcar");
}

// The routine reads only the three line tables; any other name is refused before any
// statement is built from it.
TEST_P(EntriesSheetsTest, TheRoutineReadsOnlyTheLineTables) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    const QString name = QString::fromLatin1(kSpecialProcedure);
    // Varies the table name alone. The type and both dates stay empty and the bounds span every
    // number, so a refusal can come from nothing but the table.
    const auto call = [&](const QString& table, Cursor* out, QString* why) {
        return ServerCatalog::instance().call(conn(), name,
                                              {QString(), table, QStringLiteral("0000000001"), QStringLiteral("9999999999"),
                                               QString(), QString()},
                                              out, why);
    };
    // The name must match as a whole: a real table of headers, a table of another kind, an empty
    // text, and a valid name with more text after it are all refused.
    for (const char* refused : {"coasientos", "codesghist; DELETE FROM coasientos", "geadminusu", ""}) {
        Cursor out;
        QString why;
        EXPECT_FALSE(call(QString::fromLatin1(refused), &out, &why)) << refused;
        EXPECT_TRUE(why.contains("la tabla de líneas no es válida")) << why.toStdString();
    }
    // All seven headers are still there, so the DELETE in the second name was not run.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM coasientos").toInt(), 7);
    Cursor out;
    QString why;
    ASSERT_TRUE(call(QStringLiteral("codesghist"), &out, &why)) << why.toStdString();
    ASSERT_EQ(out.rowCount(), 5);
    // The routine puts the type before the number. Types number their entries separately, so
    // 001-0000000001 and 002-0000000001 are different entries.
    EXPECT_EQ(out.value(0, "cnumasient").toString(), "001-0000000001");
    EXPECT_EQ(out.value(0, "debe").toDecimal(), dec("2600.00"));
    EXPECT_EQ(out.value(1, "haber").toDecimal(), dec("2600.00"));
    EXPECT_EQ(out.value(2, "cnumasient").toString(), "002-0000000001");
}

TEST_P(EntriesSheetsTest, TheSpecialReportIsSavedWhereTheUserSaysWithItsTotals) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    globalsForUpdate().vpbc_nomusuario = QStringLiteral("Ana Contadora");
    const QString path = dir.filePath("RepAsientosContables.xlsx");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind,
    // which the report has to overwrite with a readable workbook.
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));   // a file already there is replaced
    Request r = request("Aplicados del Mes");
    dialogs.answerFile(path);
    EXPECT_TRUE(met_repespecialvestrano(conn(), r));
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].title, "Nombre: ");
    EXPECT_EQ(dialogs.fileRequests()[0].start, "RepAsientosContables.xlsx");
    // The one message is the closing notice checked next.
    EXPECT_EQ(dialogs.count(), 1);   // no question about the file there
    EXPECT_EQ(dialogs.last().text, "Archivo de Excel generado correctamente en la siguiente ruta: \n\n" + path);
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    const auto sheet = xlsxread::read(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A2").value, "Núcleo de contabilidad");
    EXPECT_EQ(sheet.cell("A2").size, 14);
    EXPECT_EQ(sheet.cell("A4").value, "Preparado por: Ana Contadora");
    EXPECT_EQ(sheet.cell("A5").value, "Aplicados del Mes. Del asiento 0000000001 al 9999999999");
    const char* headings[] = {"Cuenta contable", "Descripción cuenta", "Fecha", "Número de asiento", "Detalle", "Debe", "Haber"};
    for (int c = 0; c < 7; ++c) {
        const QString ref = QString(QChar(u'A' + c)) + "7";
        EXPECT_EQ(sheet.cell(ref).value, QString::fromUtf8(headings[c]));
        EXPECT_EQ(sheet.cell(ref).border, "thin") << ref.toStdString();
    }
    // Six lines of the three posted entries, then the totals on the next row.
    EXPECT_EQ(sheet.cell("A8").value, kExpenses);
    EXPECT_EQ(sheet.cell("D8").value, "001-0000000002");
    EXPECT_EQ(sheet.cell("C8").type, "d");
    EXPECT_EQ(sheet.cell("F8").type, "n");
    EXPECT_EQ(sheet.cell("F8").format, "#,##0.00");
    // The cell stores the bare number; the two decimals come from its format.
    EXPECT_EQ(sheet.cell("F8").value, "100");
    EXPECT_EQ(sheet.cell("G9").value, "100");
    // The headings are in row 7 and the six lines fill rows 8 to 13, which puts the totals in row
    // 14.
    EXPECT_EQ(sheet.cell("E14").value, "Total general");
    EXPECT_TRUE(sheet.cell("E14").bold);
    // Debits and credits reach the same 1240 because the reported entries balance.
    EXPECT_EQ(sheet.cell("F14").value, "1240");
    EXPECT_EQ(sheet.cell("G14").value, "1240");
    EXPECT_TRUE(sheet.cell("F14").bold);
    EXPECT_FALSE(sheet.cell("A15").exists());
    EXPECT_NEAR(sheet.widths.value("A"), 15, 1);

    // Cancelled: nothing is saved.
    QFile::remove(path);
    // Forgets the earlier request and notice. With no answer queued, the next dialog is cancelled.
    dialogs.clear();
    // Cancelling still returns true: there was data to report. False is for a report without
    // lines, as the bank narrowing test shows.
    EXPECT_TRUE(met_repespecialvestrano(conn(), r));
    EXPECT_EQ(dialogs.last().text, "El usuario cancelo el proceso para guardar el archivo en Excel.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    // The earlier file was removed beforehand, so a file found here could only come from the
    // cancelled run.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(EntriesSheetsTest, TheSpecialReportsBankNarrowing) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    ASSERT_TRUE(conn().exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno')"));
    // The bank account is tied to the cash account of the chart, and the document below names both
    // this bank account and entry 001-0000000003. That makes it the one entry with a bank
    // document.
    ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (cctabancar, ccodibanca, ccuentacon) VALUES ('CTA1', 'B1', ?)", {kCash}));
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES"
                            " ('CTA1', 'DEP', 1, '001', '0000000003')"));
    const QString path = dir.filePath("bancos.xlsx");
    Request r = request("Aplicados del Mes");
    // With this origin, posted entries without a bank document drop out.
    r.origin = QStringLiteral("2");
    dialogs.answerFile(path);
    EXPECT_TRUE(met_repespecialvestrano(conn(), r));
    const auto sheet = xlsxread::read(path);
    EXPECT_EQ(sheet.cell("D8").value, "001-0000000003");
    EXPECT_EQ(sheet.cell("D9").value, "001-0000000003");
    // Two lines in rows 8 and 9 put the total in row 10, against row 14 when all the posted
    // entries are reported.
    EXPECT_EQ(sheet.cell("E10").value, "Total general");
    // No reported entry has a document of that type: nothing to print, no dialog.
    r.byDocumentType = true;
    // The only document is of type DEP, so asking for CKS leaves no lines.
    r.documentType = QStringLiteral("CKS");
    // Without this, the request of the first report would still be listed and the check for no
    // dialog would fail.
    dialogs.clear();
    EXPECT_FALSE(met_repespecialvestrano(conn(), r));
    EXPECT_EQ(dialogs.last().text, "No existen datos para imprimir.");
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

}  // namespace
