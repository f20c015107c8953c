// The credit parameters screen: start-up, the maintenance callbacks, the page interlocks
// and the save. Pages: crfpparame_pages.cpp; lookup lists: crfpparame_lists.cpp.
#include "crfpparame.h"

#include "CreditParamSaveRules.h"
#include "CreditRateUpdate.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantsim.h"
#include "clases/print/PreviewLayout.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"
#include "services/Probes.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QRadioButton>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace creditparam;

namespace {

// Flags travel as the texts "S" and "N". isOn compares for equality with "S", so an empty, null or
// unexpected value counts as off, and setOn writes one of these two texts.
const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
const QString kSysTitle = QStringLiteral("Mensaje del sistema");

// The accrual controls of page 5 and the daily-closing ones they replace.
const QStringList kAccrualColumns{QStringLiteral("cregistrad"), QStringLiteral("ctipdeveng"),
                                  QStringLiteral("dfecinidev"), QStringLiteral("cstapladev"),
                                  QStringLiteral("cnomoradia"), QStringLiteral("ndiasnodev"),
                                  QStringLiteral("ctipdevrev"), QStringLiteral("crecdevpla")};
// dpercierrd is hidden along with these in applyVisibility but stays out of the list, since it has
// its own rule in applyLocks, where it is locked in every case.
const QStringList kDailyColumns{QStringLiteral("cfechaflex"), QStringLiteral("ctipasienc"),
                                QStringLiteral("ctipasienr"), QStringLiteral("cgenerarpr"),
                                QStringLiteral("cgenerarid"), QStringLiteral("ndiascambi")};
// These depend on cindimpiva, which is deliberately not among them: applyLocks switches the three
// by that box, and a box that locked itself could never be ticked again.
const QStringList kVatColumns{QStringLiteral("nbaseimp"), QStringLiteral("nimpiva"), QStringLiteral("ccuentaiva")};
// The headings of those blocks, which go with them.
const QStringList kDailyHeadings{QStringLiteral("lbtdevengado"), QStringLiteral("lbtcierrediario"),
                                 QStringLiteral("lbtconcepdev"), QStringLiteral("lbtinteresdia")};
const QStringList kVatHeadings{QStringLiteral("lbtiva"), QStringLiteral("lbtusaiva")};

}  // namespace

// Only builds and wires the screen; the parameters are read later by load and init. The order
// matters: buildPages must come first because dressControls and connectEvents find their widgets
// by column, lbtDescripTip must exist before the tips are attached to it, and m_grp before the tab
// order is chained to its modify button.
crfpparame::crfpparame(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("crfpparame"));
    useSharedSession();
    m_installation = Installation::current();
    buildPages();
    lbtDescripTip = new QLabel(this);
    lbtDescripTip->setObjectName(QStringLiteral("lbtDescripTip"));
    lbtDescripTip->hide();
    m_grp = new cmgmantsim(this);
    m_grp->setObjectName(QStringLiteral("Cmgmantsim1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Pageframe1, 1);
    layout->addWidget(m_grp, 0, Qt::AlignRight);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::Modify));
    dressControls();
    connectEvents();
    resize(1180, 720);
}

// Finds a widget by its database column, first on the pages and then in the surplus panel, and
// gives nullptr when neither has it. Callers lean on that: qobject_cast passes a null through, so
// a column without a control is simply skipped.
QWidget* crfpparame::control(const QString& column) const {
    for (FieldPanel* p : m_form.panels())
        if (const Field* f = p->fieldOfColumn(column)) return p->widget(f->name);
    if (const Field* f = m_surplus->fieldOfColumn(column)) return m_surplus->widget(f->name);
    return nullptr;
}

// The locked description box beside an account box.
QWidget* crfpparame::descriptionBox(const QString& column) const {
    // Looks through the pages only, not the surplus panel. The result is null both for a column
    // without a field and for a field whose description box is not found, so callers test it
    // before use.
    FieldPanel* p = m_form.panelOfColumn(column);
    const Field* f = p ? p->fieldOfColumn(column) : nullptr;
    return f ? p->container()->findChild<QWidget*>(f->descriptionName) : nullptr;
}

bool crfpparame::isOn(const QString& column) const { return m_form.value(column).toString() == kYes; }
void crfpparame::setOn(const QString& column, bool on) { m_form.setValue(column, Value(on ? kYes : kNo)); }

// A column that no page holds is ignored, which lets applyLocks name columns without asking first.
// The surplus panel is not reached from here; its fields are switched together through
// setAllEnabled.
void crfpparame::enable(const QString& column, bool on) {
    if (FieldPanel* p = m_form.panelOfColumn(column)) p->setFieldEnabled(p->fieldOfColumn(column)->name, on);
}

void crfpparame::show(const QString& column, bool on) {
    if (FieldPanel* p = m_form.panelOfColumn(column)) p->setShown(p->fieldOfColumn(column)->name, on);
}

