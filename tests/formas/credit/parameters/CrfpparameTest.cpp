// The credit parameters screen crfpparame: opened from the menu as a new user would once
// its lists have rows (every page looked at), the open refusals, the page interlocks
// driven with the keyboard, the save rules in their order, the save's one transaction
// (refusals and a failed rewrite of crdisexced leave both tables; dfecalcint and NULL
// dates kept), the counters under two connections, and the rate update per client.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantsim.h"
#include "formas/credit/parameters/CreditParamSaveRules.h"
#include "formas/credit/parameters/CreditRateUpdate.h"
#include "formas/credit/parameters/crfpparame.h"
#include "schema/ServerCatalog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace {

using namespace credittest;
using namespace creditparam;
using G = MaintenanceGroup;

class CrfpparameTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0501001"), {1, 2, 3, 4, 5});
        globalsForUpdate().vpbdfechahoy = QDate(2024, 4, 10);
        seedLists();
    }
    void run(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << sql.toStdString(); }
    // What every list of the screen needs to open, and a valid row.
    void seedLists() {
        run("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('001', 'Diario', 'S'), ('002', 'Cierre', 'S')");
        run("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0001', 'Abono'), ('0002', 'Intereses')");
        for (const char* t : {"0001", "0009", "0010", "0012", "0017"})
            run("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('0001', ?)", {Value(t)});
        run("INSERT INTO crcodcusto (ccodcustod, cnomcustod) VALUES ('0001', 'Bóveda central')");
        run("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('0001', 'Depósito', '+'), ('0002', 'Retiro', '-')");
        run("INSERT INTO crcodgesti (ccodigoges, cdetagesti) VALUES ('0001', 'Cobro judicial')");
        run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0001', 'Ahorro a la vista')");
        run("INSERT INTO crtipaccge (ccodtipacc, cdescripci) VALUES ('0001', 'Trámite')");
        run("INSERT INTO crformaord (cformulfrx, cdescforma) VALUES ('ordcom01', 'Orden general')");
        run("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cmodcalcin, cfechaflex) VALUES"
            " ('0000000001', 'Excedentes', 'ST', 'N'), ('0000000002', 'Fiduciario', 'CN', 'N')");
        run("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-100-01-01', 'Intereses', 'S'),"
            " ('1-100-00-00', 'Título', 'N')");
        run("UPDATE crparametr SET dfechapltp = ?, creposolic = 'sol', crepoaprob = 'apr', creporapid = 'rap',"
            " cemiproduc = 'S', cmuesdeduc = 'N', nconsecope = 10, nconsecsol = 20, cglosalbru = 'B'",
            {Value(QDate(2024, 1, 1))});
        run("INSERT INTO crdisexced (ccodigolin, nenero, dfecalcint) VALUES ('0000000001', 5, ?)",
            {Value(QDate(2024, 2, 29))});
    }
    crfpparame* openDirect(const QString& client, std::optional<CreditParamSwitches> sw = {},
                           std::optional<Cursor> accrualAnswer = {}) {
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("Parámetros Globales");
        globalsForUpdate().vpbc_codiopcion = QStringLiteral("0501001").leftJustified(11, u' ');
        auto* s = new crfpparame;
        Installation in = Installation::current();
        in.clientCode = client;
        s->setInstallation(in);
        if (sw) s->setSwitches(*sw);
        if (accrualAnswer) s->setAccrualAnswer(accrualAnswer);
        s->setAttribute(Qt::WA_DeleteOnClose);
        if (!s->start()) {
            delete s;
            return nullptr;
        }
        activate(s);
        return s;
    }
    template <class T = QWidget>
    static T* child(QWidget* s, const QString& name) {
        T* w = s->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // A control of one page: two pages may use one name (OpgEstadoAct on pages 2 and 5).
    template <class T = QWidget>
    static T* onPage(crfpparame* s, int page, const QString& name) {
        T* w = s->pages()->widget(page)->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString() << " on page " << page + 1;
        return w;
    }
    // The user ticks or unticks a box with the space bar, as from the keyboard.
    static void space(QWidget* s, const char* name) {
        QWidget* w = child(s, name);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Space);
    }
    QString param(const char* column) { return conn().scalar(QString("SELECT %1 FROM crparametr").arg(column)).toString(); }
};

