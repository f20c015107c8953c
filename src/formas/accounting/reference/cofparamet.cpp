// The accounting parameters screen: the frame of its controls, the tips and the start-up.
// The five pages are built in cofparamet_pages.cpp; the row, the save values and the
// stage locks are in cofparamet_row.cpp; the checks, look-ups and the base-salary log in
// cofparamet_checks.cpp.
#include "cofparamet.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantsim.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("CoParametr");
const QString kYes = QStringLiteral("S");
const QString kErrorTitle = QStringLiteral("ERROR:");

// The month lists: public while the screen is open.
const char* const kMonthLists[] = {"vpbm_cmescierre", "vpbm_cmesconact", "vpbm_cmespresup"};

// A tip area text that is fixed rather than looked up by key.
class FixedTip : public QObject {
public:
    // The filter is a child of the control it watches, so Qt deletes it along with that control
    // and nobody has to hold the pointer.
    FixedTip(QWidget* control, QLabel* area, QString text) : QObject(control), m_area(area), m_text(std::move(text)) {}
    // Answers false so that the control still handles the event itself. Only Enter is acted on, so
    // a tip stays in the area after the pointer leaves, until another one replaces it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter && m_area) m_area->setText(m_text);
        return false;
    }

private:
    // Goes null by itself if the label is deleted before the control, which can happen while the
    // form's children are torn down; the test in eventFilter relies on it.
    QPointer<QLabel> m_area;
    QString m_text;
};

void fixedTip(QWidget* control, QLabel* area, const QString& text) {
    control->setMouseTracking(true);
    control->installEventFilter(new FixedTip(control, area, text));
}

// Hands the widget back with its own type, so creation, naming and assignment fit in one
// expression. installTips() finds controls by such names.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// The order matters: installTips() looks controls up by object name, so it has to run after the
// pages have been built and named.
cofparamet::cofparamet(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofparamet"));
    buildControls();
    buildBindings();
    installTips();
}

// ---------------------------------------------------------------------------- controls