// Tips, tooltips beyond a control and its label, the preview button's picture and the
// widths of the two-column lists.
void crfpparame::dressControls() {
    // Pages and frames carry the background's tip; the captions of page 1 their own keys.
    for (int i = 0; i < Pageframe1->count(); ++i)
        if (auto* area = qobject_cast<QScrollArea*>(Pageframe1->widget(i)))
            installTip(area->widget(), lbtDescripTip, QStringLiteral("00000"));
    for (FieldPanel* p : m_form.panels())
        for (auto* l : p->container()->findChildren<lbtetiquet*>())
            if (l->objectName().startsWith(QLatin1String("lbt")) && p->widget(l->objectName()))
                l->setTip(lbtDescripTip, QStringLiteral("00000"));
    static const std::pair<const char*, const char*> page1Tips[] = {
        {"TxtnConsecOpe", "crfpparame004"}, {"TxtnConsecSol", "crfpparame008"}, {"TxtnConsesole", "crfpparame009"},
        {"TxtnNumFianza", "crfpparame011"}, {"TxtnDias_Mora", "crfpparame012"}, {"TxtnTasaRefer", "crfpparame013"},
        {"txtntasapiso", "crfpparame015"},  {"txtdfechapltp", "crfpparame016"}, {"ndiaintnoc", "crfpparame017"},
        {"TxtnDiasRefun", "crfpparame020"}, {"CbocCodConcep", "crfpparame029"}, {"CbocTipAsIGNP", "crfpparame0010"},
        {"CmbProdDesem", "crfplineas033"},
    };
    // The panels are taken by position, so the first must stay page 1 and the second the one
    // holding lbttransac. Reordering them in buildPages would leave these tips unattached without
    // an error.
    FieldPanel* page1 = m_form.panels().at(0);
    for (const auto& [name, key] : page1Tips)
        if (lbtetiquet* l = page1->label(QString::fromLatin1(name))) l->setTip(lbtDescripTip, QString::fromLatin1(key));
    if (auto* l = qobject_cast<lbtetiquet*>(m_form.panels().at(1)->widget(QStringLiteral("lbttransac"))))
        l->setTip(lbtDescripTip, QStringLiteral("crfplineas033"));
    // The account rows with a tooltip show it on the description box and the search button too.
    for (const QString& c : accountColumns()) {
        FieldPanel* p = m_form.panelOfColumn(c);
        const Field* f = p ? p->fieldOfColumn(c) : nullptr;
        // A row without a tooltip is skipped, so its description box and search button are left as
        // they were instead of being given an empty text.
        if (!f || f->tip.isEmpty()) continue;
        if (QWidget* d = descriptionBox(c)) d->setToolTip(f->tip);
        if (auto* b = p->container()->findChild<QWidget*>(f->buttonName)) b->setToolTip(f->tip);
    }
    // The options that explain themselves.
    auto optionTips = [this](const char* column, const QStringList& tips) {
        // Options are numbered from 1 while the list starts at 0, hence i + 1: for cstapladev,
        // "Tránsito" goes to option 1 and "Ambas" to option 3. A missing option is passed over.
        if (auto* g = qobject_cast<optiongroupqx*>(control(QString::fromLatin1(column))))
            for (int i = 0; i < tips.size(); ++i)
                if (QRadioButton* b = g->option(i + 1)) b->setToolTip(tips.at(i));
    };
    optionTips("cstapladev", {QStringLiteral("Tránsito"), QStringLiteral("Pendiente"), QStringLiteral("Ambas")});
    optionTips("cgenerarpr",
               {QStringLiteral("De marcar \"S\" generará el cálculo de intereses diario con el registro contable respectivo"
                               " (Base Devengado)"),
                QStringLiteral("De marcar \"N\"  NO realizará ningun efecto contable (Base Efectivo)")});
    optionTips("cgenerarid",
               {QStringLiteral("De marcar \"S\"  la cuota se mantendrá, el interés se incrementará diario y la"
                               " amortizaciíon se ajustará a él"),
                QStringLiteral("De marcar \"N\" los intereses quedarán proyectados en la cuota de forma completa")});
    if (auto* preview = findChild<QPushButton*>(QStringLiteral("cmdFormatoPrevio"))) {
        // The second argument is the fallback: where the desktop has no icon theme with that name,
        // the style's own picture is used and the button does not stay blank.
        preview->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                          style()->standardIcon(QStyle::SP_FileDialogContentsView)));
        preview->setToolTip(QStringLiteral("Prevista del Formato de Ordenes de Compra"));
    }
    // Two-column lists: description and code at fixed widths.
    for (const char* c : {"ccodtipacc", "codgesarre"})
        if (auto* b = qobject_cast<cmbingrsql*>(control(QString::fromLatin1(c)))) b->setColumnWidths({200, 100});
    for (const char* c : {"ctipasienc", "ctipasienr", "ctipdeveng", "ctipdevrev"})
        if (auto* b = qobject_cast<cmbingrsql*>(control(QString::fromLatin1(c)))) b->setColumnWidths({200, 50});
}

// ---------------------------------------------------------------------------- start-up

bool crfpparame::load() {
    // Must run before init, which starts from the switches kept in m_list. The switches decide the
    // column list, and the list decides which counters are guarded, so these steps cannot change
    // places.
    declarePublic(QStringLiteral("vpbc_activalida"), false);
    declarePublic(QStringLiteral("vpbc_deducante"), QString());
    // Switches given beforehand in m_given replace the probing entirely. Otherwise a column counts
    // as present only when the probe answers exactly "S"; another answer leaves it out.
    const CreditParamSwitches sw =
        m_given ? *m_given
                : CreditParamSwitches::probe(m_installation, [](const QString& t, const QString& c) {
                      return fnc_activocampotabla(t, c) == QLatin1String("S");
                  });
    m_list = CreditParamColumnList::build(m_installation, sw);
    m_guard.setColumns(counterColumns(m_list));
    return loadLists();
}