TEST_P(CrfpparameTest, OpensFromTheMenuAndSavesTypedValues) {
    auto* s = openFromMenu<crfpparame>("crfpparame");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Parámetros Globales");
    EXPECT_EQ(s->pages()->count(), 5);
    EXPECT_FALSE(child(s, "lbtDescripTip")->isVisible());
    const QStringList before = s->grp()->prp_campostabla;
    for (int i = 0; i < s->pages()->count(); ++i) {
        s->pages()->setCurrentIndex(i);
        saveScreenshot(s, QString("crfpparame_page%1").arg(i + 1));
    }
    // The stored gross code "B" shows ticked; the stored end date absent shows empty.
    EXPECT_TRUE(child<checkboxqx>(s, "chkcglosalbru")->isChecked());
    EXPECT_FALSE(child<txtfechas>(s, "txtFecFinInt")->date().isValid());
    EXPECT_TRUE(child<checkboxqx>(s, "chkcemiproduc")->isChecked());

    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(0);
    type(child(s, "TxtnTasaRefer"), "7.25");
    type(child(s, "TxtnNumFianza"), "2.5");
    s->pages()->setCurrentIndex(2);
    auto* comment = child<QPlainTextEdit>(s, "txtDescrip");
    comment->setFocus();
    QTest::keyClicks(comment, "linea uno");
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClicks(comment, "dos");
    space(s, "chkcNinguno");   // ticking "No emitir" clears the others
    EXPECT_FALSE(child<checkboxqx>(s, "chkcemiproduc")->isChecked());
    space(s, "chkcNinguno");   // unticking it ticks "Emitir productos"
    EXPECT_TRUE(child<checkboxqx>(s, "chkcemiproduc")->isChecked());
    s->pages()->setCurrentIndex(3);
    type(child(s, "txtnFebrero"), "12.5");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(s->grp()->prp_campostabla, before);   // the same list at every press
    EXPECT_EQ(conn().scalar("SELECT ntasarefer FROM crparametr").toDecimal(), Decimal::fromString(u"7.25"));
    EXPECT_EQ(conn().scalar("SELECT nnumfianza FROM crparametr").toInt(), 3);
    EXPECT_EQ(param("crdescripc"), "LINEA UNO DOS");
    EXPECT_EQ(param("cglosalbru"), "B");
    EXPECT_EQ(param("cemiproduc"), "S");
    EXPECT_EQ(param("cmodcalcin"), "CF");
    EXPECT_EQ(param("cpefrebaex"), "");
    EXPECT_EQ(param("caplasiban"), "N");
    EXPECT_EQ(param("cgenasicon"), "S");
    // The surplus row rewritten with the typed month, its calculation date kept and no end date.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM crdisexced").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT nfebrero FROM crdisexced").toDecimal(), Decimal::fromString(u"12.5"));
    EXPECT_EQ(conn().scalar("SELECT dfecalcint FROM crdisexced").toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(conn().scalar("SELECT dfecfinint FROM crdisexced").isNull());
}

// Each list that must have rows refuses the screen with its message; a failing
// statement (the '0009' list included) refuses with the server's error after our line.
TEST_P(CrfpparameTest, OpenRefusals) {
    struct Case {
        const char* change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"DELETE FROM cotipasien", "No hay tipos de asientos definidos. Favor revisar"},
        {"DELETE FROM crconcepto", "No hay tipos de conceptos definidos. Favor revisar"},
        {"DELETE FROM crcodcusto", "No hay entidades definidas para la custodia de garantías. Favor revisar"},
        {"DELETE FROM caaboxconc WHERE ccodtipabo = '0010'",
         "No hay conceptos definidos para créditos normales. Favor referirsea la siguiente opción: Núcleo de Cajas,"
         " Mantenimientos, Abonos porconcepto de crédito y verificar que los conceptos creados se en-cuentren con"
         " derechos desde esta opción"},
        {"DELETE FROM detipmovim WHERE coperadora = '-'", "No hay tipos de movimientos definidos. Favor revisar"},
        {"DELETE FROM crcodgesti", "No fue posible consultar la tabla de gestiones de cobro"},
        {"DELETE FROM decdeducci", "No fue posible consultar la tabla de los productos"},
        {"ALTER TABLE crformaord RENAME TO zz_crformaord",
         "Se produjo una inconsistencia al intentar cargar los formatos de ordenes de compra."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QString before = testdb::snapshot(conn());
        run(c.change);
        dialogs.clear();
        EXPECT_EQ(openDirect("009900"), nullptr);
        ASSERT_FALSE(dialogs.empty());
        EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromUtf8(c.message))) << dialogs.last().text.toStdString();
        if (QString(c.change).startsWith("ALTER")) run("ALTER TABLE zz_crformaord RENAME TO crformaord");
        run("DELETE FROM cotipasien");
        run("DELETE FROM crconcepto");
        for (const char* t : {"caaboxconc", "crcodcusto", "detipmovim", "crcodgesti", "decdeducci", "crtipaccge",
                              "crformaord", "crcodlinea", "cocatalogo", "crdisexced"})
            run(QString("DELETE FROM %1").arg(t));
        seedLists();
    }
    // The '0009' list's statement failing: the server's error, after our line.
    run("ALTER TABLE caaboxconc RENAME TO zz_caaboxconc");
    dialogs.clear();
    EXPECT_EQ(openDirect("009900"), nullptr);
    EXPECT_TRUE(dialogs.last().text.startsWith("No exiten conceptos para el tipo de abono normal"));
    run("ALTER TABLE zz_caaboxconc RENAME TO caaboxconc");
    // An empty crtipaccge is told and the screen opens.
    run("DELETE FROM crtipaccge");
    dialogs.clear();
    EXPECT_NE(openDirect("009900"), nullptr);
    EXPECT_TRUE(dialogs.texts().contains("No existen tipos de acciones"));
}