void cofparamet::buildControls() {
    pgfparametros = named(new QTabWidget(this), "pgfparametros");
    pgfparametros->addTab(buildGeneralPage(), QStringLiteral("Generales"));
    pgfparametros->addTab(buildFiscalPage(), QStringLiteral("Fiscales"));
    pgfparametros->addTab(buildSignaturesPage(), QStringLiteral("Firmas"));
    pgfparametros->addTab(buildOnlinePage(), QStringLiteral("Transacciones en Línea"));
    // Kept in a member because applyVisibility() takes this page out again for installations other
    // than client 0104.
    pagEstimacion = buildEstimationPage();
    pgfparametros->addTab(pagEstimacion, QStringLiteral("Estimación Contable"));
    // Choosing the fiscal page puts the focus on the first year.
    connect(pgfparametros, &QTabWidget::tabBarClicked, this, [this](int index) {
        // The page is recognised by its caption, so a new tab text must be changed here too. The
        // signal comes from clicks on the tab bar, not from a page change made in code, and a
        // click beside the tabs gives index -1, whose empty text matches nothing.
        if (pgfparametros->tabText(index) == QLatin1String("Fiscales")) setFocusTo(spnciniperiod);
    });

    lbttips = named(new lbtetiquet(QStringLiteral("Tips:"), this), "lbttips");
    lbtmensaje = named(new QLabel(this), "lbtmensaje");
    lbtmensaje->setWordWrap(true);
    lbtmensaje->setFrameShape(QFrame::StyledPanel);
    lbtmensaje->setMinimumHeight(lbtmensaje->fontMetrics().height() * 2 + 8);
    lbtmensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_grp = new cmgmantsim(this);
    m_grp->setCallbacks(this);

    auto* tips = new QHBoxLayout;
    tips->addWidget(lbttips, 0, Qt::AlignTop);
    tips->addWidget(lbtmensaje, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(pgfparametros, 1);
    layout->addLayout(tips);
    layout->addWidget(m_grp, 0, Qt::AlignRight);

    // The pages are built by now, so the boxes and m_accounts exist; wiring them earlier would use
    // pointers not yet set.
    txtcmascaraco->setValid([this] { return validMascaraContable(); });
    txtcmascaramo->setValid([this] { return validMascaraMonto(); });
    txtcmascarapo->setValid([this] { return validMascaraPorcentaje(); });
    txtnSalMiniLU->setValid([this] { return validSalarioNoDeducible(); });
    for (auto& f : m_accounts) {
        // The handlers keep this raw pointer. m_accounts holds the fields through smart pointers,
        // so the address stays good if the container grows, but a field must not be removed while
        // its box can still call back.
        AccountField* field = f.get();
        field->box->setValid([this, field] { return checkAccount(*field); });
        connect(field->search, &QPushButton::clicked, this, [this, field] { searchAccount(*field); });
    }
    connect(chkgastosdif, &checkboxqx::userChanged, this, [this] { deferredChanged(); });
    connect(chkcusaconpar, &checkboxqx::userChanged, this, [this] { parallelChanged(); });
    connect(cmbcrangopyga, &cmbingrsql::userChanged, this, [this] {
        // The list is given the range code alone, while the description comes from the cdescripci
        // column of the same cursor, so the CurRangos query must keep selecting it.
        txtdescrango->setValue(cmbcrangopyga->columnValue(QStringLiteral("cdescripci")).toString());
    });
}

// ---------------------------------------------------------------------------- tips

void cofparamet::installTips() {
    // A name with no matching control is skipped without notice, so a misspelt one shows up only
    // as a missing tip.
    auto key = [this](const char* name, const char* tipKey) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) installTip(w, lbtmensaje, QString::fromLatin1(tipKey));
    };
    auto text = [this](const char* name, const QString& tip) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) fixedTip(w, lbtmensaje, tip);
    };
    key("lbttips", "cofparamet001");
    key("lbtcontable", "cofparamet003");
    key("lbtporcentaje", "cofparamet004");
    key("lbtmoneda", "cofparamet005");
    key("lbtdfechpreli", "cofparamet005");
    for (const char* n : {"chkcmodctacon", "chkcusaconpar", "lbtcnomdbparl", "chkcimportasi"}) key(n, "cofparamet006");
    key("lbtcmonelocal", "cofparamet008");
    key("lbtcmonerefer", "cofparamet008");
    key("chkcactivafec", "cofparamet009");
    key("lbtciniperiod", "cofparamet011");
    key("lbtcfinperiod", "cofparamet012");
    key("lbtcmescierre", "cofparamet013");
    key("lbtcrangopyga", "cofparamet014");
    for (const char* n : {"lbtccuentauti", "lbtcctagasest", "lbtcctaestima", "lbtnporceesti", "lbtporcentajeesti"})
        key(n, "cofparamet015");
    key("lbtccuentapyg", "cofparamet016");
    key("lbtcmesconact", "cofparamet017");
    key("lbtcmespresup", "cofparamet017");
    key("fraPeriodo", "cofparamet018");
    key("fraCuentas", "cofparamet018");
    key("fraFirmas", "cofparamet019");
    for (int i = 1; i <= 4; ++i) {
        // The temporary byte array lives until the call ends, which is enough because key()
        // converts the name at once; the pointer must not be stored. With i = 1 the pair covers
        // lbtnombre1 and lbtcargo1.
        key(QStringLiteral("lbtnombre%1").arg(i).toLatin1().constData(), "cofparamet019");
        key(QStringLiteral("lbtcargo%1").arg(i).toLatin1().constData(), "cofparamet020");
    }
    text("lbtcctaresliq", QStringLiteral("Cuenta dereserva de liquidez mantenida en libros, es utilizada para el "
                                         "cálculo de la reserva de liquidez."));
    text("lbtcctaincobr", QStringLiteral("Cuenta de reserva para incobrables"));
    text("lbtcctadisexc", QStringLiteral("Cuenta contable para cambio de excedente a distribuir del Patrimonio a un "
                                         "Pasivo. Es utilizada en el proceso de cierre fiscal."));
    text("fraFiscales", QStringLiteral("Parámetros nueva Reforma Fiscal"));
    for (const char* n : {"lbtnSalBaseRF", "lbtsalariono", "lbtdeducible"})
        text(n, QStringLiteral("Salario base para cálculo del impuesto sobre la renta."));
}