bool crfpparame::init() {
    // A working copy. The accrual answer changes this copy only, so the column list has to be
    // built again from it below; without that, visibility, locks and the saved assignments would
    // still follow the switches as load found them.
    CreditParamSwitches sw = m_list.switches();
    // The days to change the payment day belong to the lines when they carry the accrual.
    show(QStringLiteral("ndiascambi"), sw.prp_comitdeven != kYes);
    if (sw.accrualProbe) {
        std::optional<Cursor> answer;
        // m_answerGiven is separate from m_givenAnswer because an empty answer is meaningful too:
        // it stands for a failed call, and must not make the screen go to the server.
        if (m_answerGiven) {
            answer = m_givenAnswer;
        } else {
            Cursor out;
            if (ServerCatalog::instance().call(db(), kAccrualProcedure, {}, &out)) answer = out;
        }
        bool refused = false;
        const QString text = sw.takeAccrualAnswer(answer ? &*answer : nullptr, &refused);
        // The two failures differ. A refusal read from the answer stops the start-up with its
        // text, before anything is shown. A call that gave no answer is only reported: the list is
        // rebuilt and the screen opens without the accrual block.
        if (refused) {
            Dialogs::current().message(text, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
            return false;
        }
        if (!answer)
            Dialogs::current().message(
                QStringLiteral("No fue posible consultar los parámetros del devengo de intereses.\n") + sqlErrorMessage(db()),
                QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        m_list = CreditParamColumnList::build(m_installation, sw);
    }
    // Visibility comes after the final column list, since it reads both the list and its switches.
    // Locking comes last, so the screen opens with the stored values shown and nothing editable
    // until met_actuobjsmod.
    applyVisibility();
    cargar_concepto_intereses();
    cargar_conceptos();
    met_actuobjssql();
    met_desactvobjs();
    return true;
}

// Works in layers where a later call overrides an earlier one: first the columns read, then the
// client codes, then the accrual block. A box can be shown by the first layer and hidden by the
// second, as ndiasmoros is on an installation whose code is not 0008. Moving a block changes the
// result.
void crfpparame::applyVisibility() {
    const CreditParamSwitches& sw = m_list.switches();
    const Installation& in = m_installation;
    // A control belongs to the columns the installation reads.
    for (const schema::credit::ParamColumn& c : schema::credit::paramColumns())
        if (c.page > 0) show(c.def.name, m_list.has(c.def.name));
    // Client controls over columns every installation has.
    const std::pair<const char*, QStringList> clients[] = {
        {"nconsesole", {"0100"}}, {"cmorasaldo", {"E018"}}, {"cmoracuota", {"0044"}}, {"cmuestmoro", {"0008"}},
        {"ndiasmoros", {"0008"}}, {"ccalrefund", {"0190"}}, {"cmodsalnet", {"0035"}}, {"cmodtelefo", {"0035", "0094"}},
        {"cblocresol", {"0031"}}, {"cdissobpla", {"0010"}}, {"cusaconsga", {"E012"}}, {"nconsegara", {"E012"}},
        {"nmontalert", {"0272", "0257"}}, {"nconsecuac", {"0031"}}, {"nsalminsem", {"0233"}},
        {"nsalminqui", {"0233"}}, {"cleyencomp", {"0226"}}, {"nporceneto", {"0035"}},
        {"nporsalbru", {"0035"}}, {"nporsalnet", {"0035"}}, {"nporcedisp", {"0347"}}, {"cpefrebaex", {"0320"}},
    };
    for (const auto& [column, codes] : clients) show(QString::fromLatin1(column), in.isClient(codes));
    show(QStringLiteral("cnouplatra"), false);   // never shown; keeps its mark
    m_form.setShown(QStringLiteral("lbtlineaesp"), in.isClient({"0035"}));
    m_form.setShown(QStringLiteral("lbtmora2"), in.isClient({"E018", "0044"}));
    m_form.setShown(QStringLiteral("lbtsalario"), in.isClient({"0233"}));
    m_form.setShown(QStringLiteral("lbtexcweb"), in.isClient({"0444"}));
    // Page 5: the accrual block replaces the daily closing once the feature answered; a
    // failed call keeps it hidden (nothing of it would be saved).
    const bool accrual = sw.prp_cactdeveng == kYes;
    for (const QString& c : kAccrualColumns) {
        // These two keep what the column loop above decided. They therefore appear whenever the
        // installation reads them, even while the rest of the accrual block is hidden.
        if (c == QLatin1String("cregistrad") || c == QLatin1String("ctipdeveng")) continue;
        show(c, accrual && m_list.has(c));
    }
    if (accrual) {
        for (const QString& c : kDailyColumns) show(c, false);
        show(QStringLiteral("dpercierrd"), false);
        for (const QString& h : kDailyHeadings) m_form.setShown(h, false);
        // Trimmed because a fixed-width text column may come back padded with blanks, and "506 "
        // would not equal "506".
        const QString area = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("ccodareate")).toString().trimmed();
        if (area == QLatin1String("506")) {
            show(QStringLiteral("cindimpiva"), false);
            for (const QString& c : kVatColumns) show(c, false);
            for (const QString& h : kVatHeadings) m_form.setShown(h, false);
        }
        // Narrows what the accrual loop has just shown: these two also need the arrears switch to
        // be "N". With the column in the list and the switch at "S", the loop shows the box and
        // this line hides it again, so it has to come later.
        show(QStringLiteral("ndiasnodev"), sw.arrearsDaysSwitch == kNo && m_list.has(QStringLiteral("ndiasnodev")));
        show(QStringLiteral("cnomoradia"), sw.arrearsDaysSwitch == kNo && m_list.has(QStringLiteral("cnomoradia")));
    }
}

// ---------------------------------------------------------------------------- callbacks

void crfpparame::met_ejeciniciar() {
    m_grp->prp_nombretabla = QStringLiteral("CrParametr");
    m_grp->prp_descritabla = QStringLiteral("Parámetros Globales");
    m_grp->prp_campostabla = m_list.columns();
    // No filter is needed, because crparametr holds a single row.
    m_grp->vpbc_filtrdatos = {};
}

// The list is handed over again because init may have replaced m_list after the accrual answer,
// and the group would otherwise keep the earlier columns.
void crfpparame::met_inibarmante() { m_grp->prp_campostabla = m_list.columns(); }

void crfpparame::met_actuobjssql() {
    FillScope fill;
    const Cursor& row = m_grp->row();
    const ReadResult r = readRow(row, m_list);
    // The whole view is kept, not only what has a box. view() starts from it, so a column without
    // a control goes into the rules and the save with the value that was read.
    m_read = r.view;
    for (auto it = r.view.cbegin(); it != r.view.cend(); ++it) m_form.setValue(it.key(), it.value());
    if (r.productClash)
        Dialogs::current().message(
            QStringLiteral("Se ha encontrado una inconsistencia en los datos de la tabla crparametr los campos cemiproduc y"
                           " cmuesdeduc no pueden tener valores positivos ambos"),
            kSysTitle, Dialogs::Icon::Stop);
    const bool ranges = isOn(QStringLiteral("cusarancrl"));
    show(QStringLiteral("nmtorangmi"), ranges);
    show(QStringLiteral("nmtorangma"), ranges);
    // The VAT account is looked up only while cindimpiva is on. The true argument keeps the
    // look-ups silent: opening the screen must not raise a message for an account the user has not
    // touched.
    for (const QString& c : accountColumns())
        if (c != QLatin1String("ccuentaiva") || isOn(QStringLiteral("cindimpiva"))) met_buscadetcta(c, true);
    showSurplus();
    // Once shown with the daily closing off, it cannot be switched on from here.
    m_dailyLocked = !isOn(QStringLiteral("cfechaflex"));
}

void crfpparame::showSurplus() {
    Cursor rows;
    // A result of 0 means the query failed, not that it found no rows. The failure is reported and
    // the cursor emptied, so readSurplus works on no rows and the rest of the screen still opens.
    if (sqlqry(QStringLiteral("SELECT * FROM crdisexced"), {}, &rows) == 0) {
        Dialogs::current().message(
            QStringLiteral("Se produjo una inconsistencia en la recuperación de la distribución de porcentajes mensuales"
                           " para disponible de crédito sobre excedenes.\n")
                + sqlErrorMessage(db()),
            kSysTitle, Dialogs::Icon::Information);
        rows.clear();
    }
    m_storedSurplus = readSurplus(rows);
    const Surplus& s = m_storedSurplus;
    // The charge list depends on the credit line, so it is loaded for the stored line before the
    // charge code is set further down. In the other order the code would be set against the list
    // of another line.
    reloadCharges(s.line, false);
    m_surplus->setValue(QStringLiteral("ccodigolin"), s.line.isEmpty() ? Value() : Value(s.line));
    // Index and column go by position in surplusMonths(), and surplus() reads the boxes back
    // through the same list, so months[0] is its first column in both directions.
    for (int i = 0; i < 12; ++i) m_surplus->setValue(schema::credit::surplusMonths().at(i), Value(s.months[i]));
    // An absent end date shows empty and stays absent unless the user types one.
    m_surplus->setValue(QStringLiteral("dfecfinint"), s.endDate.isValid() ? Value(s.endDate) : Value());
    m_surplus->setValue(QStringLiteral("ccodigocar"), s.charge.isEmpty() ? Value() : Value(s.charge));
    m_surplus->setValue(QStringLiteral("ctipasient"), s.entryType.isEmpty() ? Value() : Value(s.entryType));
}

// Lays the boxes over the row as read and leaves m_read untouched. Keys are put in lower case so
// that a bound column replaces its read value instead of standing beside it under another
// spelling.
View crfpparame::view() const {
    View v = m_read;
    for (const QString& column : m_form.boundColumns()) {
        // A number box as typed: the whole-number columns are rounded by the record's rules.
        if (auto* box = qobject_cast<txtdetalle*>(control(column)))
            v.insert(column.toLower(), Value(box->value()));
        else
            v.insert(column.toLower(), m_form.value(column));
    }
    return v;
}

Surplus crfpparame::surplus() const {
    Surplus s;
    s.line = m_surplus->value(QStringLiteral("ccodigolin")).toString();
    for (int i = 0; i < 12; ++i) s.months[i] = m_surplus->value(schema::credit::surplusMonths().at(i)).toDecimal();
    s.endDate = m_surplus->value(QStringLiteral("dfecfinint")).toDate();
    s.charge = m_surplus->value(QStringLiteral("ccodigocar")).toString();
    s.entryType = m_surplus->value(QStringLiteral("ctipasient")).toString();
    // This date has no box. It is carried over from the row read, because met_procpossalv deletes
    // that row and inserts a new one, and the date would be lost with it.
    s.calcDate = m_storedSurplus.calcDate;
    return s;
}

// Clearing m_editing does more than record the state: it also silences the reminder in eventFilter
// and makes interestMode lock its three boxes.
void crfpparame::met_desactvobjs() {
    m_editing = false;
    m_form.setAllEnabled(false);
    m_surplus->setAllEnabled(false);
}

// Unlocks everything first and lets applyLocks take back what depends on other boxes, so that call
// must stay last. m_editing has to be set before it, because interestMode reads it and would
// otherwise lock all three modes.
void crfpparame::met_actuobjsmod() {
    m_editing = true;
    m_form.setAllEnabled(true);
    m_surplus->setAllEnabled(true);
    m_guard.remember(m_grp->row(), [this](const QString& c) { return m_form.value(c); });
    m_countersRead.clear();
    // Taken from the row, not from the boxes: met_procpresalv compares these with the database, so
    // they must be the stored numbers as they were before the user typed. Keys are in lower case,
    // as the later look-up expects.
    for (const QString& c : m_guard.columns()) m_countersRead.insert(c.toLower(), m_grp->row().value(c));
    // The VAT account's description is looked up again while the tax is on.
    if (isOn(QStringLiteral("cindimpiva"))) met_buscadetcta(QStringLiteral("ccuentaiva"), true);
    applyLocks();
}

// The dependent locks of the five pages, from the boxes as they stand.
void crfpparame::applyLocks() {
    // Works out each lock afresh from the current values and keeps no memory of earlier calls, so
    // it can run after any change. A new dependency belongs here as well as in the list of boxes
    // connected to it in connectEvents.
    FillScope fill;
    const CreditParamSwitches& sw = m_list.switches();
    enable(QStringLiteral("ndiasmoros"), isOn(QStringLiteral("cmuestmoro")));
    // The opposite way round from most locks here: ticking cusatpxlin closes the general ntasapiso
    // and dfechapltp, and unticking it opens them.
    const bool floorByLine = isOn(QStringLiteral("cusatpxlin"));
    enable(QStringLiteral("ntasapiso"), !floorByLine);
    enable(QStringLiteral("dfechapltp"), !floorByLine);
    enable(QStringLiteral("ncuotaenco"), isOn(QStringLiteral("cencocuota")));
    enable(QStringLiteral("dfecinifon"), isOn(QStringLiteral("cusafonlin")));
    enable(QStringLiteral("ccondlabor"), isOn(QStringLiteral("capliconlb")));
    const bool ranges = isOn(QStringLiteral("cusarancrl"));
    for (const char* c : {"nmtorangmi", "nmtorangma"}) {
        show(QString::fromLatin1(c), ranges);
        enable(QString::fromLatin1(c), ranges);
    }
    interestMode();
    enable(QStringLiteral("cnouplatra"), isOn(QStringLiteral("cplatraref")));
    enable(QStringLiteral("ccodilingl"), isOn(QStringLiteral("cfecvencgl")));
    enable(QStringLiteral("dfechvengl"), isOn(QStringLiteral("cfecvencgl")));
    enable(QStringLiteral("ndiascamli"), isOn(QStringLiteral("ccamliauto")));
    // Page 5.
    enable(QStringLiteral("dpercierrd"), false);
    // Needs both conditions. m_dailyLocked is set when the row is shown, not when the box changes:
    // a row read with cfechaflex at "N" locks this group for the whole edit, while one read with
    // "S" lets the user untick it and tick it again before saving.
    enable(QStringLiteral("ctipasienc"), isOn(QStringLiteral("cgenerarpr")) && !m_dailyLocked);
    // This loop only locks. When the daily closing is not locked, the four boxes keep the state
    // that setAllEnabled gave them.
    for (const char* c : {"cfechaflex", "ctipasienr", "cgenerarpr", "cgenerarid"})
        if (m_dailyLocked) enable(QString::fromLatin1(c), false);
    const bool vat = isOn(QStringLiteral("cindimpiva"));
    for (const QString& c : kVatColumns) enable(c, vat);
    const bool registered = isOn(QStringLiteral("cregistrad"));
    for (const char* c : {"ctipdeveng", "dfecinidev", "cnomoradia", "ctipdevrev", "crecdevpla"})
        enable(QString::fromLatin1(c), registered);
    enable(QStringLiteral("cstapladev"), registered && sw.prp_cbloqupara != kYes);
    // The days need cregistrad and cnomoradia together. With cregistrad off, cnomoradia is locked
    // but may still be ticked, so testing it alone would leave the days open.
    enable(QStringLiteral("ndiasnodev"), registered && isOn(QStringLiteral("cnomoradia")));
    // Comes last so that the description boxes stay locked whatever was enabled above;
    // met_buscadetcta fills them from the account.
    for (const QString& c : accountColumns())
        if (QWidget* d = descriptionBox(c)) d->setEnabled(false);
}

// A ticked interest mode locks the other two.
void crfpparame::interestMode() {
    // With none ticked all three are open; with modo_cn ticked only modo_cn stays open, so the
    // user can untick it and choose again. Should the stored row have several ticked, the last in
    // this order is the one left open.
    const QStringList modes{QStringLiteral("modo_cf"), QStringLiteral("modo_cn"), QStringLiteral("modo_cd")};
    QString ticked;
    for (const QString& m : modes)
        if (isOn(m)) ticked = m;
    for (const QString& m : modes) enable(m, m_editing && (ticked.isEmpty() || ticked == m));
}

void crfpparame::productChoice(const QString& clicked) {
    FillScope fill;
    const QString emits = QStringLiteral("prod_emite"), shows = QStringLiteral("prod_muestra"),
                  none = QStringLiteral("prod_ninguno");
    // Exactly one of the three stays ticked: ticking one clears the others; unticking
    // "Emitir productos" ticks "Muestra Productos", unticking either other ticks
    // "Emitir productos".
    const bool on = isOn(clicked);
    // The clicked box already holds its new state here. Unticking prod_emite gives prod_muestra,
    // unticking prod_muestra gives prod_emite, and ticking prod_ninguno gives itself. All three
    // are then rewritten, so the clicked box may be cleared and another set.
    const QString ticked = on ? clicked : clicked == emits ? shows : emits;
    for (const QString& c : {emits, shows, none}) setOn(c, c == ticked);
}

void crfpparame::dailyClosingChanged() {
    // Ticking needs no question, only fresh locks. Unticking goes on to ask the database whether a
    // credit line still uses the daily closing.
    if (isOn(QStringLiteral("cfechaflex"))) return applyLocks();
    Cursor r;
    const int result = sqlqry(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE cfechaflex = 'S'"), {}, &r);
    FillScope fill;
    // If the count cannot be read, the box is ticked again before the error is shown: without an
    // answer the parameter must not be turned off. The locks need no refresh, because the box is
    // back where it was.
    if (result == 0) {
        setOn(QStringLiteral("cfechaflex"), true);
        prc_menerrorsql();
        return;
    }
    if (r.value(0, 0).toInt() > 0) {
        setOn(QStringLiteral("cfechaflex"), true);
        Dialogs::current().message(QStringLiteral("Para desactivar el parámetro es necesario que no existan líneas de crédito"
                                                  " trabajando con esta lógica"),
                                   windowTitle(), Dialogs::Icon::None);
        return;
    }
    // Both options depend on the daily closing, so they are switched off with it. This happens
    // only after the count came back as zero; applyLocks then closes ctipasienc, which follows
    // cgenerarpr.
    setOn(QStringLiteral("cgenerarpr"), false);
    setOn(QStringLiteral("cgenerarid"), false);
    applyLocks();
}

void crfpparame::connectEvents() {
    // Connects by the kind of control found. A column with no control, or of another kind, gets no
    // connection and no warning, so a misspelt name here shows up only as a box that does nothing.
    auto onUser = [this](const QString& column, std::function<void()> f) {
        QWidget* w = control(column);
        if (auto* c = qobject_cast<checkboxqx*>(w)) connect(c, &checkboxqx::userChanged, this, f);
        else if (auto* o = qobject_cast<optiongroupqx*>(w)) connect(o, &optiongroupqx::userChanged, this, f);
        else if (auto* b = qobject_cast<cmbingrsql*>(w)) connect(b, &cmbingrsql::userChanged, this, f);
    };
    // Returns the handler for a box that governs a number of days: unticking sets the days to 0,
    // so a locked box does not keep an old number that would still be saved. The two names are
    // captured as pointers and used long after this call, so they must be string literals.
    auto zeroWhenOff = [this](const char* box, const char* days) {
        return [this, box, days] {
            if (!isOn(QString::fromLatin1(box))) {
                FillScope fill;
                m_form.setValue(QString::fromLatin1(days), Value(Decimal()));
            }
            applyLocks();
        };
    };
    for (const char* c : {"cusatpxlin", "cencocuota", "cusafonlin", "capliconlb", "cusarancrl", "cgenerarpr",
                          "cindimpiva", "cregistrad", "modo_cf", "modo_cn", "modo_cd"})
        onUser(QString::fromLatin1(c), [this] { applyLocks(); });
    onUser(QStringLiteral("cmuestmoro"), zeroWhenOff("cmuestmoro", "ndiasmoros"));
    onUser(QStringLiteral("ccamliauto"), zeroWhenOff("ccamliauto", "ndiascamli"));
    onUser(QStringLiteral("cnomoradia"), zeroWhenOff("cnomoradia", "ndiasnodev"));
    onUser(QStringLiteral("crecdevpla"), zeroWhenOff("crecdevpla", "ndiasnodev"));
    onUser(QStringLiteral("cfecvencgl"), [this] {
        if (!isOn(QStringLiteral("cfecvencgl"))) {
            FillScope fill;
            m_form.setValue(QStringLiteral("ccodilingl"), Value());
        }
        applyLocks();
    });
    // cnouplatra is never visible, so the user could not clear it by hand; it has to go off
    // together with cplatraref. The reminder comes after the locks and decides for itself whether
    // it applies.
    onUser(QStringLiteral("cplatraref"), [this] {
        if (!isOn(QStringLiteral("cplatraref"))) {
            FillScope fill;
            setOn(QStringLiteral("cnouplatra"), false);
        }
        applyLocks();
        warnInterestToDate();
    });
    // Leaving the box ticked warns again, as a change does.
    if (QWidget* box = control(QStringLiteral("cplatraref"))) box->installEventFilter(this);
    // ctasarevis and cintereflu exclude each other: ticking the first clears and locks the second.
    // The revision period is open only while ctasarevis is on and returns to 0 when it goes off.
    onUser(QStringLiteral("ctasarevis"), [this] {
        FillScope fill;
        const bool on = isOn(QStringLiteral("ctasarevis"));
        if (on) setOn(QStringLiteral("cintereflu"), false);
        else m_form.setValue(QStringLiteral("nperiorevi"), Value(Decimal()));
        enable(QStringLiteral("cintereflu"), !on);
        enable(QStringLiteral("nperiorevi"), on);
    });
    onUser(QStringLiteral("ccrerevolu"), [this] {
        FillScope fill;
        const bool on = isOn(QStringLiteral("ccrerevolu"));
        if (on) setOn(QStringLiteral("ccuotacrec"), false);
        enable(QStringLiteral("ccuotacrec"), !on);
    });
    for (const char* c : {"prod_emite", "prod_muestra", "prod_ninguno"})
        onUser(QString::fromLatin1(c), [this, c] { productChoice(QString::fromLatin1(c)); });
    onUser(QStringLiteral("cfechaflex"), [this] { dailyClosingChanged(); });
    connect(m_surplus->get<cmbingrsql>(QStringLiteral("cboLineas")), &cmbingrsql::userChanged, this, [this] {
        reloadCharges(m_surplus->value(QStringLiteral("ccodigolin")).toString(), true);
    });
    // The two availability percentages: a value outside 0 to 100 becomes 0, silently.
    for (const char* c : {"nporceneto", "nporcedisp"})
        if (auto* box = qobject_cast<txtdetalle*>(control(QString::fromLatin1(c))))
            box->setValid([box] {
                // Both limits are allowed: 0 and 100 stay, 100.01 becomes 0. Returning true lets
                // the user leave the box in either case.
                const Decimal v = box->value();
                if (v < Decimal() || v > Decimal::fromString(u"100")) box->setValue(Decimal());
                return true;
            });
    // Negative days are refused by their sign only: the number stays, without it.
    if (auto* days = qobject_cast<txtdetalle*>(control(QStringLiteral("ndiasnodev")))) {
        // The range admits negative numbers on purpose, so that one can reach the check below and
        // be explained. For -5 the message appears and 0 - (-5) puts 5 in the box.
        days->setRange(Decimal::fromString(u"-999"), Decimal::fromString(u"999"));
        days->setValid([days] {
            if (days->value() < Decimal()) {
                Dialogs::current().message(QStringLiteral("No es permitido el ingreso de días negativos."),
                                           kSysTitle, Dialogs::Icon::Exclamation);
                days->setValue(Decimal() - days->value());
            }
            return true;
        });
    }
    // A negative revision period is refused at the box, which keeps the focus.
    if (auto* period = qobject_cast<txtdetalle*>(control(QStringLiteral("nperiorevi")))) {
        // As with the days above, negatives are within the range so that the check can answer
        // them. Here the number is not corrected: returning false keeps the user in the box.
        period->setRange(Decimal::fromString(u"-9999"), Decimal::fromString(u"9999"));
        period->setValid([period] {
            if (period->value() >= Decimal()) return true;
            Dialogs::current().message(QStringLiteral("Valor no puede ser menor a cero"),
                                       QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
            return false;
        });
    }
    // Interest to date brings the payroll interest back into refinancings: a reminder of
    // the page-1 option that decides whether instalments in transit count.
    onUser(QStringLiteral("cconcreddi"), [this] {
        if (isOn(QStringLiteral("cconcreddi")) && isOn(QStringLiteral("cplatraref")))
            Dialogs::current().message(
                QStringLiteral("Debe verificar el parámetro \"Considera proyección de movimientos en tránsito para"
                               " refundiciones\" en la pestaña Generales.\rYa que al habilitar esta opción, se vuelven a"
                               " tener en cuenta intereses de las planillas al momento de refundir."),
                kSysTitle, Dialogs::Icon::Exclamation);
    });
    // The button is found by its object name, so buildPages must create it under exactly this
    // name. Renaming it on one side still compiles, but the preview would no longer open.
    connect(findChild<QPushButton*>(QStringLiteral("cmdFormatoPrevio")), &QPushButton::clicked, this,
            [this] { previewPurchaseOrder(); });
    // Each account box looks its description up as it is left (the message when unknown).
    for (const QString& c : accountColumns())
        if (auto* box = qobject_cast<txtcuecont*>(control(c)))
            box->setValid([this, c] {
                // The flag is up only during this call, so a look-up made while filling the screen
                // cannot raise the message. An unknown account does not hold the user here, since
                // true is returned; accounts are judged at the save, by laterRules.
                m_accountCheck = true;
                met_buscadetcta(c, false);
                m_accountCheck = false;
                return true;
            });
}

// Projection in transit for refinancings, ticked while the interest to date of page 4 is
// ticked too: the interest of the payrolls stays in the refinancings, which the user is
// told; both stay ticked.
void crfpparame::warnInterestToDate() {
    if (!isOn(QStringLiteral("cplatraref")) || !isOn(QStringLiteral("cconcreddi"))) return;
    // isHidden looks at the box's own state, so it stays false while another tab is in front.
    // isVisible would be false there, and the reminder would never appear from page 1. A box
    // hidden for this installation gives no reminder, as the user could not change it.
    if (QWidget* w = control(QStringLiteral("cconcreddi")); !w || w->isHidden()) return;
    Dialogs::current().message(
        QStringLiteral("Debe verificar el parámetro \"Considera los intereses en el cálculo de disponible\" en la pestaña"
                       " Disponible, Capacidad de pago y otros.\rYa que al habilitar esta opción, quedan vigentes los"
                       " intereses de las planillas al momento de refundir."),
        kSysTitle, Dialogs::Icon::Exclamation);
}

// The event is always passed on to the base class: this only listens, and swallowing the focus
// change would disturb the box's normal handling.
bool crfpparame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && m_editing && watched == control(QStringLiteral("cplatraref")))
        warnInterestToDate();
    return frmsimplenor::eventFilter(watched, event);
}

// The chosen purchase-order format over one sample row, the screen hidden meanwhile.
void crfpparame::previewPurchaseOrder() {
    const QString layout = m_form.value(QStringLiteral("cforordcom")).toString().trimmed();
    if (layout.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Debe seleccionar un Formato de Orden de Compra para mostrarlo en la Prevista"),
                                   QStringLiteral("Mostrar Prevista del Formato"), Dialogs::Icon::Exclamation);
        return;
    }
    // The sample lives in the shared session under a fixed name, and reset gives it its columns
    // anew on each preview. The values below are matched by position, eight for eight columns, so
    // a column added here needs its value in the same place.
    Cursor& sample = session().cursor(QStringLiteral("CurCrDesProve"));
    sample.reset({QStringLiteral("ccodprovee"), QStringLiteral("nmontodese"), QStringLiteral("ccomentari"),
                  QStringLiteral("cnumeprofo"), QStringLiteral("cidasociad"), QStringLiteral("cnumoperac"),
                  QStringLiteral("ccompania"), QStringLiteral("cnombreaso")});
    sample.append({Value("0001"), Value(Decimal::fromString(u"99999999.99")),
                   Value("Comentario de los productos o servicios a utilizar."), Value("9999999999"),
                   Value("999999999999999"), Value("#OPERACION"), Value("P R O V E E D O R"), Value("Nombre del asociado")});
    previewLayout(layout.toUpper(), sample, {}, this);
    // Closed only after previewLayout has returned, because sample refers to the session's own
    // cursor.
    session().close(QStringLiteral("CurCrDesProve"));
}