// The purchase-order preview: no format chosen says so; a chosen one is previewed
// with the sample row, the screen back afterwards (locked while browsing).
TEST_P(CrfpparameTest, PurchaseOrderPreview) {
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    auto* preview = child<QPushButton>(s, "cmdFormatoPrevio");
    EXPECT_FALSE(preview->isEnabled());
    press(s->grp(), G::Modify);
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_EQ(preview->text(), "");   // a picture, told by its tooltip
    EXPECT_EQ(preview->toolTip(), "Prevista del Formato de Ordenes de Compra");
    qobject_cast<QScrollArea*>(s->pages()->widget(0))->ensureWidgetVisible(preview);
    saveScreenshot(s, "crfpparame_page1_preview");
    dialogs.clear();
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Debe seleccionar un Formato de Orden de Compra para mostrarlo en la Prevista");
    EXPECT_EQ(dialogs.last().title, "Mostrar Prevista del Formato");
    auto* formats = child<cmbingrsql>(s, "cbocForOrdCom");
    formats->setFocus();
    QTest::keyClick(formats, Qt::Key_Down);
    ASSERT_EQ(s->view().value("cforordcom").toString(), "ordcom01");
    dialogs.clear();
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(dialogs.empty());   // the installation has no such layout: told, the screen back
}

// The accrual procedure: "S" in cprodujoin refuses with its message; an answer with no
// rows opens with the feature on; a failed call opens with it off and says so.
TEST_P(CrfpparameTest, AccrualAnswerAtStart) {
    CreditParamSwitches sw;
    sw.accrualProbe = true;
    sw.recDevPla = true;
    Cursor joining({"cprodujoin", "cmensajeus"});
    joining.appendNamed({{"cprodujoin", Value("S")}, {"cmensajeus", Value("Se está registrando el devengo")}});
    globalsForUpdate().vpbc_detaaplica = QStringLiteral("Parámetros Globales");
    auto* s = new crfpparame;
    s->setSwitches(sw);
    s->setAccrualAnswer(joining);
    dialogs.clear();
    EXPECT_FALSE(s->start());
    EXPECT_EQ(dialogs.last().text, "Se está registrando el devengo");
    delete s;

    s = new crfpparame;
    s->setSwitches(sw);
    s->setAccrualAnswer(Cursor({"cprodujoin", "cbloqupara"}));
    ASSERT_TRUE(s->start());
    EXPECT_EQ(s->switches().prp_cactdeveng, "S");
    EXPECT_TRUE(s->columnList().writes("cstapladev"));
    activate(s);
    s->pages()->setCurrentIndex(4);
    saveScreenshot(s, "crfpparame_page5_accrual");
    EXPECT_FALSE(onPage(s, 4, "OpgEstadoAct")->isVisible());
    EXPECT_TRUE(child(s, "Optcstapladev")->isVisible());
    delete s;

    s = new crfpparame;
    s->setSwitches(sw);
    s->setAccrualAnswer(std::nullopt);
    dialogs.clear();
    ASSERT_TRUE(s->start());
    EXPECT_EQ(s->switches().prp_cactdeveng, "N");
    EXPECT_FALSE(s->columnList().writes("cstapladev"));
    EXPECT_FALSE(dialogs.empty());
    activate(s);
    s->pages()->setCurrentIndex(4);
    EXPECT_FALSE(child(s, "Optcstapladev")->isVisible());
    EXPECT_TRUE(onPage(s, 4, "OpgEstadoAct")->isVisible());
    delete s;
}

