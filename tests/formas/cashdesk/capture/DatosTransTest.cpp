// The line panel's widgets driven with real keys: the kind, line, operation, concept,
// payment type and amount typed, Enter saving and the panel ready for the next line, Esc
// leaving; its tab order as a cashier types; pictures of a credit, a product and an
// extraordinary line.
#include "PanelFixture.h"
#include "Screenshots.h"

#include "clases/controls/txtmontost.h"
#include "formas/cashdesk/capture/DatosTrans.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

class DatosTransTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(820, 300);
        auto* layout = new QVBoxLayout(host.get());
        panelWidget = new DatosTrans(host.get());
        layout->addWidget(panelWidget);
    }
    void TearDown() override {
        host.reset();
        PanelFixture::TearDown();
    }
    // The panel as the new-line button opens it.
    void openPanel() {
        state = std::make_unique<LinePanel>(capture, facts, services);
        state->open();
        panelWidget->show();
        panelWidget->attach(state.get());
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        QApplication::processEvents();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void key(Qt::Key k) {
        QTest::keyClick(focused(), k);
        QApplication::processEvents();
    }
    void typeInto(QWidget* w, const char* text) {
        w->setFocus();
        QTest::keyClicks(w, QString::fromLatin1(text));
    }

    std::unique_ptr<QWidget> host;
    DatosTrans* panelWidget = nullptr;
    std::unique_ptr<LinePanel> state;
};

TEST_F(DatosTransTest, CreditLineTypedAndSavedWithEnter) {
    openPanel();
    EXPECT_EQ(focused(), panelWidget->cmbTipoTransac);
    EXPECT_EQ(panelWidget->lbtprodcred->text(), QStringLiteral("Línea de Crédito"));
    EXPECT_EQ(panelWidget->cmbDocumento->currentText(), QStringLiteral("OP1"));
    // The operation: the second loan, with a guarantor.
    panelWidget->cmbDocumento->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(state->cmbDocumento.code(), QStringLiteral("OP2"));
    EXPECT_TRUE(panelWidget->cmbfiadores->isEnabled());
    EXPECT_EQ(panelWidget->txtmonto->value(), Decimal(105));
    // The payment type: "0003" enables the spinner and locks the amount.
    panelWidget->cmbabono->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(state->cmbabono.code(), QStringLiteral("0003"));
    EXPECT_TRUE(panelWidget->spnCuotas->isEnabled());
    EXPECT_TRUE(panelWidget->txtmonto->isReadOnly());
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(state->cmbabono.code(), QStringLiteral("0001"));
    // The amount typed over its selected text, then Enter saves.
    panelWidget->txtmonto->setFocus();
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("45"));
    saveScreenshot(host.get(), QStringLiteral("DatosTrans_credito"));
    key(Qt::Key_Return);
    ASSERT_EQ(capture.cur_catransacc.size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const auto& line = capture.cur_catransacc[0];
    EXPECT_EQ(line.cdocumento, QStringLiteral("OP2"));
    EXPECT_EQ(line.ccodtipabo, QStringLiteral("0001"));
    EXPECT_EQ(line.nmontotran, Decimal(45));
    EXPECT_EQ(line.cidfiadore, QStringLiteral("100"));
    // Ready for the next line: amount 0, the focus on the kind list, still open.
    EXPECT_TRUE(panelWidget->isVisible());
    EXPECT_EQ(panelWidget->txtmonto->value(), Decimal());
    EXPECT_EQ(focused(), panelWidget->cmbTipoTransac);
    // Esc leaves.
    bool closed = false;
    QObject::connect(panelWidget, &DatosTrans::closed, [&] { closed = true; });
    key(Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panelWidget->isVisible());
    EXPECT_FALSE(capture.editando_transaccion);
}

TEST_F(DatosTransTest, ProductLineWithMinimumQuotas) {
    openPanel();
    key(Qt::Key_Down);   // "Productos"
    EXPECT_EQ(state->kind(), kProductos);
    EXPECT_EQ(panelWidget->lbtprodcred->text(), QStringLiteral("Tipo de Producto"));
    EXPECT_EQ(panelWidget->lbtetiquet3->text(), QStringLiteral("No. Producto"));
    EXPECT_FALSE(panelWidget->cmbabono->isVisible());
    ASSERT_TRUE(panelWidget->spnncuotamini->isVisible());
    panelWidget->spnncuotamini->setFocus();
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(panelWidget->txtmonto->value(), Decimal(100));
    saveScreenshot(host.get(), QStringLiteral("DatosTrans_producto"));
    // Typing below the quotas is refused on leaving the box; the line is not saved.
    typeInto(panelWidget->txtmonto, "");
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("70"));
    key(Qt::Key_Return);
    EXPECT_TRUE(capture.cur_catransacc.empty());
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("menor a la cuota mínima")));
    panelWidget->txtmonto->setFocus();
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("150"));
    key(Qt::Key_Return);
    ASSERT_EQ(capture.cur_catransacc.size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(capture.cur_catransacc[0].nmontotran, Decimal(150));
    EXPECT_EQ(capture.cur_catransacc[0].nnumcuotas, 2);
}

TEST_F(DatosTransTest, ExtraordinaryLineAndTabOrder) {
    facts.productsAndCredits = false;
    openPanel();
    EXPECT_EQ(panelWidget->lbtetiquet3->text(), QStringLiteral("No. documento"));
    EXPECT_TRUE(panelWidget->txtDocumento->isVisible());
    EXPECT_FALSE(panelWidget->cmbDocumento->isVisible());
    EXPECT_FALSE(panelWidget->cmbProducto->isEnabled());
    // As a cashier types: the kind, the document, the concept, the amount, the buttons.
    QStringList order;
    QWidget* w = panelWidget->cmbTipoTransac;
    w->setFocus();
    for (int i = 0; i < 6; ++i) {
        order << focused()->objectName();
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("cmbTipoTransac"), QStringLiteral("txtDocumento"),
                                  QStringLiteral("cmbconcepto"), QStringLiteral("txtmonto"), QStringLiteral("Grabar1"),
                                  QStringLiteral("Cmdsalirforma1")}));
    typeInto(panelWidget->txtDocumento, "F-1");
    panelWidget->cmbconcepto->setFocus();
    key(Qt::Key_Down);
    panelWidget->txtmonto->setFocus();
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("12.5"));
    saveScreenshot(host.get(), QStringLiteral("DatosTrans_extraordinario"));
    key(Qt::Key_Return);
    ASSERT_EQ(capture.cur_catransacc.size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(capture.cur_catransacc[0].cdocumento, QStringLiteral("F-1"));
    EXPECT_EQ(capture.cur_catransacc[0].ccodconcep, QStringLiteral("E2"));
    EXPECT_EQ(capture.cur_catransacc[0].nmontotran, dec("12.50"));
    EXPECT_TRUE(panelWidget->txtDocumento->text().isEmpty());
}
