// "Transacciones del día" and "Saldo Actual y Cierre" of the cashier window as a cashier
// uses them with keys: the day's receipts and the lines of the chosen one, the refresh, the
// reprint behind the cashier's right, the balances and the documents still to deposit,
// the six buttons with their arguments and closed-desk refusals, and the closing's cash
// count gate.
#include "DayPagesFixture.h"

#include "Keys.h"
#include "ForwardingConnection.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/daypages/DayActions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace cashdesk::daypages;

namespace {

class DayPagesScreenTest : public DayPagesTest {
protected:
    cafpcajero* window = nullptr;

    // Opens the window and shows one of its lower pages.
    bool openOn(const char* page) {
        window = openWindow();
        EXPECT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
        if (!window) return false;
        if (!activateWindow(window)) return false;
        auto* pages = child<QTabWidget>(window, "Pageframe2");
        pages->setCurrentWidget(child<QWidget>(window, page));
        QCoreApplication::processEvents();
        return true;
    }
    QStringList headers(CursorGrid* grid) {
        QStringList out;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            out << grid->model()->headerData(i, Qt::Horizontal).toString();
        return out;
    }
    QStringList column(CursorGrid* grid, int c) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, c).data().toString();
        return out;
    }
    // A key press on a button that has the focus, as the cashier tabs to it and presses Space.
    // `page`: the page that holds the button, where another page has one of the same name.
    void pressWithKeys(const char* name, const char* page = nullptr) {
        auto* b = child<QPushButton>(page ? child<QWidget>(window, page) : static_cast<QWidget*>(window), name);
        b->setFocus();
        QCoreApplication::processEvents();
        pressOnFocus(Qt::Key_Space);
        QCoreApplication::processEvents();
    }
};
VELNOR_DB_TEST_SUITE(DayPagesScreenTest);

// The receipts in their six columns; Down shows the second receipt's line at once, the
// refresh returns to the first; a screenshot with rows.
TEST_P(DayPagesScreenTest, ReceiptsAndTheirLinesWithKeys) {
    if (!openOn("Page6")) GTEST_SKIP() << "the platform gives no window the focus";
    auto* receipts = child<CursorGrid>(window, "gridRecibos");
    auto* lines = child<CursorGrid>(window, "gridTransDia");
    EXPECT_EQ(headers(receipts), (QStringList{QStringLiteral("# Recibo"), globals().vpbc_asociado.trimmed(),
                                              QStringLiteral("Tipo Recibo"), QStringLiteral("Fecha"),
                                              QStringLiteral("Monto Recibo"), QStringLiteral("Asiento")}));
    EXPECT_EQ(column(receipts, 0), (QStringList{QStringLiteral("0000000001"), QStringLiteral("0000000002")}));
    EXPECT_EQ(column(receipts, 1), (QStringList{QStringLiteral("Luis Mora"), QStringLiteral("Cliente")}));
    EXPECT_EQ(column(receipts, 4), (QStringList{QStringLiteral("350.00"), QStringLiteral("15.00")}));
    EXPECT_EQ(lines->model()->rowCount(), 2);
    saveScreenshot(window, QStringLiteral("cafpcajero-Page6-rows"));

    receipts->setFocus();
    QCoreApplication::processEvents();
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(receipts->currentRow(), 1);
    EXPECT_EQ(column(lines, 0), QStringList{QStringLiteral("X01-Fotocopias")});

    addReceipt("0000000003", at(today, 11), "R", "40", "M1");
    pressWithKeys("cmdRefTrans");
    EXPECT_EQ(receipts->model()->rowCount(), 3);
    EXPECT_EQ(receipts->currentRow(), 0);
    EXPECT_EQ(lines->model()->rowCount(), 2);
}

// A receipt whose lines cannot be read is told, and the page is closed to the cashier.
TEST_P(DayPagesScreenTest, LinesThatCannotBeReadCloseThePage) {
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("UNION SELECT"));
    failing.passFirst = 1;
    globalsForUpdate().vpbn_conexionqx = &failing;
    const bool opened = openOn("Page6");
    if (opened) {
        auto* receipts = child<CursorGrid>(window, "gridRecibos");
        EXPECT_TRUE(child<QWidget>(window, "Page6")->isEnabled());
        receipts->setFocus();
        pressOnFocus(Qt::Key_Down);
        EXPECT_FALSE(child<QWidget>(window, "Page6")->isEnabled());
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    globalsForUpdate().vpbn_conexionqx = &conn();
    if (!opened) GTEST_SKIP() << "the platform gives no window the focus";
}

