// The bank books driven from the menu: the check boxes' interplay from the keyboard, the
// folder picker, a run with the workbook written, read back and followed by the report
// (detailed and summarised layouts read back), the checks of a run in their order, the
// print right, and no default account.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "XlsxReader.h"
#include "support/PdfRecorder.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "formas/banks/reports/bafrlibros.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// One bank with a default account that has a cheque, a request and a debit note tied to a transfer
// batch, and a second account with no documents. Each kind of document feeds its own section of
// the workbook and the report, so the cell positions checked below depend on exactly these rows.
class BafrlibrosTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1309004", "bafrlibros", "Emisión de Libros de Bancos");
        addBank("01", "Banco Nacional", "S");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        exec("UPDATE bainstbanc SET cctabancar = 'CTA-01'");
        exec("UPDATE bactasbanc SET nsaldactu = 1000 WHERE cctabancar = 'CTA-01'");
        // The update covers a table that already has its row, and the insert below covers an empty
        // one, where the update changes nothing. Either way the temporary folder becomes the path
        // the screen proposes for the export.
        exec("UPDATE geparamgen SET crutaimpre = ?", {m_dir.path()});
        if (number("SELECT COUNT(*) FROM geparamgen") == 0) exec("INSERT INTO geparamgen (crutaimpre) VALUES (?)", {m_dir.path()});
        const auto at = [](int day) { return QDateTime(QDate(2026, 3, day), QTime(10, 0)); };
        // For a book starting on 1 March the opening balance undoes the cheque and the note: 1000
        // + 100 + 30 = 1,130.00. The request of 50 has no part in it.
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc, ctiposolic,"
             " cnumtranfe) VALUES ('CTA-01', 'CKS', 1, 100, ?, 'A', 'JUAN PEREZ', '', ''), ('CTA-01', 'ORD', 2, 50, ?, 'O', 'ANA MORA', 'C', ''),"
             " ('CTA-01', 'NDB', 3, 30, ?, 'A', 'PLANILLA', '', 'T-9')",
             {at(5), at(6), at(7)});
        exec("INSERT INTO baencatran (cctabancar, nnumlotetr, dfechacrea, cciduscrea, cdetalletr, cestadolot) VALUES"
             " ('CTA-01', 9, ?, 'ANA', 'Pagos de marzo', 'A')", {at(7)});
        // This row ties note 3 to batch 9. With the batches option checked, the batch then takes
        // the place of the note, and the note's own text, PLANILLA, must not be printed.
        exec("INSERT INTO batransfer (cctabancar, ctipodocum, nnumdocume, nnumlotetr) VALUES ('CTA-01', 'NDB', 3, 9)");
    }
    // Returns null when the menu did not open the screen, so callers assert on it before use. The
    // date is fixed only after opening, and 31 March makes the whole month a valid range.
    // Activating the window lets the simulated keys and focus changes work.
    bafrlibros* open() {
        auto* s = openFromMenu<bafrlibros>("bafrlibros");
        if (!s) return nullptr;
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 31);   // opening the option read the clock
        activate(s);
        return s;
    }
    // The closing Tab leaves the final date, so a run does not start while that field is still
    // being edited.
    void typeDates(bafrlibros& s, const char* from, const char* to) {
        type(get<txtfechas>(s, "txtini"), QString::fromLatin1(from));
        type(get<txtfechas>(s, "txtfin"), QString::fromLatin1(to));
        QTest::keyClick(get<txtfechas>(s, "txtfin"), Qt::Key_Tab);
    }
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    // A new folder for each test, deleted with its contents when the fixture is destroyed. The
    // exported workbook is written below it, so it has to be read back before the test ends.
    QTemporaryDir m_dir;
};