// The controls of single installations: shown for their client only; a hidden one
// still writes back the value read.
TEST_P(CrfpparameTest, ClientControls) {
    struct Case {
        const char* client;
        QStringList shown, hidden;
    };
    const std::vector<Case> cases = {
        {"003100", {"Txtnconsecuac", "chkcblocresol"}, {"Txtsalsem", "txtcrcomentra", "chkEmitAtraso"}},
        {"023300", {"Txtsalsem", "Txtsalquin", "chkEmitAtraso", "txtfianzatope", "chkcfonlin"},
         {"Txtnconsecuac", "txtcrcomentra"}},
        {"033600", {"txtcrcomentra"}, {"txtfianzatope"}},
        {"010000", {"TxtnConsesole"}, {"chkcmodtelefo"}},
        {"009400", {"chkcmodtelefo"}, {"TxtnConsesole", "nmontalert"}},
        {"025700", {"nmontalert"}, {"chkcusaconsga"}},
        {"E01200", {"chkcusaconsga", "txtnconsegara"}, {"chkmorosi"}},
        {"000800", {"chkmorosi", "Txtndiasmoro"}, {"chkcdissobpla"}},
        {"044400", {"chkCfecvencGL", "cbmCcodilinGL"}, {"txtnsobcreglo"}},
        {"034700", {"nporcedisp"}, {"nporceneto"}},
    };
    run("UPDATE crparametr SET nmontalert = 12.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        auto* s = openDirect(c.client);
        ASSERT_TRUE(s);
        for (int i = 0; i < 5; ++i) {
            s->pages()->setCurrentIndex(i);
            for (const QString& n : c.shown)
                if (s->pages()->currentWidget()->isAncestorOf(child(s, n))) EXPECT_TRUE(child(s, n)->isVisible()) << n.toStdString();
            for (const QString& n : c.hidden)
                if (s->pages()->currentWidget()->isAncestorOf(child(s, n))) EXPECT_FALSE(child(s, n)->isVisible()) << n.toStdString();
        }
        if (QString(c.client) == "034700") {
            // The availability percentage outside 0 to 100 becomes 0 as the box is left.
            press(s->grp(), G::Modify);
            s->pages()->setCurrentIndex(3);
            type(child(s, "nporcedisp"), "150");
            EXPECT_EQ(s->view().value("nporcedisp").toDecimal(), Decimal());
            type(child(s, "nporcedisp"), "100");
            EXPECT_EQ(s->view().value("nporcedisp").toDecimal(), Decimal::fromString(u"100"));
        }
        if (QString(c.client) == "009400") {
            press(s->grp(), G::Modify);
            dialogs.answer(Dialogs::No);
            press(s->grp(), G::Save);
            EXPECT_EQ(conn().scalar("SELECT nmontalert FROM crparametr").toDecimal(), Decimal::fromString(u"12.5"));
        }
        delete s;
    }
}