// ---------------------------------------------------------------------------- start-up

bool cofparamet::load() {
    // Each of the three public names gets the same list, taken from the items of the closing-month
    // box, so that box has to be filled before load() runs.
    QStringList months;
    for (int i = 0; i < cmbcmescierre->count(); ++i) months << cmbcmescierre->itemText(i);
    for (const char* name : kMonthLists) declarePublic(QString::fromLatin1(name), months);
    if (!loadLists()) return false;
    // readSwitches() combines this flag with its own tests, so it has to be set first.
    prp_isrdifcam = fnc_existecampotabla(kTable, QStringLiteral("cIsrDifCam")) == kYes;
    return true;
}

// Reads all five lists into session cursors before binding any combo box. The first failure, or
// the lack of a connection, shows that list's own message and returns false, so the boxes are not
// bound to a partly read set.
bool cofparamet::loadLists() {
    struct ListRead {
        const char* cursor;
        const char* sql;
        const char* failure;
    };
    // CurMonedas and CurMoneRefer run the same query into separate cursors, so the local and the
    // reference currency box each have a row source of their own.
    const ListRead reads[] = {
        {"CurTipoAsiento", "SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'N' ORDER BY ctipasient",
         "No se pudo consultar la tabla de tipos de asientos"},
        {"CurMonedas", "SELECT cdescmoned, ccodmoneda FROM comoneda ORDER BY cdescmoned",
         "No se pudo consultar la tabla de tipos de monedas"},
        {"CurMoneRefer", "SELECT cdescmoned, ccodmoneda FROM comoneda ORDER BY cdescmoned",
         "No se pudo consultar la tabla de tipos de monedas"},
        {"CurRangos",
         "SELECT ctiporango, cdescripci FROM corangos WHERE SUBSTR(ctiporango, 1, 1) = 'U' ORDER BY ctiporango",
         "No se pudo consultar la tabla de rangos contables"},
        {"CurTipoAResumen",
         "SELECT cdesasien, ctipasient FROM cotipasien WHERE cresumeasi = 'S' ORDER BY ctipasient",
         "No se pudo consultar la tabla de tipos de asientos de resumen"},
    };
    Connection* c = dbOrNull();
    for (const ListRead& r : reads) {
        Cursor& cur = session().cursor(QString::fromLatin1(r.cursor));
        if (!c || !c->exec(QString::fromLatin1(r.sql), {}, &cur)) {
            Dialogs::current().message(QString::fromUtf8(r.failure), kErrorTitle, Dialogs::Icon::Stop);
            return false;
        }
    }
    const QStringList typeColumns{QStringLiteral("cdesasien"), QStringLiteral("ctipasient")};
    const QStringList currencyColumns{QStringLiteral("cdescmoned"), QStringLiteral("ccodmoneda")};
    cmbctipasient->setRowSource(session().cursor(QStringLiteral("CurTipoAsiento")), typeColumns,
                                QStringLiteral("ctipasient"));
    cmbctipasietr->setRowSource(session().cursor(QStringLiteral("CurTipoAsiento")), typeColumns,
                                QStringLiteral("ctipasient"));
    cmbcmonelocal->setRowSource(session().cursor(QStringLiteral("CurMonedas")), currencyColumns,
                                QStringLiteral("ccodmoneda"));
    cmbcmonerefer->setRowSource(session().cursor(QStringLiteral("CurMoneRefer")), currencyColumns,
                                QStringLiteral("ccodmoneda"));
    cmbcrangopyga->setRowSource(session().cursor(QStringLiteral("CurRangos")), {QStringLiteral("ctiporango")},
                                QStringLiteral("ctiporango"));
    cmbctipresumen->setRowSource(session().cursor(QStringLiteral("CurTipoAResumen")), typeColumns,
                                 QStringLiteral("ctipasient"));
    return true;
}