TEST_P(BafrlibrosTest, ChoicesExportAndBothLayouts) {
    PdfRecorder reports;
    auto* s = open();
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    auto* account = get<cmbingrsql>(*s, "txtcuenta");
    auto* requests = get<checkboxqx>(*s, "ChkSoliCks");
    auto* summary = get<checkboxqx>(*s, "chkEmResum");
    auto* excel = get<checkboxqx>(*s, "chkExportarExcel");
    auto* batches = get<checkboxqx>(*s, "chkLotesnoNDB");
    auto* path = get<txttexcarc>(*s, "txtArchivo");
    EXPECT_EQ(account->value().toString(), "CTA-01");
    // The public variable holds the account padded to 35 characters, here CTA-01 and 29 blanks, so
    // a comparison with the bare number would fail.
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbccuenta_0114")).toString(), QStringLiteral("CTA-01").leftJustified(35, u' '));
    EXPECT_EQ(path->value(), m_dir.path());
    EXPECT_FALSE(path->isVisible());

    // The summary against the three others, from the keyboard.
    space(requests);
    // Requests are checked, so the summary is disabled and this key press must change nothing.
    space(summary);
    EXPECT_FALSE(summary->isChecked());
    EXPECT_FALSE(summary->isEnabled());
    space(requests);
    EXPECT_TRUE(summary->isEnabled());
    space(summary);
    EXPECT_TRUE(summary->isChecked());
    // The exclusion also works the other way: while the summary is checked, the three other
    // options are unchecked and cannot be reached. Unchecking it enables them again but does not
    // check them.
    for (auto* option : {requests, excel, batches}) {
        EXPECT_FALSE(option->isChecked());
        EXPECT_FALSE(option->isEnabled());
    }
    space(summary);
    for (auto* option : {requests, excel, batches}) EXPECT_TRUE(option->isEnabled());

    // The export shows the path; the folder picker fills it.
    space(excel);
    EXPECT_TRUE(path->isVisible());
    EXPECT_TRUE(get<QPushButton>(*s, "cmdBuscarDirectorio")->isVisible());
    const QString folder = m_dir.filePath(QStringLiteral("libros"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The answer is queued before the button is pressed, because the folder request is answered
    // during the press itself.
    dialogs.answerFile(folder);
    press(*s, "cmdBuscarDirectorio");
    EXPECT_EQ(path->value(), folder);
    ASSERT_FALSE(dialogs.fileRequests().empty());
    EXPECT_EQ(dialogs.fileRequests().back().title, "Buscar un Subdirectorio");
    EXPECT_EQ(dialogs.fileRequests().back().labels.prompt, "Seleccionar");
    // The name is typed with the extension .xls, yet the workbook is expected as marzo.xlsx in the
    // same folder.
    type(path, folder + QStringLiteral("/marzo.xls"));
    // These two options bring the SOLICITUD and Lote de Transferencia sections into the workbook
    // and the detailed layout.
    space(requests);
    space(batches);
    typeDates(*s, "01/03/2026", "31/03/2026");
    saveScreenshot(s, QStringLiteral("bafrlibros"));

    dialogs.clear();
    // Answers are used in the order they are queued: Ok closes the notice that the file was saved,
    // and Yes accepts the question about printing as well.
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Yes);   // print too
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    const QString file = QDir(folder).filePath(QStringLiteral("marzo.xlsx"));
    ASSERT_EQ(dialogs.count(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts()[0], QStringLiteral("El archivo fue guardado en ") + QFileInfo(file).absoluteFilePath() + QStringLiteral(" exitosamente "));
    EXPECT_EQ(dialogs.texts()[1], QStringLiteral("Los datos del Reporte fueron exportados Exitosamente\n"
                                                 "¿Desea imprimir o ver el Reporte además de exportarlo?"));
    // The three sections follow each other down the sheet: cheques from row 7, the batch from row
    // 10 with its transfer number T-9 in row 11, and requests from row 13. The request, stored as
    // ORD with ctiposolic C, is shown as CKS with a trailing blank.
    const auto sheet = xlsxread::read(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A7").value, "CHEQUES");
    EXPECT_EQ(sheet.cell("A10").value, "Lote de Transferencia");
    EXPECT_EQ(sheet.cell("D11").value, "T-9");
    EXPECT_EQ(sheet.cell("A13").value, "SOLICITUD");
    EXPECT_EQ(sheet.cell("B14").value, "CKS ");

    ASSERT_EQ(reports.lastLayout(), "baremovlib") << reports.error.toStdString();
    const QString detailed = reports.lastText();
    EXPECT_TRUE(detailed.contains(QStringLiteral("JUAN PEREZ"))) << detailed.toStdString();
    EXPECT_TRUE(detailed.contains(QStringLiteral("Lote de Transferencia")));
    EXPECT_TRUE(detailed.contains(QStringLiteral("SOLICITUD")));
    EXPECT_FALSE(detailed.contains(QStringLiteral("PLANILLA")));   // the batch's note, replaced
    EXPECT_TRUE(detailed.contains(QStringLiteral("1,130.00")));   // the opening balance: the cheque and the note undone
    EXPECT_EQ(reports.variables.value(QStringLiteral("vpbcinicial_0114")).toString(), "30");
    EXPECT_EQ(reports.rows.rowCount(), s->result().rowCount() - 1);   // the account row is not printed as a group

    // The summarised layout; "No" after an export prints nothing.
    ASSERT_TRUE(activate(s));   // the print took the window's activation
    EXPECT_FALSE(summary->isEnabled());
    // The three options are still checked from the first run, and each press unchecks one. The
    // summary is enabled again once they are all clear.
    for (auto* option : {requests, excel, batches}) space(option);
    EXPECT_TRUE(summary->isEnabled());
    space(summary);
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(reports.lastLayout(), "baremovli1");
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("CHEQUES"))) << reports.lastText().toStdString();
    ASSERT_TRUE(activate(s));
    // The summary has to be unchecked first, since the export box is disabled while it is on.
    space(summary);
    space(excel);
    const int printed = int(reports.layouts.size());
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::No);
    // Declining the print is not a failure: the export is done, run() returns true and no further
    // layout is rendered.
    EXPECT_TRUE(s->run());
    EXPECT_EQ(int(reports.layouts.size()), printed);
}