bool crfpparame::met_buscadetcta(const QString& column, bool noMessage) {
    const QString account = m_form.value(column).toString().trimmed();
    QString description;
    if (!account.isEmpty()) description = ledgeraccounts::accountDescription(account);
    // Written even when nothing was found, so the description of the previous account does not
    // stay beside a new code.
    if (auto* d = qobject_cast<txttexcarc*>(descriptionBox(column))) d->setValue(description.trimmed());
    if (description.isEmpty() && m_accountCheck && !noMessage)
        Dialogs::current().message(QStringLiteral("Cuenta contable no existe"), QStringLiteral("Mensaje del Sistema"),
                                   Dialogs::Icon::Exclamation);
    return true;
}

// ---------------------------------------------------------------------------- save

bool crfpparame::met_validsalvar() {
    // The values are taken once, before any question or message, so both sets of rules judge the
    // same picture of the screen.
    const View v = view();
    Dialogs& d = Dialogs::current();
    auto refuse = [this, &d](const Refusal& r) {
        d.message(r.text, r.title, Dialogs::Icon::Stop);
        // The tab holding the control is brought forward before the focus is set, since a box on a
        // page behind could not show it. A refusal whose column has no control gives only the
        // message.
        if (QWidget* w = control(r.column)) {
            for (int i = 0; i < Pageframe1->count(); ++i)
                if (Pageframe1->widget(i)->isAncestorOf(w)) Pageframe1->setCurrentIndex(i);
            setFocusTo(w);
        }
        return false;
    };
    if (const Refusal r = firstRules(v, m_list, windowTitle())) return refuse(r);
    // Asked only once the first rules have passed. The answer is cleared first so that one from an
    // earlier attempt does not linger; it is kept until met_ejepostsalv uses it after the commit.
    // If a later rule refuses, the next attempt asks again.
    if (m_installation.isClient({"0094"})) {
        prangos = false;
        prangos = askRateUpdate(d);
    }
    if (const Refusal r = laterRules(v, m_list, windowTitle(),
                                     [](const QString& a) { return ledgeraccounts::isPostingAccount(a); }))
        return refuse(r);
    return true;
}

