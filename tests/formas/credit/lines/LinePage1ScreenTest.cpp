// The general page of the credit-line screen as a user meets it: the client controls of
// each installation, a new line entered with the keys and the mouse under the page's
// rules and checks, saved and read back.
#include "formas/credit/CreditFixture.h"
#include "ScreenTestHelpers.h"
#include "Screenshots.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lines/LinePage1.h"
#include "formas/credit/lines/crfplineas.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using credittest::CreditScreenTest;

class LinePage1ScreenTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    crfplineas* open(const char* client) {
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(client);
        return openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    }
    static void closeScreens() {
        closeAllScreens();
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
    Value stored(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000016'")
                                 .arg(QString::fromLatin1(column)));
    }
};

// Each installation sees its own controls of the page and none of the others'.
TEST_P(LinePage1ScreenTest, ClientControlsByInstallation) {
    const char* const controls[] = {"OptcModalidadAmbos", "txtnporcliqui", "chkcusavartas", "chkcomitetasp", "OptnDdiasBase",
                                    "chkCutasaesca",      "chkpoliza",     "chkDesgaran",   "chkCredxMes",   "chkUtilCalcu",
                                    "Command1",           "chkavisoencaj", "txtnusavarcan", "chkccreinfutu"};
    const struct {
        const char* client;
        QStringList shown;
    } installations[] = {
        {"0001", {}},
        {"0233", {"OptcModalidadAmbos", "txtnporcliqui", "chkcusavartas", "chkcomitetasp"}},
        {"0329", {"OptnDdiasBase"}},
        {"0035", {"chkCutasaesca"}},
        {"0186", {"chkpoliza", "chkDesgaran", "chkCredxMes"}},
        {"0235", {"chkUtilCalcu"}},
        {"0462", {"Command1"}},
        {"0071", {"chkavisoencaj", "txtnusavarcan"}},
        {"0020", {}},   // the future-income box also needs its column, which this database lacks
    };
    for (const auto& in : installations) {
        SCOPED_TRACE(in.client);
        auto* s = open(in.client);
        ASSERT_NE(s, nullptr);
        for (const char* name : controls) {
            auto* w = s->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(!w->isHidden(), in.shown.contains(QString::fromLatin1(name))) << name;
        }
        // Whatever the client: the expiry date, the escalation period and Quevanto wait for their box.
        for (const char* name : {"txtDfechaven", "txtCpertasaes", "ChkQuevanto", "txtcincreporc"})
            EXPECT_TRUE(s->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
        closeScreens();
    }
}

// "Parámetros integración" opens a screen no area provides: the user is told so. The
// caption of the cash-desk alert toggles its box.
TEST_P(LinePage1ScreenTest, IntegrationButtonAndTheAlertCaption) {
    auto* s = open("0462");
    ASSERT_NE(s, nullptr);
    press(s->grp(), MaintenanceGroup::New);
    // A code first: the empty code box would hold the click (its refusal).
    type(s->form().widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("15"), false);
    QTest::mouseClick(s->form().widget(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().contains("La pantalla \"Parámetros integración\" no está disponible en esta versión."))
        << dialogs.texts().join(u'|').toStdString();
    closeScreens();

    s = open("0071");
    ASSERT_NE(s, nullptr);
    press(s->grp(), MaintenanceGroup::New);
    type(s->form().widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("16"), false);
    auto* alert = s->form().get<checkboxqx>(QStringLiteral("chkavisoencaj"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("Alerta en cancelación crédito cajas"));
    const QPoint onCaption(alert->width() - 10, alert->height() / 2);
    QTest::mouseClick(alert, Qt::LeftButton, {}, onCaption);
    EXPECT_TRUE(alert->isChecked());
    QTest::mouseClick(alert, Qt::LeftButton, {}, onCaption);
    EXPECT_FALSE(alert->isChecked());
}

// The commission-account search of page 2 offers the posting accounts of the line's
// currency; client 0048 those of every currency.
TEST_P(LinePage1ScreenTest, CommissionAccountSearchFiltersByTheLineCurrency) {
    for (const char* client : {"0233", "0048"}) {
        SCOPED_TRACE(client);
        auto* s = open(client);
        ASSERT_NE(s, nullptr);
        botonbuscacuenta* search = nullptr;
        for (auto* b : s->findChildren<botonbuscacuenta*>())
            if (b->objeto_referencia.data() == s->form().widget(QStringLiteral("txtcctaconcob"))) search = b;
        ASSERT_NE(search, nullptr);
        emit search->beforeSearch();
        if (QLatin1String(client) == QLatin1String("0048")) {
            EXPECT_EQ(search->filtro_cuenta, QStringLiteral("cauxiliarc = 'S'"));
            EXPECT_TRUE(search->filtro_params.empty());
        } else {
            EXPECT_EQ(search->filtro_cuenta, QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?"));
            EXPECT_EQ(search->filtro_params.size(), 1u);
        }
        closeScreens();
    }
}

// A new line as a user enters it: the code padded, the prefix refused until it is free,
// the revolving box showing Quevanto and locking the interest mode, the arrears formula
// changing its caption; saved and read back with the same values.
TEST_P(LinePage1ScreenTest, ANewLineEnteredOnThePageIsSavedAndReadBack) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cmodcalcin = 'CN', cajustarev = 'C'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli) VALUES"
                                           " ('0000000015', 'Vivienda', 'VIVI')")));
    auto* s = open("0001");
    ASSERT_NE(s, nullptr);
    const FieldForm& f = s->form();
    press(s->grp(), MaintenanceGroup::New);
    type(f.widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("15"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Código de línea ya existe")});
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.widget(QStringLiteral("TxtcCodigoLin")));
    dialogs.clear();
    type(f.widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("16"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.value(QStringLiteral("ccodigolin")), Value("0000000016"));
    EXPECT_EQ(f.value(QStringLiteral("cformapago")), Value("P"));   // proposed once the code is accepted
    type(f.widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Consumo"));
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("0000000016 - Consumo"));
    type(f.widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("vivi"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("EL PREFIJO YA EXISTE EN OTRA LINEA.")});
    dialogs.clear();
    type(f.widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("co12"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    auto* quevanto = f.widget(QStringLiteral("ChkQuevanto"));
    EXPECT_TRUE(quevanto->isHidden());
    click(f.widget(QStringLiteral("ChkcCreRevolu")));
    EXPECT_FALSE(quevanto->isHidden());
    EXPECT_FALSE(f.widget(QStringLiteral("OptModalInte"))->isEnabled());
    EXPECT_FALSE(f.widget(QStringLiteral("ChkcCuotaCrec"))->isEnabled());

    auto* caption = s->findChild<QLabel*>(QStringLiteral("lbtnInterMora"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Tasa de interés anual para cálculo de mora:"));
    click(f.widget(QStringLiteral("chkpuntos")));
    EXPECT_EQ(caption->text(), QStringLiteral("Puntos adicionales a la tasa actual para cálculo de mora:"));
    click(f.widget(QStringLiteral("chkporcentasa")));
    EXPECT_FALSE(f.get<checkboxqx>(QStringLiteral("chkpuntos"))->isChecked());
    EXPECT_EQ(caption->text(), QStringLiteral("Tasa de interés anual para cálculo de mora:"));
    click(f.widget(QStringLiteral("chkpuntos")));

    // A new line leaves the priority's spinner locked.
    EXPECT_FALSE(f.widget(QStringLiteral("SpnnPrioridad"))->isEnabled());
    fillLineRequired(f);
    // A revolving line validates its maximum amounts per line (page 6).
    clickOption(f.get<optiongroupqx>(schema::credit::lineColumn(QStringLiteral("cmaximosgc"))->control()), 2);

    s->pages()->setCurrentIndex(0);
    saveScreenshot(s, QStringLiteral("crfplineas_generales"));
    // The rest of the page, scrolled.
    auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("Page1"));
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(f.widget(QStringLiteral("TxtnInterMora")));
    saveScreenshot(s, QStringLiteral("crfplineas_generales_tasas"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    saveScreenshot(s, QStringLiteral("crfplineas_generales_cuotas"));
    press(s->grp(), MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("cprefijoli"), Value("CO12"));
    EXPECT_EQ(stored("ccrerevolu"), Value("S"));
    EXPECT_EQ(stored("cincreporc"), Value("O"));
    EXPECT_EQ(stored("cformapago"), Value("P"));
    EXPECT_EQ(stored("cmodcalcin"), Value("CN"));

    // Read back: the same values, the revolving line's Quevanto box and the caption.
    closeScreens();
    s = open("0001");
    ASSERT_NE(s, nullptr);
    s->grp()->vpbc_valorllave = {QStringLiteral("0000000016")};
    s->grp()->met_actbusqueda({QStringLiteral("0000000016")});
    const FieldForm& g = s->form();
    EXPECT_EQ(g.value(QStringLiteral("cprefijoli")), Value("CO12"));
    EXPECT_TRUE(g.get<checkboxqx>(QStringLiteral("ChkcCreRevolu"))->isChecked());
    EXPECT_TRUE(g.get<checkboxqx>(QStringLiteral("chkpuntos"))->isChecked());
    EXPECT_FALSE(g.widget(QStringLiteral("ChkQuevanto"))->isHidden());
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lbtnInterMora"))->text(),
              QStringLiteral("Puntos adicionales a la tasa actual para cálculo de mora:"));
    // The priority (the new line's 0, its spinner locked) and the box that mirrors it.
    EXPECT_EQ(g.get<QSpinBox>(QStringLiteral("SpnnPrioridad"))->value(), 0);
    EXPECT_EQ(g.get<QLineEdit>(QStringLiteral("TxtnPrioridad"))->text(), QStringLiteral("0"));
}

VELNOR_DB_TEST_SUITE(LinePage1ScreenTest);

}  // namespace