// The reprint: refused without the right (told, audited "20", nothing printed); a right
// of "s" reprints the chosen receipt with the reprint flag, client 0220's note emptied.
TEST_P(DayPagesScreenTest, ReprintBehindTheCashiersRight) {
    exec("UPDATE cadefcajas SET ctiporepor = 2, cmuestprev = 'S'");
    exec("UPDATE causuarios SET creimprime = 'N' WHERE ccodusuaca = 'CAJ01'");
    globalsForUpdate().vpbc_codiclient = QStringLiteral("022000");
    PdfRecorder reports;
    if (!openOn("Page6")) GTEST_SKIP() << "the platform gives no window the focus";
    const QString before = testdb::snapshot(conn());
    pressWithKeys("Botonimpresora1");
    EXPECT_EQ(dialogs.last().text, DayActions::noReprintRight());
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(auditLines(QStringLiteral("cafpcajero"), QStringLiteral("20")), 1);
    exec("DELETE FROM gebitacora WHERE caccioneje = '20'");
    EXPECT_EQ(testdb::snapshot(conn()), before) << "the refusal writes only its audit line";

    exec("UPDATE causuarios SET creimprime = 's' WHERE ccodusuaca = 'CAJ01'");
    window->vlcc_nota = QStringLiteral("Nota anterior");
    auto* receipts = child<CursorGrid>(window, "gridRecibos");
    receipts->setFocus();
    pressOnFocus(Qt::Key_Down);
    pressWithKeys("Botonimpresora1");
    ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("carecibo")}) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Recibo de Caja No. 0000000002")));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("REIMPRESIÓN")));
    const ReceiptPrintCall& call = window->lastReceiptCall();
    EXPECT_EQ(call.number, QStringLiteral("0000000002"));
    EXPECT_TRUE(call.reprint);
    EXPECT_EQ(call.desk, QStringLiteral("001"));
    EXPECT_EQ(call.eighth.textView(), QStringLiteral(" ")) << "0220 without the penalty columns";
    EXPECT_TRUE(window->vlcc_nota.isEmpty());
    EXPECT_TRUE(call.note.isEmpty());
    EXPECT_EQ(auditLines(QStringLiteral("cafpcajero"), QStringLiteral("20")), 0) << "no further refusal";
}

// For 0010 the reprint's eighth value is 0.00 (no advance charge is passed).
TEST_P(DayPagesScreenTest, ReprintOfAnAdvanceChargeClient) {
    exec("UPDATE cadefcajas SET ctiporepor = 2, cmuestprev = 'S'");
    exec("UPDATE causuarios SET creimprime = 'S' WHERE ccodusuaca = 'CAJ01'");
    globalsForUpdate().vpbc_codiclient = QStringLiteral("001000");
    PdfRecorder reports;
    if (!openOn("Page6")) GTEST_SKIP() << "the platform gives no window the focus";
    pressWithKeys("Botonimpresora1");
    ASSERT_EQ(reports.layouts.size(), 1);
    EXPECT_EQ(window->lastReceiptCall().number, QStringLiteral("0000000001"));
    EXPECT_EQ(window->lastReceiptCall().payer, QStringLiteral("M1"));
    EXPECT_EQ(window->lastReceiptCall().eighth.type(), Value::Type::Decimal);
    EXPECT_EQ(window->lastReceiptCall().eighth.toDecimal(), Decimal());
}