// The interlocks as the user ticks boxes with the keyboard.
TEST_P(CrfpparameTest, PageInterlocks) {
    run("UPDATE crparametr SET cfechaflex = 'S', cgenerarpr = 'S', cgenerarid = 'S', ctipasienc = '001', ctipasienr = '002'");
    run("UPDATE crcodlinea SET cfechaflex = 'S' WHERE ccodigolin = '0000000002'");
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(0);
    space(s, "chkcusatpxlin");
    EXPECT_FALSE(child(s, "txtntasapiso")->isEnabled());
    EXPECT_FALSE(onPage(s, 0, "txtdfechapltp")->isEnabled());
    space(s, "chkcusarancrl");
    EXPECT_TRUE(child(s, "txtnmtorangmi")->isVisible());
    s->pages()->setCurrentIndex(1);
    space(s, "ChkModCalCN");
    EXPECT_FALSE(child(s, "ChkModCalCF")->isEnabled());
    EXPECT_FALSE(child(s, "ChkModCalCD")->isEnabled());
    space(s, "ChkcTasaRevis");
    EXPECT_FALSE(child(s, "ChkcIntereFlu")->isEnabled());
    EXPECT_TRUE(child(s, "TxtnPerioRevi")->isEnabled());
    // A negative period is refused at the box, which keeps the focus.
    dialogs.clear();
    type(child(s, "TxtnPerioRevi"), "-3");
    EXPECT_EQ(dialogs.last().text, "Valor no puede ser menor a cero");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    QApplication::processEvents();
    EXPECT_EQ(s->focusWidget(), child(s, "TxtnPerioRevi"));
    type(child(s, "TxtnPerioRevi"), "30");
    // The daily closing cannot be switched off while a line works with it.
    s->pages()->setCurrentIndex(4);
    auto* daily = onPage<optiongroupqx>(s, 4, "OpgEstadoAct");
    dialogs.clear();
    QTest::mouseClick(daily->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text,
              "Para desactivar el parámetro es necesario que no existan líneas de crédito trabajando con esta lógica");
    EXPECT_EQ(s->view().value("cfechaflex").toString(), "S");
    // With no such line it goes off and takes the two daily switches with it.
    run("UPDATE crcodlinea SET cfechaflex = 'N'");
    QTest::mouseClick(daily->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(s->view().value("cfechaflex").toString(), "N");
    EXPECT_EQ(s->view().value("cgenerarpr").toString(), "N");
    // A row shown with the daily closing off keeps it locked.
    press(s->grp(), G::Cancel);
    run("UPDATE crparametr SET cfechaflex = 'N'");
    delete s;
    s = openDirect("009900");
    press(s->grp(), G::Modify);
    EXPECT_FALSE(onPage(s, 4, "OpgEstadoAct")->isEnabled());
    delete s;
}

// Page 1's projection for refinancings warns, while page 4's interest to date is ticked,
// each time it is ticked or left ticked; both stay ticked and are saved.
TEST_P(CrfpparameTest, RefinancingProjectionWarnsOfInterestToDate) {
    CreditParamSwitches sw;
    sw.prp_interfech = true;
    auto* s = openDirect("009900", sw);
    ASSERT_TRUE(s);
    const QString warning = QString::fromUtf8(
        "Debe verificar el parámetro \"Considera los intereses en el cálculo de disponible\" en la pestaña Disponible,"
        " Capacidad de pago y otros.\rYa que al habilitar esta opción, quedan vigentes los intereses de las planillas al"
        " momento de refundir.");
    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(0);
    dialogs.clear();
    space(s, "ChkcPlaTraRef");   // ticked with the interest to date off: nothing to say
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    space(s, "ChkcPlaTraRef");   // off again
    s->pages()->setCurrentIndex(3);
    space(s, "chk_cconcreddi");
    s->pages()->setCurrentIndex(0);
    dialogs.clear();
    space(s, "ChkcPlaTraRef");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, warning);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    QTest::keyClick(child(s, "ChkcPlaTraRef"), Qt::Key_Tab);   // left ticked: told again
    EXPECT_EQ(dialogs.count(), 2);
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(param("cplatraref"), "S");
    EXPECT_EQ(param("cconcreddi"), "S");
}

// Page 5 with the accrual feature: negative days are told and kept without their sign.
TEST_P(CrfpparameTest, NegativeArrearsDaysLoseTheirSign) {
    CreditParamSwitches sw;
    sw.accrualProbe = true;
    sw.recDevPla = true;
    auto* s = openDirect("009900", sw, Cursor({"cprodujoin", "cbloqupara"}));
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(4);
    space(s, "chkRegInte");
    space(s, "Chkcnomoradia");
    auto* days = child<txtdetalle>(s, "Txtndiasnodev");
    ASSERT_TRUE(days->isEnabled());
    dialogs.clear();
    type(days, "-5");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("No es permitido el ingreso de días negativos."));
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(days->value(), Decimal::fromString(u"5"));
    dialogs.clear();
    type(days, "7");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(days->value(), Decimal::fromString(u"7"));
}

// Modify looks the VAT account up again: a description changed in the chart since the
// row was shown is the one the box shows.
TEST_P(CrfpparameTest, ModifyRefreshesTheVatAccount) {
    run("UPDATE crparametr SET cindimpiva = 'S', ccuentaiva = '1-100-01-01'");
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    auto* description = onPage<txttexcarc>(s, 4, "TxtcDetCuenIVA");
    EXPECT_EQ(description->text(), "Intereses");
    run("UPDATE cocatalogo SET cdescripci = 'IVA por pagar' WHERE ccuentacon = '1-100-01-01'");
    press(s->grp(), G::Modify);
    EXPECT_EQ(description->text(), "IVA por pagar");
    EXPECT_FALSE(description->isEnabled());
}