// The switches that decide the column set, from the database's catalogue, the company's
// area code and the installation's client.
void cofparamet::readSwitches() {
    // Turns the S answer on a column's existence into a bool. Columns tested here may be absent
    // from a database, so test them before reading them.
    auto exists = [](const char* table, const char* column) {
        return fnc_existecampotabla(QString::fromLatin1(table), QString::fromLatin1(column)) == kYes;
    };
    m_areaCode = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("ccodareate")).toString().trimmed();
    const bool costaRica = m_areaCode == QLatin1String("506");

    prp_lctadisexc = fnc_eselcliente(QStringLiteral("E039")) && exists("coparametr", "cctadisexc");
    prp_cincferres = exists("coparametr", "cincferres") ? kYes : QStringLiteral("N");
    prp_caltercuen = exists("coparametr", "caltercuen") ? kYes : QStringLiteral("N");
    // Needs both the column and Costa Rica: with nSalBaseRF present but area code 505 the value is
    // N.
    prp_creformafi = exists("coparametr", "nSalBaseRF") && costaRica ? kYes : QStringLiteral("N");

    // The non-deductible salary: (a) the usury-law salary feature is present and net
    // salaries are loaded by hand; (b) client 0143 with the special payment capacity on.
    const bool salMiniLU = exists("coparametr", "nSalMiniLU");
    // The order of the tests counts: && stops at the first false one, so ccleyusura is read only
    // after its column is known to exist. Reading it first could query a missing column.
    const bool usuryLaw = exists("asparamete", "ccleyusura") && salMiniLU && exists("asbitacsal", "cidasociad")
                          && costaRica && fnc_existeusp(QStringLiteral("USP_Gen_ActualizacionSalariosAsociados")) == kYes
                          && fun_traevalor(QStringLiteral("asparamete"), {}, QStringLiteral("ccleyusura"))
                                     .toString()
                                     .trimmed() == kYes;
    prp_nsalanodeduc = usuryLaw ? kYes : QStringLiteral("N");
    const bool specialCapacity =
        !usuryLaw && fnc_eselcliente(QStringLiteral("0143")) && salMiniLU && exists("asparamete", "ccapacespe")
        && fun_traevalor(QStringLiteral("asparamete"), {}, QStringLiteral("ccapacespe")).toString().trimmed() == kYes;
    // Either case shows the field, but only case (a) sets prp_nsalanodeduc to S. With the special
    // capacity alone, that property is N and this flag is true.
    m_hasSalMiniLU = usuryLaw || specialCapacity;

    m_hasResLiqMul = exists("coparametr", "cresliqmul");
    m_hasNoFechSup = exists("coparametr", "cnofechsup");
    m_showIsrDifCam = prp_isrdifcam && exists("copadifisr", "cctaisrgas")
                      && fnc_existeusp(QStringLiteral("Usp_Gen_Conta_GetAsiISRDifCam_Filter")) == kYes && costaRica;
}