TEST_P(BafrlibrosTest, ChecksInTheirOrder) {
    PdfRecorder reports;
    auto* s = open();
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    struct Case { const char* from; const char* to; const char* message; };
    // The working day is 31/03/2026. The first case breaks two rules, as both dates lie after it,
    // and only the message for the initial date may appear. The second has a valid start and an
    // end one day too late. In the third both dates are past but reversed.
    const Case cases[] = {
        {"01/04/2026", "02/04/2026", "La fecha inicial debe ser menor o igual a la fecha actual"},
        {"01/03/2026", "01/04/2026", "La fecha final debe ser menor o igual a la fecha actual"},
        {"10/03/2026", "09/03/2026", "La fecha final debe ser mayor o igual a la fecha inicial"},
    };
    for (const Case& c : cases) {
        typeDates(*s, c.from, c.to);
        dialogs.clear();
        EXPECT_FALSE(s->run());
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.from;
    }
    // Client 0015: the user's permitted dates, before the workbook and the dates.
    setClient(QStringLiteral("001501"));
    // The permitted range starts on 2 March and the run asks for the 1st, one day too early. Only
    // the end of the message, which carries both limits, is compared.
    exec("UPDATE geadminusu SET cvalidafec = 'S', dvalfecini = ?, dvalfecfin = ? WHERE ccodigousu = ?",
         {QDate(2026, 3, 2), QDate(2026, 3, 31), globals().vpbc_codusuario});
    typeDates(*s, "01/03/2026", "31/03/2026");
    dialogs.clear();
    EXPECT_FALSE(s->run());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("fecha 02/03/2026 y menor o inferior a 31/03/2026."))) << dialogs.texts()[0].toStdString();
    // Without this reset the range still typed, from 1 March, would be refused again and the
    // folder check below would not be reached.
    setClient(QString());

    // The workbook's folder is checked before the dates.
    space(get<checkboxqx>(*s, "chkExportarExcel"));
    // The parent folders do not exist, so the workbook cannot be placed there. The dialog is
    // recognised by its title, as its text is not compared.
    type(get<txttexcarc>(*s, "txtArchivo"), m_dir.filePath(QStringLiteral("no/such/folder/marzo")));
    dialogs.clear();
    EXPECT_FALSE(s->run());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("Reporte de la Cartera de Crédito")});
    EXPECT_TRUE(reports.layouts.isEmpty());

    // The print right comes first of all.
    grantRights(globals().vpbc_codusuario, QStringLiteral("1309004"), {1, 2, 3, 4});
    dialogs.clear();
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de imprimir")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
}

// No bank marked as default: no account is chosen and a run finds nothing; an account
// without documents prints its row alone.
TEST_P(BafrlibrosTest, NoDefaultAccountAndAnAccountWithoutDocuments) {
    PdfRecorder reports;
    // The default has to be removed before the screen opens, because the account is preselected on
    // opening.
    exec("UPDATE bainstbanc SET cescogeban = 'N'");
    auto* s = open();
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    auto* account = get<cmbingrsql>(*s, "txtcuenta");
    EXPECT_EQ(account->currentIndex(), -1);
    // Valid dates leave the missing account as the only reason for this run to fail.
    typeDates(*s, "01/03/2026", "31/03/2026");
    dialogs.clear();
    EXPECT_FALSE(s->run());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se generó información para ejecutar el reporte")});
    // An account without documents is still a successful run. The result holds just the account's
    // row, recognised by its empty document type, and the detailed layout is rendered.
    account->setValue(QStringLiteral("CTA-02"));
    EXPECT_TRUE(s->run());
    ASSERT_EQ(s->result().rowCount(), 1);
    EXPECT_EQ(s->result().value(0, QStringLiteral("ctipodocum")).toString(), "");
    EXPECT_EQ(reports.lastLayout(), "baremovlib");
}

// A user who may see no account is told so and the screen stays closed.
TEST_P(BafrlibrosTest, NoAccountToShowIsSaid) {
    // One row for another user is enough to put the restriction in force. The test's user has no
    // row and so may see no account, while the other tests add none and see both.
    exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('OTRO', 'CTA-01')");
    EXPECT_EQ(openFromMenu<bafrlibros>("bafrlibros"), nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No existen cuentas bancarias que pueda consultar.")});
}

VELNOR_DB_TEST_SUITE(BafrlibrosTest);

}  // namespace