// The balances in seven columns and the documents in ten: one at the desk in black, one
// sent to another desk in red, one of an earlier day still listed; cash, annulled
// receipts and settled documents are not. The dry-desk button is off at this desk.
TEST_P(DayPagesScreenTest, BalancesAndDocumentsStillToDeposit) {
    addReceipt("0000000003", at(today.addDays(-3), 9), "D", "80", "M1");
    addPayment("0000000003", "02", "CK-12", "B1", "80", "M1", QStringLiteral("E"));
    addReceipt("0000000004", at(today, 12), "D", "60", "M1", QStringLiteral("A"));
    addPayment("0000000004", "02", "CK-13", "B1", "60", "M1");
    addReceipt("0000000005", at(today, 13), "D", "70", "M1");
    addPayment("0000000005", "02", "CK-14", "B1", "70", "M1", QStringLiteral("D"));
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    auto* balances = child<CursorGrid>(window, "gridSaldos");
    EXPECT_EQ(headers(balances), (QStringList{QStringLiteral("Moneda"), QStringLiteral("Saldo Inicial"), QStringLiteral("Efectivo"),
                                              QStringLiteral("Documentos"), QStringLiteral("Mínimo Permisible"),
                                              QStringLiteral("Máximo Permisible"), QStringLiteral("Máximo retiro")}));
    EXPECT_EQ(column(balances, 2), QStringList{QStringLiteral("5,000.00")});
    auto* documents = child<CursorGrid>(window, "gridDocumentos");
    EXPECT_EQ(headers(documents),
              (QStringList{QStringLiteral("Estado Actual"), QStringLiteral("# Documento"), QStringLiteral("Banco Emisor"),
                           QStringLiteral("Tipo Documento"), QStringLiteral("Monto"), QStringLiteral("# Recibo"),
                           QStringLiteral("Descripción"), QStringLiteral("Id Asociado"), QStringLiteral("Cod. Tarjeta"),
                           QStringLiteral("Tipo tarjeta")}));
    EXPECT_EQ(column(documents, 0), (QStringList{QStringLiteral("POR DEPOSITAR"), QStringLiteral("ENVIADO A OTRA CAJA")}));
    EXPECT_EQ(column(documents, 1), (QStringList{QStringLiteral("CK-77"), QStringLiteral("CK-12")}));
    EXPECT_EQ(column(documents, 4), (QStringList{QStringLiteral("100.00"), QStringLiteral("80.00")}));
    EXPECT_EQ(documents->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(documents->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(child<QPushButton>(window, "cmdRecDep")->isEnabled());
    for (const DayButton& b : dayButtons()) EXPECT_EQ(child<QPushButton>(window, b.name.toLatin1().constData())->text(), b.caption);
    saveScreenshot(window, QStringLiteral("cafpcajero-Page3-rows"));

    // The refresh reads the documents again.
    exec("UPDATE capagotran SET cstatusdoc = 'D' WHERE cdocumento = 'CK-12'");
    pressWithKeys("cmdtodosgiros", "Page3");
    EXPECT_EQ(column(documents, 1), QStringList{QStringLiteral("CK-77")});
}

// Each activation reloads, in order, the drafts in transit for no member, the balances
// with the one shown, and the documents still to deposit.
TEST_P(DayPagesScreenTest, ActivationReloadsDraftsBalancesAndDocuments) {
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    auto* documents = child<CursorGrid>(window, "gridDocumentos");
    auto* cash = child<QLineEdit>(window, "txtnsaldoefec");
    ASSERT_EQ(column(documents, 1), QStringList{QStringLiteral("CK-77")});
    // What the screen showed when the drafts were asked for: nothing was reloaded before.
    struct Drafts : cashdesk::MemberHooks {
        std::function<void(const QString&)> asked;
        void cargar_girostransito(const QString& member) override { asked(member); }
    };
    auto drafts = std::make_shared<Drafts>();
    QStringList asked;
    drafts->asked = [&](const QString& member) {
        asked << member + u'|' + cash->text() + u'|' + column(documents, 1).join(u',');
    };
    window->capture().hooks = drafts;
    exec("UPDATE casaldocaj SET nsaldoefec = 6000");
    addPayment("0000000002", "02", "CK-90", "B1", "40", "");

    QWidget other;
    other.show();
    ASSERT_TRUE(activateWindow(&other));
    ASSERT_TRUE(activateWindow(window));
    ASSERT_EQ(asked, QStringList{QStringLiteral("|5,000.00|CK-77")});
    EXPECT_EQ(cash->text(), QStringLiteral("6,000.00"));
    EXPECT_EQ(column(documents, 1), (QStringList{QStringLiteral("CK-77"), QStringLiteral("CK-90")}));
}

// Each button opens its screen with the desk, its name, the currency at the click and the
// window as it lists them; closed today, every one but the report refuses with its text;
// client 0004 deposits through its own screen.
TEST_P(DayPagesScreenTest, TheSixButtonsOpenTheirScreens) {
    exec("UPDATE cadefcajas SET ccajaseca = 'S'");
    recordScreens({QStringLiteral("cafpdeposi"), QStringLiteral("cafpdepos1"), QStringLiteral("cafrtransa"),
                   QStringLiteral("cafpcierre"), QStringLiteral("cafpdepsec"), QStringLiteral("cafpapldep"),
                   QStringLiteral("cafpandptr")});
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    const QString desk = QStringLiteral("001"), name = QStringLiteral("Caja Central"), currency = QStringLiteral("001");
    struct Case {
        const char* button;
        const char* screen;
        QStringList args;
        const char* closedRefusal;
    } cases[] = {
        {"cmdDeposito", "cafpdeposi", {desk, name, currency}, "La caja está cerrada por lo que no se pueden realizar transacciones"},
        {"cmdReporte", "cafrtransa", {desk, name, currency}, nullptr},
        {"cmdCierre", "cafpcierre", {desk, name}, "La caja está cerrada por lo que no se pueden realizar transacciones"},
        {"cmdDepSec", "cafpdepsec", {desk, name, currency}, "La caja está cerrada por lo que no se pueden realizar transacciones"},
        {"cmdRecDep", "cafpapldep", {desk}, "La caja está cerrada por lo que no se pueden ejecutar este proceso."},
        {"cmdAnuDep", "cafpandptr", {desk}, "La caja está cerrada por lo que no se pueden ejecutar este proceso."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened().clear();
        pressWithKeys(c.button);
        ASSERT_EQ(opened().size(), 1u) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(opened()[0].screen, QString::fromLatin1(c.screen));
        EXPECT_EQ(opened()[0].args, c.args);
    }

    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu) VALUES ('001', '001', ?, 0, 0)",
         {at(today, 17)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened().clear();
        dialogs.clear();
        pressWithKeys(c.button);
        if (c.closedRefusal) {
            EXPECT_TRUE(opened().empty());
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.closedRefusal));
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
            EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
        } else {
            EXPECT_EQ(opened().size(), 1u);
        }
    }

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    exec("DELETE FROM cahsaldoca");
    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01'");
    globalsForUpdate().vpbc_codiclient = QStringLiteral("000400");
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    opened().clear();
    pressWithKeys("cmdDeposito");
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].screen, QStringLiteral("cafpdepos1"));
    EXPECT_EQ(opened()[0].args, (QStringList{desk, name, currency}));
}

