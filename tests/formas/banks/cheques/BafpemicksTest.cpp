// The cheque issue screen bafpemicks opened from the menu and driven with keys: refused
// without pending cheques, the lists (the highest number first, the cheques up to the one
// chosen), the text-file switch with its folder and refusals, the printer dialog cancelled,
// the printer chosen kept for the user and screen and proposed by the next run's dialog,
// the run printing to that queue by name, and a failing run's two messages.
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "SpoolerStandIn.h"
#include "TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/print/Printers.h"
#include "services/ErrorLog.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/cheques/bafpemicks.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class BafpemicksTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304003", "bafpemicks", "Emisión de Cheques");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cformconti = 'S', cgenasicon = 'S', caplasiban = 'N', nsaldtran = 0"
             " WHERE cctabancar = '1'");
        exec("INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines, nleftmargi, ncararelle)"
             " VALUES ('01', '1', '0001', 12, 4, 0, 3)");
        for (const char* f : {"('0001', '01', 1, 50)", "('0001', '12', 3, 5)", "('0001', '04', 3, 50)", "('0001', '06', 5, 0)"})
            exec(QStringLiteral("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES %1").arg(QLatin1String(f)));
    }
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    void addCheque(qint64 n, const char* amount) {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cdescripc1, cdescripc2,"
             " cstatusmov, cusuariosi, nnumdocanu, nnumeorden, cnumoperac) VALUES ('1', 'CKS', ?, 'JUAN PEREZ', ?, ?, 'Pago de', 'servicios',"
             " 'N', 'ANA', 0, 0, '')",
             {n, QDateTime(QDate(2026, 3, 10), QTime(9, 30)), Decimal::fromString(QString::fromLatin1(amount))});
        for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
            exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                 " ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, ?, 'REF', 'Detalle', 1, '')",
                 {n, QString::fromLatin1(ledger), QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount))});
    }
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    QString cheque(const char* column, qint64 n) { return request(column, "1", "CKS", n); }
    void expectLast(const char* text, const char* title, Dialogs::Icon icon) {
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(title));
        EXPECT_EQ(dialogs.last().icon, icon);
    }
};

TEST_P(BafpemicksTest, RefusedWithoutPendingCheques) {
    EXPECT_EQ(openFromMenu<bafpemicks>(QStringLiteral("bafpemicks")), nullptr);
    expectLast("No existen cheques para imprimir", "Mensaje del sistema", Dialogs::Icon::Information);
}

TEST_P(BafpemicksTest, IssuesTheChequesUpToTheOneChosen) {
    addCheque(501, "100.00");
    addCheque(502, "250.50");
    addCheque(503, "49.50");
    bafpemicks* s = openFromMenu<bafpemicks>(QStringLiteral("bafpemicks"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "  Emisión de Cheques");
    auto* numbers = get<cmbingrsql>(*s, "cmbcheques");
    EXPECT_EQ(numbers->value().toInt(), 503) << "the highest pending number first";
    EXPECT_EQ(s->cheques().rowCount(), 3);
    numbers->setFocus();
    QTest::keyClick(numbers, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(numbers->value().toInt(), 502);
    ASSERT_EQ(s->cheques().rowCount(), 2);

    // Text files: the folder proposed, an empty one and a relative one refused.
    auto* files = get<checkboxqx>(*s, "chkarchivo");
    auto* folder = get<txttexcarc>(*s, "txtdirectorio");
    auto* process = get<QPushButton>(*s, "botonprocesa1");
    space(files);
    EXPECT_EQ(folder->value(), QDir::homePath());
    type(folder, QString());
    space(process);
    expectLast("Debe incluir la ruta de los archivos", "Mensaje del Sistema", Dialogs::Icon::Exclamation);
    type(folder, QStringLiteral("cheques/marzo"));
    space(process);
    expectLast("No especificó el Drive", "Validar Ruta y Nombre de un Documento", Dialogs::Icon::Stop);
    space(files);
    saveScreenshot(s, QStringLiteral("bafpemicks"));

    // The printer dialog cancelled: nothing happens.
    dialogs.clear();
    SpoolerStandIn spooler(QStringList{QStringLiteral("cheques"), QStringLiteral("oficina")});
    space(process);
    EXPECT_EQ(dialogs.printerRequests().size(), 1);
    EXPECT_EQ(dialogs.printerProposals(), QStringList{QString()}) << "no printer kept yet: the workstation's own";
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cheque("cstatusmov", 501), "N");
    // A printer chosen: kept for the user and screen; the cheques go to that queue by name.
    dialogs.answerPrinter(QStringLiteral("cheques"));
    space(process);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cheque("cstatusmov", 501), "A");
    EXPECT_EQ(cheque("cstatusmov", 502), "A");
    EXPECT_EQ(cheque("cstatusmov", 503), "N");
    EXPECT_EQ(spooler.arguments().mid(0, 2), (QStringList{"-d", "cheques"})) << spooler.arguments().join(' ').toStdString();
    EXPECT_EQ(conn().scalar("SELECT cimpresora FROM baimpreusu WHERE cformasist = 'bafpemicks'").toString(), "cheques");
    EXPECT_EQ(s->cheques().rowCount(), 1) << "the lists read again";
    // The next run opens the dialog on the kept printer, and cancelling it still prints
    // nothing.
    spooler.clear();
    space(process);
    EXPECT_EQ(dialogs.printerProposals().size(), 3);
    EXPECT_EQ(dialogs.printerProposals().last(), "cheques");
    EXPECT_EQ(cheque("cstatusmov", 503), "N");
    EXPECT_TRUE(spooler.arguments().isEmpty());
    EXPECT_CASH_INVARIANTS(conn());
}