// The month and date boxes take the focus with their whole text selected, so what the
// user types replaces it.
TEST_P(CrfpparameTest, MonthAndDateBoxesSelectAllOnEntry) {
    run("UPDATE crdisexced SET dfecfinint = ?", {Value(QDate(2024, 12, 31))});
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(3);
    for (const char* name : {"txtnEnero", "txtnDiciembre", "txtFecFinInt"}) {
        SCOPED_TRACE(name);
        auto* box = child<QLineEdit>(s, name);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->selectedText(), box->text());
    }
    // Typing over the selection replaces the month.
    auto* january = child<txtdetalle>(s, "txtnEnero");
    january->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    keys(january, "8");
    QTest::keyClick(january, Qt::Key_Tab);
    EXPECT_EQ(january->value(), Decimal::fromString(u"8"));
}

// Percentages carry their sign after the box; the arrears-on-balance box of E018 has its
// caption apart, with a tooltip of its own; the long captions break where the screen
// breaks them.
TEST_P(CrfpparameTest, PercentSignsCaptionsAndTooltips) {
    auto* s = openDirect("E01800");
    ASSERT_TRUE(s);
    for (const char* name : {"nporsalbru", "nporsalnet", "txtnEnero", "txtnDiciembre"}) {
        SCOPED_TRACE(name);
        auto* unit = s->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("_unidad"));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QStringLiteral("%"));
    }
    EXPECT_EQ(child<txtdetalle>(s, "txtnEnero")->decimals(), 4);
    auto* arrears = child<QCheckBox>(s, "cmorasaldo");
    EXPECT_TRUE(arrears->text().isEmpty());
    EXPECT_EQ(arrears->toolTip(), QStringLiteral("Mora se calcula sobre el saldo actual del crédito"));
    auto* caption = s->findChild<QLabel*>(QStringLiteral("lbtcmorasaldo"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Mora calculada sobre saldo actual del préstamo."));
    EXPECT_EQ(caption->toolTip(),
              QStringLiteral("Se ignora el saldo de la planilla pendiente y se realiza el cálculo sobre el saldo del prestamo"));
    auto* interest = s->findChild<QLabel*>(QStringLiteral("lbtcInterxCob"));
    ASSERT_NE(interest, nullptr);
    EXPECT_EQ(interest->text(), QStringLiteral("Intereses ganados no\npercibidos"));
    delete s;
}

// The save rules in their order, each with its text and title.
TEST(CreditParamSaveRulesTest, RefusalsInOrder) {
    CreditParamSwitches sw;
    sw.prp_fonlin = "S";
    sw.accrualProbe = true;
    sw.prp_cactdeveng = "S";
    const CreditParamColumnList list =
        CreditParamColumnList::build(Installation::fixed("023300"), sw);   // 0233 for rule 2
    const CreditParamColumnList web = CreditParamColumnList::build(Installation::fixed("044400"), sw);
    View ok{{"dfechapltp", Value(QDate(2024, 1, 1))}, {"dfecinifon", Value(QDate(2024, 1, 1))},
            {"creposolic", Value("s")},              {"crepoaprob", Value("a")},
            {"creporapid", Value("r")},              {"nmtorangmi", Value(Decimal())},
            {"nmtorangma", Value(Decimal())}};
    struct Case {
        int step;
        View changes;
        const char* text;
        bool captionTitle;
        bool webClient = false;
    };
    const std::vector<Case> cases = {
        {1, {{"dfechapltp", Value()}}, "La fecha de vigencia de la tasa de piso por línea de crédito no es correcta. Por favor verifique.", true},
        {2, {{"dfecinifon", Value()}}, "La fecha de inicio del fondo solidario por línea de crédito no es correcta. Por favor verifique.", true},
        {6, {{"creposolic", Value(" ")}}, "Debe incluir el reporte para imprimir las solicitudes de crédito", true},
        {7, {{"crepoaprob", Value("")}}, "Debe incluir el reporte para imprimir las aprobación de crédito", true},
        {8, {{"creporapid", Value("")}}, "Debe incluir el reporte para imprimir los créditos rápidos", true},
        {9, {{"nmtorangmi", Value(Decimal::fromString(u"100"))}, {"nmtorangma", Value(Decimal::fromString(u"50"))}},
         "El rango inicial no puede ser mayor al rando final", false},
        {10, {{"cfecvencgl", Value("S")}, {"ccodilingl", Value("0000000001")}},
         "Debe de digitar la fecha de vencimiento de los parámetros de excedentes desde la web.", false, true},
        {11, {{"cfecvencgl", Value("S")}, {"dfechvengl", Value(QDate(2024, 5, 1))}},
         "Debe de seleccionar una línea de crédito para los excedentes desde la web.", false, true},
        {12, {{"cfechaflex", Value("S")}}, "El tipo de Asiento de Cierre Diario no esta seleccionado", false},
        {13, {{"cfechaflex", Value("S")}, {"ctipasienc", Value("001")}},
         "El tipo de Asiento de Reversión Intereses no esta seleccionado", false},
        {14, {{"cfechaflex", Value("S")}, {"ctipasienc", Value("001")}, {"ctipasienr", Value("002")}, {"cregistrad", Value("S")}},
         "Valores Predeterminados: Registrar intereses devengados. No puede estar marcada", false},
        {15, {{"cfechaflex", Value("S")}, {"ctipasienc", Value("001")}, {"ctipasienr", Value("002")}, {"ndiaintnoc", Value(1)}},
         "Generales: Días autorizados para el cobro de intereses ganados no percibidos. Debe de estar en Cero", false},
        {16, {{"cregistrad", Value("S")}, {"dfecinidev", Value(QDate(1900, 1, 1))}},
         "Debe ingresar la fecha de inicio para el cálculo del devengo.", false},
        {17, {{"cregistrad", Value("S")}, {"dfecinidev", Value(QDate(2024, 1, 1))}},
         "El tipo de asiento para la reversión de intereses devengados no esta seleccionado.", false},
        {18, {{"cregistrad", Value("S")}, {"dfecinidev", Value(QDate(2024, 1, 1))}, {"ctipdevrev", Value("002")}},
         "El tipo de asiento de registro de intereses devengados no esta seleccionado.", false},
        {19, {{"ccuentinte", Value("1-100-00-00")}}, "Cuenta contable no existe", false},
    };
    auto posting = [](const QString& a) { return a == "1-100-01-01"; };
    for (const Case& c : cases) {
        View v = ok;
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it) v.insert(it.key(), it.value());
        const CreditParamColumnList& l = c.webClient ? web : list;
        Refusal r = firstRules(v, l, "Parámetros Globales");
        if (!r) r = laterRules(v, l, "Parámetros Globales", posting);
        EXPECT_EQ(r.step, c.step) << c.text;
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.title, c.captionTitle ? QString("Parámetros Globales") : QString("Mensaje del Sistema")) << c.step;
    }
    // Equal range ends and a posting account pass; rule 2 asks only client 0233.
    View v = ok;
    v.insert("nmtorangmi", Value(Decimal::fromString(u"50")));
    v.insert("nmtorangma", Value(Decimal::fromString(u"50")));
    v.insert("ccuentinte", Value("1-100-01-01"));
    EXPECT_FALSE(laterRules(v, list, "t", posting));
    v.remove("dfecinifon");
    EXPECT_FALSE(firstRules(v, web, "t"));
}

