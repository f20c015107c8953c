// The application screen bafpaplord opened from the menu and driven with keys: the pending
// cheque requests of the default account (authorised only where the account asks it),
// marking against the balance plus the overdraft allowed, "Marcar" refused beyond the
// balance of an account that may not be overdrawn, an unbalanced request refusing the run
// with its report baredescua, and the run making the cheques.
#include "PdfRecorder.h"
#include "ScreenTestHelpers.h"
#include "Screenshots.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/MarkColumnModel.h"
#include "formas/banks/runs/bafpaplord.h"

#include <QPushButton>
#include <QTableView>

namespace {

class BafpaplordTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304002", "bafpaplord", "Aplicación de Solicitudes a Cheques");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', nconseccks = 500, cformconti = 'N', cgenasicon = 'S', caplasiban = 'N',"
             " csobregira = 'N', nmontosobr = 0, nsaldactu = 400, nsaldtran = 0");
        exec("UPDATE bainstbanc SET cctabancar = '1' WHERE ccodibanca = '01'");
        addRequest(QStringLiteral("1"), 25, "100.00");
        addRequest(QStringLiteral("1"), 26, "250.50");
        addRequest(QStringLiteral("1"), 27, "49.50");
        addRequest(QStringLiteral("1"), 28, "10.00");
        exec("UPDATE baencadocu SET cautoanula = 'S' WHERE nnumdocume = 28");
    }
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    // The user ticks a row's "Marcado" box: the space bar on the mark cell.
    void markRow(bafpaplord& s, int row) {
        auto* grid = s.findChild<QTableView*>("Grdaplicar");
        auto* model = qobject_cast<MarkColumnModel*>(grid->model());
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, model->markColumn()));
        QTest::keyClick(grid, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
};

TEST_P(BafpaplordTest, MarksAgainstTheBalanceAndAppliesTheRequests) {
    bafpaplord* s = openFromMenu<bafpaplord>(QStringLiteral("bafpaplord"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(s->rows().rowCount(), 3) << "the one marked for annulment is not listed";
    auto* total = s->findChild<txtdetalle*>("txtMontoSeleccionado");
    EXPECT_EQ(s->findChild<txtdetalle*>("txtsaldban")->value(), Decimal(400));

    // Marking one by one: 100 + 250.50 = 350.50 passes; 49.50 more is exactly the balance.
    markRow(*s, 0);
    markRow(*s, 1);
    markRow(*s, 2);
    EXPECT_EQ(total->value(), Decimal(400));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // One cent more is refused and only that row unmarked.
    exec("UPDATE bactasbanc SET nsaldactu = 399.99 WHERE cctabancar = '1'");
    markRow(*s, 2);   // unmark
    markRow(*s, 2);   // mark again: over the limit
    EXPECT_EQ(dialogs.last().text, "Saldo de la Cuenta no posee contenido para el monto ingresado");
    EXPECT_EQ(total->value(), Decimal::fromString(u"350.50"));

    // "Marcar" beyond the balance of an account that may not be overdrawn.
    exec("UPDATE bactasbanc SET nmontosobr = 100 WHERE cctabancar = '1'");
    dialogs.clear();
    auto* mark = s->findChild<checkboxqx*>("Check1");
    space(mark);
    EXPECT_EQ(dialogs.last().text, "Monto a aplicar supera saldo en bancos");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_EQ(total->value(), Decimal());
    space(mark);
    saveScreenshot(s, QStringLiteral("bafpaplord"));

    // An unbalanced request refuses the run; Yes shows the report.
    exec("UPDATE bactasbanc SET nsaldactu = 1000, nmontosobr = 0 WHERE cctabancar = '1'");
    exec("UPDATE badetadocu SET nmontomovi = 90 WHERE nnumdocume = 25 AND ctipomovim = 'DB'");
    markRow(*s, 0);
    PdfRecorder reports;
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    auto* process = s->findChild<QPushButton*>("Botonprocesa1");
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Existen documentos con diferencias.\n¿Desea visualizarlos en un reporte?");
    ASSERT_EQ(reports.layouts, QStringList{"baredescua"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("25")) << reports.lastText().toStdString();
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "O");

    // Balanced again: the marked requests become cheques in list order.
    exec("UPDATE badetadocu SET nmontomovi = 100 WHERE nnumdocume = 25 AND ctipomovim = 'DB'");
    markRow(*s, 1);
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente.") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(request("nnumeorden", "1", "CKS", 500), "25");
    EXPECT_EQ(request("nnumeorden", "1", "CKS", 501), "26");
    EXPECT_EQ(s->rows().rowCount(), 1) << "the list read again";
    EXPECT_CASH_INVARIANTS(conn());

    // A request raised by another module's operation is applied, and that operation's record
    // follows it to the cheque.
    exec("UPDATE baencadocu SET cnumoperac = 'C-77' WHERE ctipodocum = 'ORD' AND nnumdocume = 27");
    exec("INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES ('77', 'ORD', 27)");
    markRow(*s, 0);
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente.") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(request("nnumeorden", "1", "CKS", 502), "27");
    EXPECT_EQ(conn().scalar("SELECT ctipodocum || '-' || CAST(nnumdocume AS VARCHAR(20)) FROM cccreditos").toString(), "CKS-502");
    EXPECT_CASH_INVARIANTS(conn());
}

// The beneficiary listed as long as the installation keeps it: 120 characters with the
// member-name columns, else 50 for client 0476 and 30 for the others.
TEST_P(BafpaplordTest, BeneficiaryCutToTheInstallationsWidth) {
    const QString longName = QString(60, u'B');
    conn().exec(QStringLiteral("UPDATE baencadocu SET cbenefbanc = ? WHERE nnumdocume = 25"), {longName});
    const bool separateNames = Installation::current().hasColumn(QStringLiteral("asmaestras"), QStringLiteral("capellido1"));
    for (const auto& [client, width] : {std::pair{"0476", 50}, std::pair{"", 30}}) {
        SCOPED_TRACE(client);
        setClient(QString::fromLatin1(client));
        bafpaplord* s = openFromMenu<bafpaplord>(QStringLiteral("bafpaplord"));
        ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(s->rows().value(0, QStringLiteral("cbenefbanc")).toString(), longName.left(separateNames ? 120 : width));
        closeAllScreens();
    }
}

// Client 0044's opening probes: the view looked up, gesegurban.cactimaest read (its
// switch "N" for every other client), and the run going on with them.
TEST_P(BafpaplordTest, Client0044ProbesTheMasterLinkAtOpening) {
    const struct { const char* client; const char* setting; const char* cactimaest; } cases[] = {
        {"004400", "S", "S"},
        {"004400", "N", "N"},
        {"", "S", "N"},
    };
    qint64 cheque = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.setting);
        setClient(QString::fromLatin1(c.client));
        exec(QStringLiteral("UPDATE gesegurban SET cactimaest = '%1'").arg(QLatin1String(c.setting)));
        bafpaplord* s = openFromMenu<bafpaplord>(QStringLiteral("bafpaplord"));
        ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(s->prp_cactimaest, c.cactimaest);
        EXPECT_EQ(s->prp_campoctipomaest, QString::fromLatin1(c.client).isEmpty() ? "N" : "S");
        markRow(*s, 0);
        dialogs.clear();
        space(s->findChild<QPushButton*>("Botonprocesa1"));
        ASSERT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente.") << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(request("nnumeorden", "1", "CKS", cheque++).isEmpty(), false);
        EXPECT_CASH_INVARIANTS(conn());
        closeAllScreens();
    }
}

VELNOR_DB_TEST_SUITE(BafpaplordTest);

}  // namespace