// The printer kept for the user and screen is where the next run's dialog opens, and
// another one picked there is kept in its place: "Archivo PDF" once, then a queue, then
// "Archivo PDF" again. A kept printer the workstation no longer offers opens the dialog
// on the workstation's own.
TEST_P(BafpemicksTest, TheKeptPrinterIsProposedAndAnotherOneReplacesIt) {
    QTemporaryDir folder;
    exec("UPDATE geparamgen SET crutaimpre = ?", {folder.path()});
    for (qint64 n = 501; n <= 504; ++n) addCheque(n, "100.00");
    bafpemicks* s = openFromMenu<bafpemicks>(QStringLiteral("bafpemicks"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    auto* numbers = get<cmbingrsql>(*s, "cmbcheques");
    auto* process = get<QPushButton>(*s, "botonprocesa1");
    SpoolerStandIn spooler(QStringList{QStringLiteral("cheques")});
    const auto kept = [&] { return conn().scalar("SELECT cimpresora FROM baimpreusu WHERE cformasist = 'bafpemicks'").toString(); };
    // Each run issues the lowest pending cheque: the list's last number is the lowest.
    const auto issueOne = [&](const QString& answer) {
        numbers->setFocus();
        QTest::keyClick(numbers, Qt::Key_End);
        QCoreApplication::processEvents();
        spooler.clear();
        dialogs.clear();
        dialogs.answerPrinter(answer);
        space(process);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    };
    const struct {
        QString answer;        // the printer the user picks
        QString proposed;      // where the dialog opened
        qint64 cheque;
        bool queued;           // the cheque went to the stand-in queue, not to a file
    } runs[] = {
        {printers::pdfFile(), QString(), 501, false},
        {QStringLiteral("cheques"), printers::pdfFile(), 502, true},
        {printers::pdfFile(), QStringLiteral("cheques"), 503, false},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.cheque);
        issueOne(r.answer);
        EXPECT_EQ(dialogs.printerProposals(), QStringList{r.proposed});
        EXPECT_EQ(cheque("cstatusmov", r.cheque), "A");
        EXPECT_EQ(kept(), r.answer);
        EXPECT_EQ(!spooler.arguments().isEmpty(), r.queued) << spooler.arguments().join(' ').toStdString();
        if (r.queued) EXPECT_EQ(spooler.arguments().mid(0, 2), (QStringList{"-d", "cheques"}));
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name), (QStringList{"Cheque 501.pdf", "Cheque 503.pdf"}));

    // A kept queue that is gone: the dialog opens on the workstation's own printer.
    exec("UPDATE baimpreusu SET cimpresora = 'retirada' WHERE cformasist = 'bafpemicks'");
    issueOne(QStringLiteral("cheques"));
    EXPECT_EQ(dialogs.printerProposals(), QStringList{QString()});
    EXPECT_EQ(cheque("cstatusmov", 504), "A");
    EXPECT_EQ(kept(), "cheques");
}

