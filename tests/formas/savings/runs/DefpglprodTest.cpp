// The bulk change's screen as a user works it: the destination chosen in its list with
// the keyboard, the options ticked with the space bar, the comment in upper case, the
// run, "No" to the print question (the change stays), then a run printed: the summary
// voucher rendered to PDF. The same instance locks "Aplicar intereses a principal".
#include "BulkProductChangeFixture.h"

#include "Keys.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/grid/CursorGrid.h"
#include "formas/savings/runs/DEFPGLPROD.h"
#include "schema/ServerCatalog.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

class DefpglprodTest : public BulkChangeTest {
protected:
    PdfRecorder reports;
};

// Server procedures that exist for the scope of a test.
struct Procedures {
    QStringList names;
    explicit Procedures(QStringList n) : names(std::move(n)) {
        for (const QString& name : names) ServerCatalog::instance().addProcedure(name, [](const ServerCall&) { return true; });
    }
    ~Procedures() {
        for (const QString& name : names) ServerCatalog::instance().remove(name);
    }
};
VELNOR_DB_TEST_SUITE(DefpglprodTest);

TEST_P(DefpglprodTest, RunWithTheKeyboardThenPrint) {
    auto* s = openFromMenu<DEFPGLPROD>("DEFPGLPROD");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Cambio Global de Productos");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_FALSE(get<checkboxqx>(*s, "chkPagarCuota")->isVisible()) << "client 0252 only";
    ASSERT_EQ(s->CurResQ0507.rowCount(), 2);
    EXPECT_EQ(s->CurResQ0507.value(0, "ccoddeducc").toString(), "0005-001");
    // The first destination is the origin itself: capitalising, locked.
    auto* capitalise = get<checkboxqx>(*s, "chkaplinpr");
    EXPECT_TRUE(capitalise->isChecked());
    EXPECT_FALSE(capitalise->isEnabled());
    get<CursorGrid>(*s, "LstDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(s->CurResD0507.value(get<CursorGrid>(*s, "LstDestino")->currentRow(), "ccoddeducc").toString(), "0006-001");
    EXPECT_FALSE(capitalise->isChecked());
    EXPECT_TRUE(capitalise->isEnabled());
    get<checkboxqx>(*s, "ChkResasiento")->setFocus();
    pressOnFocus(Qt::Key_Space);
    get<QPlainTextEdit>(*s, "EdtComentario")->setFocus();
    typeOnFocus("cambio de junio");
    EXPECT_EQ(get<QPlainTextEdit>(*s, "EdtComentario")->toPlainText(), "CAMBIO DE JUNIO");
    saveScreenshot(s, "defpglprod");

    dialogs.clear();
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(get<botonprocesa>(*s, "Botonprocesa1"), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList{"¿Desea imprimir el comprobante?"});
    EXPECT_EQ(instance("1-100", "0006"), "1100.00/11.00000/20.00");
    EXPECT_EQ(instance("1-300", "0006"), "200.00/0.00000/0.00");
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 1);
    EXPECT_EQ(text("SELECT cdescrip02 FROM coasientos"), "CAMBIO DE JUNIO");
    EXPECT_TRUE(reports.layouts.isEmpty());

    // Another run printed: nothing left to move in 0005, so the lists changed; put the
    // balances back and print the summary voucher.
    exec("UPDATE dededucaso SET nmtoprinci = 50 WHERE ccoddeducc = '0005'");
    s->met_actualiza_listas();
    get<CursorGrid>(*s, "LstDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(get<botonprocesa>(*s, "Botonprocesa1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList{"dereglcapr"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    const QString voucher = reports.lastText();
    EXPECT_TRUE(voucher.contains("LUIS PEREZ")) << voucher.toStdString();
    EXPECT_TRUE(voucher.contains("1,150.00"));
}

// A failed run shows the prefix and the step's message; nothing changes.
TEST_P(DefpglprodTest, FailedRunShowsTheStepsMessage) {
    exec("UPDATE decdeducci SET ccodmoneda = '002' WHERE ccoddeducc = '0006'");
    auto* s = openFromMenu<DEFPGLPROD>("DEFPGLPROD");
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    get<CursorGrid>(*s, "LstDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    dialogs.clear();
    QTest::mouseClick(get<botonprocesa>(*s, "Botonprocesa1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "La moneda del producto de origen y del producto de destino deben de ser del mismo tipo. "
                                   "Verifique e intente de nuevo.");
    exec("UPDATE decdeducci SET ccodmoneda = '001'");
    exec("DELETE FROM deparamgen");
    const QString after = testdb::snapshot(conn());
    dialogs.clear();
    QTest::mouseClick(get<botonprocesa>(*s, "Botonprocesa1"), Qt::LeftButton);
    // The lists reload after it (and, with the parameters row gone, say so).
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().message.text, "El proceso no se realizó.  Se produjo una inconsistencia al seleccionar los codigos de "
                                   "movimiento de los parámetros generales de productos.");
    EXPECT_EQ(dialogs.shown().front().message.title, "Mensaje");
    EXPECT_EQ(testdb::snapshot(conn()), after);
}

// Leaving a range box with a value outside its filter's rule shows the message, corrects
// the value and keeps the focus; a good value lets the focus go. The start date comes
// from the working date and may not be left empty.
TEST_P(DefpglprodTest, RangeBoxesAndStartDateCheckedOnLeaving) {
    auto* s = openFromMenu<DEFPGLPROD>("DEFPGLPROD");
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    get<CursorGrid>(*s, "LstDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);   // different instances: "Aplica a principal" is free
    const QString range = "El monto inicial debe ser mayor a cero y menor o igual al monto final.";
    const QString percent = "El porcentaje debe estar en el siguiente rango [0-100].";
    const struct {
        int filter;            // 1 "Monto", 2 "Porcentaje"
        const char* box;
        const char* other;     // the box of the other end, set first
        const char* otherValue;
        const char* typed;
        QString message;       // empty: accepted
        const char* after;     // the box's value after leaving
    } cases[] = {
        {2, "Txtnmontoinic", nullptr, nullptr, "150", percent, "100.00"},
        {2, "Txtnmontoinic", nullptr, nullptr, "0", percent, "100.00"},
        {2, "Txtnmontoinic", nullptr, nullptr, "100", {}, "100.00"},
        {2, "Txtnmonintini", nullptr, nullptr, "12.5", {}, "12.50"},
        {1, "Txtnmontoinic", "Txtnmontofina", "500", "600", range, "0.01"},
        {1, "Txtnmontoinic", "Txtnmontofina", "500", "500", {}, "500.00"},
        {1, "Txtnmontoinic", "Txtnmontofina", "0", "600", {}, "600.00"},
        {1, "Txtnmonintini", "Txtnmonintfin", "20", "0", range, "0.01"},
        {1, "Txtnmonintini", "Txtnmonintfin", "20", "20", {}, "20.00"},
        {1, "Txtnmontofina", "Txtnmontoinic", "300", "200", range, "200.00"},
        {1, "Txtnmonintfin", "Txtnmonintini", "30", "20",
         "El monto inicial debe ser mayor a cero y menor igual al monto final.", "20.00"},
        {1, "Txtnmonintfin", "Txtnmonintini", "30", "30", {}, "30.00"},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 typed %2").arg(c.box, c.typed);
        QTest::mouseClick(get<optiongroupqx>(*s, "opgtipofiltro")->option(3), Qt::LeftButton);
        QTest::mouseClick(get<optiongroupqx>(*s, "opgtipofiltro")->option(c.filter), Qt::LeftButton);
        const bool interest = QByteArray(c.box).contains("int");
        auto* tick = get<checkboxqx>(*s, interest ? "chkapliintere" : "chkapliprinci");
        tick->setFocus();
        pressOnFocus(Qt::Key_Space);
        ASSERT_TRUE(tick->isChecked()) << qPrintable(what);
        if (c.other) get<txtdetalle>(*s, c.other)->setValue(dec(c.otherValue));
        auto* box = get<txtdetalle>(*s, c.box);
        ASSERT_TRUE(box->isVisible() && box->isEnabled()) << qPrintable(what);
        box->setFocus();
        pressOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QString::fromLatin1(c.typed));
        dialogs.clear();
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << qPrintable(what);
        if (!c.message.isEmpty()) EXPECT_EQ(dialogs.last().title, "Mensaje") << qPrintable(what);
        EXPECT_EQ(QApplication::focusWidget() == box, !c.message.isEmpty()) << qPrintable(what);
        EXPECT_EQ(box->value().toString(2), c.after) << qPrintable(what);
        // Leave the box in peace for the next case.
        box->setValue(dec(c.after));
        if (c.other) get<txtdetalle>(*s, c.other)->setValue(Decimal(0));
        s->setFocus();
    }

    auto* start = get<txtfechas>(*s, "TxtFechaInic");
    EXPECT_EQ(start->date(), globals().vpbdfechahoy) << "the working date";
    start->setFocus();
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    pressOnFocus(Qt::Key_Delete);
    dialogs.clear();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"LA FECHA ES INVALIDA"});
    EXPECT_EQ(dialogs.last().title, "Inconsistencia de Datos");
    EXPECT_EQ(QApplication::focusWidget(), start);
}

// With the charges logic on, the origin's charges vary by saving: the income-tax box is
// shown, ticked for capitalised interest and locked; the run asks the charges with it.
TEST_P(DefpglprodTest, IncomeTaxBoxWithTheChargesLogic) {
    namespace pc = savings::productchange;
    Procedures routines({pc::kCalcCharges, pc::kProductCharges, pc::kDetailCharges});
    pc::Server server = pc::Server::plain();
    server.fiscalPlanOn = [] { return true; };
    QStringList askedProducts;
    std::vector<pc::ChargesRequest> requests;
    server.productCharges = [&askedProducts](const QString& product) {
        askedProducts << product;
        pc::Answer a;
        a.ok = true;
        a.rows = Cursor({"cvariaxaho", "cmodificar"});
        a.rows.append({QStringLiteral("S"), QStringLiteral("N")});
        return a;
    };
    server.charges = [&requests](const pc::ChargesRequest& r) {
        requests.push_back(r);
        pc::Answer a;
        a.ok = true;
        a.rows = Cursor({"nmtocargos", "ccobrariva", "capliinter", "ccuentaint", "ccuentacon", "cvariaxaho", "cdescripci"});
        return a;
    };
    // Opened once from the menu for the option and its rights, then again with the server.
    auto* fromMenu = openFromMenu<DEFPGLPROD>("DEFPGLPROD");
    ASSERT_TRUE(fromMenu);
    fromMenu->close();
    askedProducts.clear();
    auto s = std::make_unique<DEFPGLPROD>();
    s->setServer(server);
    ASSERT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    auto* tax = get<checkboxqx>(*s, "chkccobrariva");
    // The first destination is the origin itself: interest capitalised, and 0005-001
    // holds interest.
    EXPECT_TRUE(tax->isVisible());
    EXPECT_TRUE(tax->isChecked());
    EXPECT_FALSE(tax->isEnabled());
    EXPECT_EQ(askedProducts.value(0), "0005");
    saveScreenshot(s.get(), "defpglprod-incometax");

    dialogs.answer(Dialogs::No);
    QTest::mouseClick(get<botonprocesa>(*s, "Botonprocesa1"), Qt::LeftButton);
    ASSERT_TRUE(s->lastRun.ok) << s->lastRun.message.toStdString() << dialogs.texts().join('|').toStdString();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().incomeTax, "S");
    EXPECT_EQ(requests.front().interest, "S");

    // Another destination: capitalisation off, the box shown unticked; ticking
    // "Aplicar intereses a principal" ticks it again.
    get<CursorGrid>(*s, "LstDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    EXPECT_TRUE(tax->isVisible());
    EXPECT_FALSE(tax->isChecked());
    get<checkboxqx>(*s, "chkaplinpr")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(tax->isChecked(), s->CurResQ0507.value(get<CursorGrid>(*s, "LstOrigen")->currentRow(), "TotInt").toDecimal() >
                                    Decimal(0));
}

}  // namespace
