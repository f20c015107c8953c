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
#include "clases/grid/CursorGrid.h"
#include "formas/savings/DEFPGLPROD.h"

#include <QPlainTextEdit>

namespace {

class DefpglprodTest : public BulkChangeTest {
protected:
    PdfRecorder reports;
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

}  // namespace