bool crfpparame::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The parameters are one existing row, so the screen can only update; returning false gives no
    // statement for any other action.
    if (a != MaintenanceAction::Update) return false;
    s.vpbc_updattabla = assignments(view(), m_list);
    // The guard adds the counters whose box differs from what it remembered when the edit began.
    // met_procpresalv later finds them in this same list, so they must be in it before that step
    // runs.
    for (const auto& cv : m_guard.changed([this](const QString& c) { return m_form.value(c); }))
        s.vpbc_updattabla.push_back(cv);
    // Left empty because the update is meant for the table's single row.
    s.vpbc_conditabla.clear();
    return true;
}

// A counter the user changed is written only while the row still holds the value read:
// a number drawn meanwhile refuses the save, naming the counter.
bool crfpparame::met_procpresalv(SaveStatement& s, MaintenanceAction) {
    QStringList changed;
    for (const auto& [column, value] : s.vpbc_updattabla)
        if (m_guard.isGuarded(column)) changed << column;
    // With no counter in the statement there is nothing to compare, and the save does without the
    // extra claim on the row.
    if (changed.isEmpty()) return true;
    // The table's one row claimed (an update that changes nothing), then the counters
    // compared with what was read when the edit began.
    Connection& c = db();
    Cursor now;
    // Setting a column to itself changes no data but locks the row until the transaction ends, so
    // no number can be drawn between this comparison and the real update. The read must therefore
    // follow it. The names are put into the text because SQL parameters can stand only for values.
    if (!c.exec(QStringLiteral("UPDATE crparametr SET %1 = %1").arg(changed.first()))
        || !c.exec(QStringLiteral("SELECT %1 FROM crparametr").arg(changed.join(u',')), {}, &now) || now.isEmpty()) {
        setInconsistency(QStringLiteral("No fue posible leer los consecutivos de los parámetros de crédito.\n")
                         + sqlErrorMessage(c));
        return false;
    }
    QStringList moved;
    // Compares the row now with the row as read, not with what the user typed. Read as 100 and
    // typed as 150, a counter is saved if the row still says 100; if another user has drawn 101,
    // it is listed and the save stops.
    for (const QString& column : changed)
        if (!GuardedColumns::same(now.value(0, column), m_countersRead.value(column.toLower()))) moved << column;
    if (moved.isEmpty()) return true;
    setInconsistency(QStringLiteral("Otro usuario cambió el consecutivo %1 mientras se editaban los parámetros;"
                                    " vuelva a cargar los parámetros antes de modificarlo.")
                         .arg(moved.join(QStringLiteral(", "))));
    return false;
}