// "Procesar" on a workstation without a print queue: the printer choice offers "Archivo
// PDF", and each issued cheque is a PDF file in the print folder; the choice is kept.
TEST_P(BafpemicksTest, ProcessToThePdfFileDestination) {
    QTemporaryDir folder;
    exec("UPDATE geparamgen SET crutaimpre = ?", {folder.path()});
    addCheque(501, "100.00");
    addCheque(502, "250.50");
    bafpemicks* s = openFromMenu<bafpemicks>(QStringLiteral("bafpemicks"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    SpoolerStandIn spooler;
    dialogs.clear();
    dialogs.answerPrinter(printers::pdfFile());
    space(get<QPushButton>(*s, "botonprocesa1"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.printerRequests().size(), 1);
    EXPECT_TRUE(spooler.arguments().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name), (QStringList{"Cheque 501.pdf", "Cheque 502.pdf"}));
    EXPECT_EQ(cheque("cstatusmov", 502), "A");
    EXPECT_EQ(conn().scalar("SELECT cimpresora FROM baimpreusu WHERE cformasist = 'bafpemicks'").toString(), printers::pdfFile());
}

// validar's refusals when a list has nothing chosen, in their order, each with its icon
// and title.
TEST_P(BafpemicksTest, NothingChosenIsRefused) {
    addCheque(501, "100.00");
    bafpemicks* s = openFromMenu<bafpemicks>(QStringLiteral("bafpemicks"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(s->validar());
    const struct { const char* list; QStringList columns; const char* message; } cases[] = {
        {"cmbcheques", {"nnumdocume", "cbenefbanc"}, "Debe seleccionar el cheque hasta el que desea imprimir"},
        {"cmbcuebanc", {"cbenefbanc", "cctabancar"}, "Debe seleccionar la cuenta bancaria"},
        {"cmbtipbanc", {"cnombbanca", "ccodibanca"}, "Debe seleccionar la institucion bancaria bancaria"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        get<cmbingrsql>(*s, c.list)->setRowSource(Cursor(c.columns), c.columns, c.columns.back());
        EXPECT_FALSE(s->validar());
        expectLast(c.message, "Mensaje del sistema", Dialogs::Icon::Exclamation);
    }
}

TEST_P(BafpemicksTest, FailingRunShowsItsMessages) {
    addCheque(501, "100.00");
    exec("UPDATE baencadocu SET cdescripc1 = ? WHERE nnumdocume = 501", {QString(200, u'x')});
    exec("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES ('0001', '14', 6, 0)");
    exec("INSERT INTO baimpreusu (ccodigousu, cformasist, cimpresora) VALUES (?, 'bafpemicks', 'cheques')", {globals().vpbc_codusuario});
    bafpemicks* s = openFromMenu<bafpemicks>(QStringLiteral("bafpemicks"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    SpoolerStandIn spooler(QStringList{QStringLiteral("cheques")});
    dialogs.clear();
    dialogs.answerPrinter(QStringLiteral("cheques"));
    space(get<QPushButton>(*s, "botonprocesa1"));
    ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts()[0], "Formato de cheque erroneo");
    expectLast("No se pudieron actualizar los datos, por lo que es imposible imprimir los cheques\nPor favor consulte al Proveedor del Sistema",
               "Mensaje del Sistema", Dialogs::Icon::Stop);
    EXPECT_EQ(cheque("cstatusmov", 501), "N");
    EXPECT_TRUE(spooler.job().isEmpty());
    EXPECT_EQ(dialogs.printerProposals(), QStringList{"cheques"}) << "the kept printer";

    // A failing statement: told in Spanish first, its statement kept in the error log.
    QTemporaryDir logs;
    errorlog::setPath(logs.filePath(QStringLiteral("errores.log")));
    exec("UPDATE baencadocu SET cdescripc1 = 'Pago' WHERE nnumdocume = 501");
    exec(conn().isPostgres() ? "DROP TABLE cotipasien CASCADE" : "DROP TABLE cotipasien");
    dialogs.clear();
    dialogs.answerPrinter(QStringLiteral("cheques"));
    space(get<QPushButton>(*s, "botonprocesa1"));
    ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento"))
        << dialogs.texts()[0].toStdString();
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("cotipasien"));
    errorlog::setPath({});
    EXPECT_EQ(cheque("cstatusmov", 501), "N");
}

VELNOR_DB_TEST_SUITE(BafpemicksTest);

}  // namespace
