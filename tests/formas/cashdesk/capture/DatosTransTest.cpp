// The line panel's widgets driven with real keys: the kind, line, operation, concept,
// payment type and amount typed, Enter saving and the panel ready for the next line, Esc
// leaving; its tab order as a cashier types; pictures of a credit, a product and an
// extraordinary line.
#include "PanelFixture.h"
#include "Screenshots.h"

#include "clases/controls/txtcuecont.h"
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
    for (int i = 0; i < 8; ++i) {
        order << focused()->objectName();
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("cmbTipoTransac"), QStringLiteral("txtDocumento"),
                                  QStringLiteral("cmbconcepto"), QStringLiteral("Txtccuentacon"), QStringLiteral("cmdBuscar"),
                                  QStringLiteral("txtmonto"), QStringLiteral("Grabar1"), QStringLiteral("Cmdsalirforma1")}));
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

// An expense concept and an ordinary concept with a distribution in amounts, typed with
// keys: the expense lists replace the account box, the distribution's total becomes the
// amount and a new amount opens the distribution again.
TEST_F(DatosTransTest, ExpenseAndDistributedConceptsTypedWithKeys) {
    facts.productsAndCredits = false;
    concepts.push_back({QStringLiteral("Gastos varios"), QStringLiteral("E3"), QStringLiteral("N"), QString(),
                        QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")});
    services.busca_cuenta = [](const QString& a) { return QStringLiteral("Cuenta ") + a; };
    services.cargar_centros = [] {
        return std::vector<cashdesk::apply::ListItem>{{QStringLiteral("Administración"), QStringLiteral("A1"), {}},
                                                     {QStringLiteral("Ventas"), QStringLiteral("V1"), {}}};
    };
    services.cargar_gastos = [](const QString& centre) {
        return std::vector<cashdesk::apply::ListItem>{
            {QStringLiteral("Papel"), QStringLiteral("G") + centre, QStringLiteral("5-") + centre}};
    };
    // The distribution screen: by amounts, 60 and 40 the first time, 70 and 50 the next.
    std::vector<DistributionShare> shares;
    int openings = 0;
    services.cofpmodcco = [&](const QString&, const QString&) {
        ++openings;
        const int first = openings == 1 ? 60 : 70, second = openings == 1 ? 40 : 50;
        shares = {{QStringLiteral("6-1"), {}, Decimal(first), distribution::kByAmount},
                  {QStringLiteral("6-2"), {}, Decimal(second), distribution::kByAmount}};
        return QStringLiteral("cur_dist1");
    };
    services.distribution = [&](const QString&) { return std::optional<std::vector<DistributionShare>>(shares); };
    openPanel();
    EXPECT_EQ(openings, 1) << "the first concept's account opened the distribution";
    EXPECT_EQ(panelWidget->txtmonto->value(), Decimal(100));
    EXPECT_TRUE(panelWidget->Txtccuentacon->isVisible());
    EXPECT_TRUE(panelWidget->Txtccuentacon->isEnabled()) << "Timbres lets the cashier change its account";
    EXPECT_EQ(panelWidget->txtcdescripci->text(), QStringLiteral("Cuenta 4-1-01"));
    // A new amount typed and left reopens the distribution, whose total comes back.
    typeInto(panelWidget->txtDocumento, "R-1");
    panelWidget->txtmonto->setFocus();
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("130"));
    key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(panelWidget->txtmonto->value(), Decimal(120));
    key(Qt::Key_Return);
    ASSERT_EQ(capture.cur_catransacc.size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(capture.cur_catransacc[0].cnombrcurs, QStringLiteral("cur_dist1"));
    EXPECT_EQ(capture.cur_catransacc[0].nmontotran, Decimal(120));
    EXPECT_EQ(capture.cur_catransacc[0].ccuentacon, QStringLiteral("4-1-01"));

    // The expense concept: no account box, the centre and expense lists with their first
    // entries; another centre chosen with the keys brings its own expense type.
    panelWidget->cmbconcepto->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(state->cmbconcepto.code(), QStringLiteral("E3"));
    EXPECT_FALSE(panelWidget->Txtccuentacon->isVisible());
    ASSERT_TRUE(panelWidget->ccodcentro->isVisible());
    EXPECT_EQ(panelWidget->cconcgasto->currentText(), QStringLiteral("Papel"));
    panelWidget->ccodcentro->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(state->cconcgasto, QStringLiteral("GV1"));
    EXPECT_EQ(state->txtccuentacon, QStringLiteral("5-V1"));
    typeInto(panelWidget->txtDocumento, "G-7");
    panelWidget->txtmonto->setFocus();
    panelWidget->txtmonto->selectAll();
    QTest::keyClicks(panelWidget->txtmonto, QStringLiteral("15"));
    saveScreenshot(host.get(), QStringLiteral("DatosTrans_gasto"));
    key(Qt::Key_Return);
    ASSERT_EQ(capture.cur_catransacc.size(), 2u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const auto& expense = capture.cur_catransacc[1];
    EXPECT_EQ(expense.ccodcentro, QStringLiteral("V1"));
    EXPECT_EQ(expense.cconcgasto, QStringLiteral("GV1"));
    EXPECT_EQ(expense.ccuentacon, QStringLiteral("5-V1"));
    EXPECT_TRUE(expense.cnombrcurs.isEmpty()) << "an expense concept is not distributed";
}