// The row of credit on surplus is replaced in the save's transaction, carrying the
// date of the last interest calculation; a failure rolls the whole save back.
bool crfpparame::met_procpossalv(MaintenanceAction) {
    const ColumnValues values = surplusValues(surplus());
    QStringList columns, marks;
    Params params;
    // Names, marks and parameters grow together in one loop, so the nth mark always belongs to the
    // nth column: three values give "?,?,?" and three parameters in the same order.
    for (const auto& [c, v] : values) {
        columns << c;
        marks << QStringLiteral("?");
        params.push_back(v);
    }
    Connection& c = db();
    // The delete has no condition because the screen holds the whole content of the table. It must
    // come before the insert, or it would remove the new row too; if it fails, the insert is not
    // tried.
    if (!c.exec(QStringLiteral("DELETE FROM crdisexced"))
        || !c.exec(QStringLiteral("INSERT INTO crdisexced (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')),
                   params)) {
        setInconsistency(QStringLiteral("Se produjo una inconsistencia al intentar almacenar la distribución de porcentajes"
                                        " mensuales para la disponibilidad de créditos sobre excedentes.\n")
                             + sqlErrorMessage(c),
                         kSysTitle, Dialogs::Icon::Information);
        return false;
    }
    return true;
}

void crfpparame::met_ejepostsalv() {
    // Runs right after the commit, while the controls still hold what was saved.
    const RateUpdateOutcome out =
        updateRates(db(), m_installation, m_form.value(QStringLiteral("ntasarefer")).toDecimal(), prangos);
    if (!out.message.isEmpty()) Dialogs::current().message(out.message, out.title, out.icon);
}