// The entry types numbered automatically, each once, by description.
void cofparamet::loadDeferredTypes() {
    // A failed read or a missing connection empties this cursor, so the list ends up blank instead
    // of keeping rows of an earlier read. No message is shown.
    Cursor& types = session().cursor(QStringLiteral("curtipasigas"));
    Connection* c = dbOrNull();
    if (!c || !c->exec(QStringLiteral("SELECT DISTINCT cdesasien, ctipasient FROM cotipasien WHERE cmanconsec = 'S'"
                                      " ORDER BY cdesasien, ctipasient"),
                       {}, &types))
        types.clear();
    cmbctipasigas->setRowSource(types, {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")},
                                QStringLiteral("ctipasient"));
}

bool cofparamet::init() {
    readClosings();
    applyVisibility();
    // Takes down the base salary as the screen opens, and only where its box is in use.
    if (prp_creformafi == kYes) prp_salariobaseactual = txtnSalBaseRF->value();
    return true;
}

// Whether a closing snapshot exists: once one does, the period kind is fixed.
void cofparamet::readClosings() {
    Cursor first;
    Connection* c = dbOrNull();
    // One row is enough to answer the question, hence LIMIT 1. If the read fails, lcierres is
    // false, the message is shown and init() carries on.
    if (!c || !c->exec(QStringLiteral("SELECT dfechacata FROM cocatahist ORDER BY dfechacata LIMIT 1"), {}, &first)) {
        lcierres = false;
        Dialogs::current().message(QStringLiteral("No fue posible consultar los cierres contables."), windowTitle(),
                                   Dialogs::Icon::Stop);
        return;
    }
    lcierres = !first.isEmpty();
}

void cofparamet::applyVisibility() {
    const bool client0104 = fnc_eselcliente(QStringLiteral("0104"));
    if (!client0104) {
        // removeTab() takes the page out of the tabs without deleting it, so pagEstimacion and its
        // controls stay valid. On a second call indexOf() gives -1 and nothing is removed.
        const int index = pgfparametros->indexOf(pagEstimacion);
        if (index >= 0) pgfparametros->removeTab(index);
    }

    // Client 0444 gets chkcincfonres in place of chkcincsabres and chkcincdomres; the two sides
    // are not offered together.
    const bool client0444 = fnc_eselcliente(QStringLiteral("0444"));
    chkcincfonres->setVisible(client0444);
    chkcincsabres->setVisible(!client0444);
    chkcincdomres->setVisible(!client0444);
    chkcimportasi->setVisible(fnc_eselcliente(QStringLiteral("0035")));
    chkcincferres->setVisible(prp_cincferres == kYes);
    chkcaltercuen->setVisible(prp_caltercuen == kYes);
    chkcIsrDifCam->setVisible(m_showIsrDifCam);
    chkcresliqmul->setVisible(m_hasResLiqMul);
    chkcnofechsup->setVisible(m_hasNoFechSup);

    // The field is used directly, so one named cctadisexc must have been registered when the pages
    // were built, even where it ends up hidden.
    AccountField* surplus = account(QStringLiteral("cctadisexc"));
    for (QWidget* w : std::initializer_list<QWidget*>{surplus->caption, surplus->box, surplus->search,
                                                      surplus->description})
        w->setVisible(prp_lctadisexc);

    const bool baseSalary = prp_creformafi == kYes;
    lbtnSalBaseRF->setVisible(baseSalary);
    txtnSalBaseRF->setVisible(baseSalary);
    const bool client0362 = fnc_eselcliente(QStringLiteral("0362"));
    // Client 0362 gets this caption and loses the lbtdeducible label below; whether the caption
    // itself is seen depends on m_hasSalMiniLU.
    if (client0362) lbtsalariono->setText(QStringLiteral("Salario líquido mínimo según política de crédito:"));
    lbtsalariono->setVisible(m_hasSalMiniLU);
    lbtdeducible->setVisible(m_hasSalMiniLU && !client0362);
    txtnSalMiniLU->setVisible(m_hasSalMiniLU);
    // The frame follows its contents and is hidden only when neither salary is in use, so no empty
    // frame is left.
    fraFiscales->setVisible(baseSalary || m_hasSalMiniLU);

    const bool client0462 = fnc_eselcliente(QStringLiteral("0462"));
    const bool integration = client0362 || client0462;
    // Client 0362 has precedence: if both tests hold, the caption built with the page stays. With
    // 0462 alone the text changes, and with neither the three controls are hidden.
    if (client0462 && !client0362)
        lbtintegracion->setText(QStringLiteral("Asiento para integración en línea de sistemas"));
    for (QWidget* w : std::initializer_list<QWidget*>{lbtintegracion, lbtctipasietr, cmbctipasietr})
        w->setVisible(integration);
}