// A screen no area provides yet is told by the button's caption (without its trailing
// blank), and a press on an open desk passes the currency of the moment.
TEST_P(DayPagesScreenTest, ScreensAreNamedByTheButtonsCaption) {
    QStringList told;
    QString currency = QStringLiteral("001");
    DayWindow w;
    w.codcaja = QStringLiteral("001");
    w.caja = QStringLiteral("Caja Central");
    w.currency = [&] { return currency; };
    w.cerrada = [] { return false; };
    w.open = [&](const QString& screen, const QString& caption, const QStringList& args) {
        told << screen + u'|' + caption + u'|' + args.join(u',');
    };
    DayActions actions(conn(), w);
    actions.press(QStringLiteral("cmdAnuDep"));
    currency = QStringLiteral("002");
    actions.press(QStringLiteral("cmdReporte"));
    EXPECT_EQ(told, (QStringList{QStringLiteral("cafpandptr|Anular/Imprimir Depósito|001"),
                                 QStringLiteral("cafrtransa|Reporte de Transacciones|001,Caja Central,002")}));
}

// The closing at a desk that must be counted: without a recorded count it stops with the
// "Control" message and writes nothing; with one it opens the closing screen and leaves
// the shown balances for it. At a desk without the rule the closing opens at once.
TEST_P(DayPagesScreenTest, ClosingNeedsTheCashCountWhereTheDeskRequiresIt) {
    recordScreens({QStringLiteral("cafpcierre")});
    registerCashCount();
    exec("UPDATE cadefcajas SET carqueacaj = 'S'");
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    window->prp_arqueada = true;   // a count of earlier in the day does not serve
    const QString before = testdb::snapshot(conn());
    pressWithKeys("cmdCierre");
    EXPECT_EQ(countsRun(), 1);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(dialogs.last().text, DayActions::notCountedMessage());
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_FALSE(window->prp_arqueada);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    countRecords() = true;
    dialogs.clear();
    pressWithKeys("cmdCierre");
    EXPECT_EQ(countsRun(), 2);
    ASSERT_EQ(opened().size(), 1u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(opened()[0].screen, QStringLiteral("cafpcierre"));
    EXPECT_EQ(opened()[0].args, (QStringList{QStringLiteral("001"), QStringLiteral("Caja Central")}));
    EXPECT_TRUE(dialogs.empty());
    const ClosingValues& shown = window->dayActions()->closingValues();
    EXPECT_EQ(shown.vpbc_saldoefec, Decimal::fromString(u"5000"));
    EXPECT_EQ(shown.vpbc_saldoc, Decimal());
    EXPECT_EQ(shown.vpbc_monto_total, Decimal());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    exec("UPDATE cadefcajas SET carqueacaj = 'N', cocupacion = 'O', ccodigousu = 'CAJ01'");
    countRecords() = false;
    opened().clear();
    if (!openOn("Page3")) GTEST_SKIP() << "the platform gives no window the focus";
    pressWithKeys("cmdCierre");
    EXPECT_EQ(countsRun(), 2) << "no count is asked for";
    EXPECT_EQ(opened().size(), 1u);
}

}  // namespace