// A refused save and a failed rewrite of crdisexced leave both tables as they were.
TEST_P(CrfpparameTest, RefusedOrFailedSaveChangesNothing) {
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    const QString before = testdb::snapshot(conn());
    press(s->grp(), G::Modify);
    s->pages()->setCurrentIndex(3);
    type(child(s, "txtnMarzo"), "9");
    s->pages()->setCurrentIndex(2);
    type(child(s, "txtcreposolic"), "");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe incluir el reporte para imprimir las solicitudes de crédito")
        << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(dialogs.last().title, "Parámetros Globales");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // A typed account that is no posting account refuses, its box takes the focus.
    type(child(s, "txtcreposolic"), "sol");
    s->pages()->setCurrentIndex(1);
    type(child(s, "TxtcCuentInte"), "1-100-00-00");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Cuenta contable no existe");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    type(child(s, "TxtcCuentInte"), "1-100-01-01");
    // The rewrite of crdisexced fails: the whole save rolls back with its message.
    run("CREATE TABLE zz_keep (x INTEGER)");
    const QString kept = testdb::snapshot(conn());
    run("ALTER TABLE crdisexced RENAME TO zz_crdisexced");
    dialogs.clear();
    press(s->grp(), G::Save);
    run("ALTER TABLE zz_crdisexced RENAME TO crdisexced");
    EXPECT_TRUE(dialogs.texts().join("|").contains("Se produjo una inconsistencia al intentar almacenar la distribución"))
        << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), kept);
}

// Two workstations on PostgreSQL: a counter drawn while the screen is open is not
// rewound; a counter the user changed and another drew meanwhile refuses the save.
TEST_P(CrfpparameTest, CountersAcrossConnections) {
    if (!isPg()) GTEST_SKIP() << "two connections on PostgreSQL";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    auto* s = openDirect("009900");
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    ASSERT_TRUE(other->exec("UPDATE crparametr SET nconsecope = nconsecope + 1"));
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(conn().scalar("SELECT nconsecope FROM crparametr").toInt(), 11);
    press(s->grp(), G::Modify);
    type(child(s, "TxtnConsecSol"), "500");
    ASSERT_TRUE(other->exec("UPDATE crparametr SET nconsecsol = nconsecsol + 1"));
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_TRUE(dialogs.texts().join("|").contains("nconsecsol")) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(conn().scalar("SELECT nconsecsol FROM crparametr").toInt(), 21);
}

// The rate update per client: 0094 by its two answers, 0233 with and without the
// procedure, others never; a failed update is reported.
TEST_P(CrfpparameTest, RateUpdatePerClient) {
    run("INSERT INTO crtipotasa (ccodigolin, ccoditaint, ntasarefer) VALUES ('0000000002', '0001', 1), ('0000000001', '0002', 2)");
    auto rates = [this] { return conn().scalar("SELECT SUM(ntasarefer) FROM crtipotasa").toDecimal(); };
    const Decimal rate = Decimal::fromString(u"6.5");
    EXPECT_FALSE(updateRates(conn(), Installation::fixed("009900"), rate, true).updated);
    EXPECT_FALSE(updateRates(conn(), Installation::fixed("009400"), rate, false).updated);
    EXPECT_EQ(rates(), Decimal::fromString(u"3"));
    EXPECT_TRUE(updateRates(conn(), Installation::fixed("009400"), rate, true).updated);
    EXPECT_EQ(rates(), Decimal::fromString(u"13"));
    EXPECT_TRUE(updateRates(conn(), Installation::fixed("023300"), Decimal::fromString(u"1"), false).updated);
    EXPECT_EQ(rates(), Decimal::fromString(u"2"));
    // With the procedure: its refusal is shown and the screen changes nothing.
    ServerCatalog::instance().addProcedure(kRateProcedure, [](const ServerCall& call) {
        if (call.out) {
            call.out->reset({"inconsisten", "mensaje"});
            call.out->appendNamed({{"inconsisten", Value(1)}, {"mensaje", Value("Líneas sin actualizar")}});
        }
        return true;
    });
    const RateUpdateOutcome out = updateRates(conn(), Installation::fixed("023300", {}, {kRateProcedure}), rate, false);
    ServerCatalog::instance().remove(kRateProcedure);
    EXPECT_FALSE(out.updated);
    EXPECT_EQ(out.message, "Líneas sin actualizar");
    EXPECT_EQ(rates(), Decimal::fromString(u"2"));
    // A failed update is told with our line first.
    run("ALTER TABLE crtipotasa RENAME TO zz_crtipotasa");
    const RateUpdateOutcome failed = updateRates(conn(), Installation::fixed("009400"), rate, true);
    run("ALTER TABLE zz_crtipotasa RENAME TO crtipotasa");
    EXPECT_FALSE(failed.updated);
    EXPECT_TRUE(failed.message.startsWith("No fue posible actualizar la tasa de referencia"));
    EXPECT_EQ(rates(), Decimal::fromString(u"2"));
}

// Client 0094: both answers yes carry the rate after the save; a no does not.
TEST_P(CrfpparameTest, Client0094Questions) {
    run("INSERT INTO crtipotasa (ccodigolin, ccoditaint, ntasarefer) VALUES ('0000000002', '0001', 1)");
    auto* s = openDirect("009400");
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    type(child(s, "TxtnTasaRefer"), "8");
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    press(s->grp(), G::Save);
    ASSERT_GE(dialogs.count(), 2);
    EXPECT_EQ(dialogs.shown()[0].message.title, "Tasa Básica Pasiva");
    EXPECT_EQ(dialogs.shown()[0].message.defaultButton, int(Dialogs::No));
    EXPECT_EQ(dialogs.shown()[1].message.title, "PRECAUCIÓN");
    EXPECT_EQ(conn().scalar("SELECT ntasarefer FROM crtipotasa").toDecimal(), Decimal::fromString(u"1"));
    press(s->grp(), G::Modify);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    press(s->grp(), G::Save);
    EXPECT_EQ(conn().scalar("SELECT ntasarefer FROM crtipotasa").toDecimal(), Decimal::fromString(u"8"));
}

VELNOR_DB_TEST_SUITE(CrfpparameTest);

}  // namespace
