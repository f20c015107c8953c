/*
 * Runs the charges screen as a cycle: capture() copies the widgets into m_form, a rule or check
 * works there, and present() copies the result back. onUser() puts that cycle round a user's
 * event. prepare() must settle the cost centres and the column list first, because the base class
 * is constructed from them; the constructor then adds the frames, maps columns to controls and
 * wires the events. Members carry state between callbacks: m_deleted goes from the delete check to
 * the removal of ranges, and m_untickFutureIncome from the save to the signal that follows it.
 */
#include "crfpcargos.h"

#include "ChargeColumnList.h"
#include "ChargeLookups.h"
#include "ChargeRecord.h"
#include "ChargeSaveChecks.h"
#include "formas/credit/catalogues/CreditCatalogue.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "schema/credit/ChargeColumns.h"
#include "services/CostCentres.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"
#include "services/Runners.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

using namespace charge;

namespace {

const QString kScreen = QStringLiteral("crfpcargos");
const QString kCostCentreScreen = QStringLiteral("CRFPCARGOS");

Field box(const char* name, const char* caption, const QString& column, const char* tip = "") {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Check, 0, {}, column};
    f.tip = QString::fromUtf8(tip);
    return f;
}

// Captions and codes run in parallel: the first caption stands for the first code, so both lists
// need the same length and order. In optcaplisobre, for example, Aprobado pairs with kApproved and
// the sixth, Saldo, with kBalance.
Field option(const char* name, const char* caption, const QString& column, const QStringList& captions,
             const QStringList& codes) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Option, 0, {}, column};
    f.options = captions;
    f.values = codes;
    return f;
}

// The length stays 0 and the mask gives the shape instead: 999.999999 has room for three whole
// digits and six decimals. wireEvents() casts the controls of four of these fields to txtdetalle,
// so they must stay amount fields.
Field number(const char* name, const char* caption, const QString& column, const char* mask, const char* tip = "") {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Amount, 0, QString::fromLatin1(mask), column};
    f.tip = QString::fromUtf8(tip);
    return f;
}

Field list(const char* name, const char* caption, const QString& column, int length) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Combo, length, {}, column};
}

Field account(const char* name, const char* caption, const QString& column, const char* button) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Account, 35, {}, column};
    f.buttonName = QString::fromLatin1(button);
    return f;
}

// Takes the field by value, so the result of a helper above can be wrapped directly, as is done
// for cmbnumerador, which goes on the row of opgopcion.
Field beside(Field f) {
    f.sameRow = true;
    return f;
}

// The frames of the screen, top to bottom.
std::vector<Field> mainFields() {
    Field code{QStringLiteral("txtccodigocar"), QStringLiteral("Código del cargo"), FieldKind::Text, 4, {}, kCode};
    Field description{QStringLiteral("txtcdetacargo"), QStringLiteral("Descripción"), FieldKind::Text, 60, {}, kDescription};
    Field onInterest = box("chkcSobInteres", "", kOnInterest, "Sobre el Monto de Interes");
    return {
        code,
        description,
        option("optcaplisobre", "Cálcula sobre monto", kBase,
               {QStringLiteral("Aprobado"), QStringLiteral("Solicitado"), QStringLiteral("Periodo"),
                QStringLiteral("Desembolso"), QStringLiteral("Nota débito"), QStringLiteral("Saldo")},
               {kApproved, kRequested, kPeriod, kDisbursement, kDebitNote, kBalance}),
        option("optctipoperad", "Operador aritmético", kOperator, {kPlus, kMinus}, {kPlus, kMinus}),
        (option("optcaplicable", "Método de cálculo", kMethod, {QStringLiteral("Porcentaje"), QStringLiteral("Monto")},
                      {kPercentageMethod, kAmountMethod})),
        option("OpgPeriodoSobre", "Aplica:", kPeriodBase,
               {QStringLiteral("Principal"), QStringLiteral("Saldo"), QStringLiteral("Fijo"), QStringLiteral("Desembolso"),
                QStringLiteral("Cuota")},
               {kByPrincipal, kByBalance, kFixed, kByDisbursement, kByInstalment}),
        number("txtnvalorporc", "Porcentaje", kPercentage, "999.999999"),
        onInterest,
        number("txtnmontocarg", "Monto mensual", kAmount, "9999,999,999.9999"),
        number("txtnmontomini", "Cargo Mínimo", kMinimum, "9999,999,999.9999",
               "Indica el monto mínimo que se va a cobrar en la solicitud de crédito."),
        account("txtccuentacon", "Cuenta contable", kAccount, "cmdccuentacon"),
    };
}

std::vector<Field> productFields() {
    Field movementAccount{QStringLiteral("txtcuentamov"), QStringLiteral("Cuenta contable"), FieldKind::Text, 35, {},
                          kMovementAccount};
    movementAccount.labelName = QStringLiteral("lbtcuentamov");
    return {
        option("optccapitaliz", "Capitaliza", kCapitalise, {QStringLiteral("Sí"), QStringLiteral("No")}, {kYes, kNo}),
        list("cmbproducto", "Producto", kProduct, 30),
        option("opgopcion", "Utiliza numerador", kUsesNumerator, {QStringLiteral("Si"), QStringLiteral("No")}, {kYes, kNo}),
        beside(list("cmbnumerador", "", kNumerator, 5)),
        list("cmbtipmovim", "Tipo movimiento", kMovementType, 30),
        movementAccount,
        number("txtnPorcDifer", "Porcentaje a diferir", kDeferral, "999.99"),
        account("txtcCtaDiferi", "Cuenta contable para diferir", kDeferralAccount, "cmdcCtaDiferi"),
    };
}

std::vector<Field> boxFields() {
    return {
        box("chkcCalSobPri", "Sobre financiamiento", kFinancing),
        box("chkcModiCarg", "Permite ser modificado", kModifiable),
        box("chktiempo", "Variable en relación al plazo del crédito", kTerm),
        box("chkcinterprod", "Variable según fecha de vencimiento del producto disponible.", kMaturity),
        box("chkcvariaxcan", "Variable según % de cancelación de créditos.", kCancellation),
        box("chk_cconfircar", "Ignorar frecuencia de pago y cobrar completo", kIgnoreFrequency),
        box("chk_cactivocar", "Activo cobro periódico en proyección.", kActivePeriodic),
        box("cvapormont", "Variable según monto crédito.", kByAmount),
        box("chkproyecpendient", "Solo si tiene proyecciones pendientes", kPendingOnly),
        box("Chkccarsobhis", "Cobro sobre saldos históricos", kHistorical),
        box("ccobracobr", "Aviso cobro Transacciones Crédito (Cobros)", kWarning),
        box("chkcusarngdes", "Utiliza Rango de Desembolso", kRanges),
        box("chkcinclotrca", "Incluye otros Cargos", kOtherCharges),
        box("chkcaplisolde", "Aplica en la solicitud de crédito.", kRequest),
        box("chkcaplicasti", "Aplica castigo por pago anticipado", kPenalty),
        box("chkPorcEsca", "Porcentaje escalonado", kStepped),
        box("chk_edades", "Utiliza Rango de Edades", kAges),
        box("chkAplicaRen", "Aplica en liquidación de Renuncia Interna", kResignation),
        box("chkvarpercan", "Variable según periodo y cantidad de créditos establecidos", kPerPeriod),
        box("Chkcnocobcero", "En préstamos con desembolso cero no se cobra el cargo", kZeroDisbursement),
        box("chkcusacrefut", "Usa concepto ingresos futuros", kFutureIncome),
        box("chkcusacreter", "Considera el desembolso a terceros", kThirdParties),
    };
}

std::vector<Field> lastFields() {
    Field created = credit::createdField();
    created.caption = QStringLiteral("Fecha creación");
    Field modified = credit::modifiedField(QStringLiteral("Fecha modificación"));
    return {
        number("txt_ndiaspendi", "No. Días", kDays, "99"),
        beside(list("Cmbccodcentro", "Centro de Costo", kCostCentre, 24)),
        created,
        modified,
    };
}

CatalogueSpec chargeSpec(const ChargeColumnList& list) {
    CatalogueSpec s = credit::catalogueSpec(kScreen, schema::credit::kChargeTable, kCode, schema::credit::kChargeKeyWidth,
                                            QStringLiteral("Tipos de Cargos"), &schema::credit::chargeColumnDefs());
    s.caption = QStringLiteral("Tipos de Cargos");
    s.fields = mainFields();
    s.columns = list.columns();
    // mid(1) drops the first column of the list, so whatever stands first is left out of the
    // update columns; the order set by ChargeColumnList matters here.
    s.updateColumns = list.columns().mid(1);
    s.search = credit::codeSearch(s, kDescription, QStringLiteral("Código del Cargo,Descripción"), QStringLiteral("150,345"),
                                  QStringLiteral("Búsqueda de los Tipos de Cargos"));
    s.printsOwn = true;
    return s;
}

}  // namespace

// Static because it runs before the object exists. The public constructor delegates with its
// result, so the cost centres are asked for once and serve both the base class and the members.
crfpcargos::Start crfpcargos::prepare(const Installation& in, const CostCentreSource& source) {
    Start s;
    const CostCentreSource ask = source ? source : CostCentreSource(fnc_getactcencosinvcre);
    // The call both answers and fills s.centres, so the emptiness tests must come after it. Active
    // with three centres builds the list with the cost-centre flag on; active with none sets
    // noneDefined and builds it with the flag off, as any other answer does.
    const bool active = ask(kCostCentreScreen, &s.centres) == kYes;
    s.noneDefined = active && s.centres.isEmpty();
    s.list = ChargeColumnList::build(in, active && !s.centres.isEmpty());
    return s;
}

crfpcargos::crfpcargos(QWidget* parent, const Installation& in, CostCentreSource costCentres)
    : crfpcargos(parent, prepare(in, costCentres)) {}

crfpcargos::crfpcargos(QWidget* parent, Start start)
    : CatalogueScreen(chargeSpec(start.list), parent), m_setup{start.list}, m_noCostCentres(start.noneDefined) {
    const Cursor& centres = start.centres;
    // The source may give one column or two; with a single column its value fills both parts of
    // the entry.
    for (int r = 0; r < centres.rowCount(); ++r)
        m_form.costCentres.push_back({centres.value(r, 0).toString().trimmed(),
                                      centres.value(r, centres.columnCount() > 1 ? 1 : 0).toString().trimmed(), {}});
    addPanel(productFields(), QStringLiteral("shaproducto"), 2);
    addPanel(boxFields(), QStringLiteral("shaopciones"), 2);
    addPanel(lastFields(), QStringLiteral("shafechas"), 2);
    // Reads the fields back from the panels, so it must follow the addPanel calls. Keys are lower
    // case, and capture() and present() look columns up as they come, so controlColumns() has to
    // spell them in lower case too.
    for (FieldPanel* p : form().panels())
        for (const Field& f : p->fieldList())
            if (!f.column.isEmpty()) m_fieldOfColumn.insert(f.column.toLower(), f.name);
    m_rules = std::make_unique<ChargeRules>(m_form, m_setup);
    m_form.numerators = firstNumerators();
    applyInstallation();
    wireEvents();
    chainKeyboard();
    resize(1040, 900);
}

// The keyboard order of the frames with the option groups in it (Tab enters a group on
// its chosen option and leaves it for the next control), then the group's buttons.
void crfpcargos::chainKeyboard() {
    QList<QWidget*> buttons;
    // Relies on the enumerators from First to Print being consecutive, as each value between them
    // is used to fetch a button.
    for (int b = MaintenanceGroup::First; b <= MaintenanceGroup::Print; ++b) buttons << grp()->button(b);
    form().chainTabOrder(buttons, OptionGroupsInOrder::Entered);
}

// ---------------------------------------------------------------------------- set-up

namespace {

// Watches an option group as one field: entering it (the focus comes from outside) and
// leaving it (the user moves the focus out, or Enter saves while it has the focus).
class GroupWatcher : public QObject {
public:
    // Parented to the group, so the watcher goes when the group goes and watchGroup() need not
    // keep it. Options count from one, hence the loop from 1 to count().
    GroupWatcher(optiongroupqx* group, std::function<void()> entered, std::function<void()> left)
        : QObject(group), m_group(group), m_entered(std::move(entered)), m_left(std::move(left)) {
        for (int n = 1; n <= group->count(); ++n) {
            QRadioButton* b = group->option(n);
            b->installEventFilter(this);
            // This handler decides when the group is left. Focus going to a sister option is no
            // leaving, so it returns early; when Enter saves, the focus is still on b itself and
            // the rule does run. Both paths return true, so the group never holds the focus back.
            installValid(b, [this, b] {
                QWidget* now = QApplication::focusWidget();
                if (now && now != b && m_group->isAncestorOf(now)) return true;
                m_inside = false;
                if (m_left) m_left();
                return true;
            });
        }
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // m_inside turns several focus events into one entry: moving by arrow key from the first
        // option to the second brings another FocusIn but no second call.
        if (e->type() == QEvent::FocusIn && !m_inside) {
            m_inside = true;
            if (m_entered) m_entered();
        } else if (e->type() == QEvent::FocusOut) {
            // Qt has already set the new focus widget when FocusOut arrives, so this looks at
            // where the focus is going. With none, as when the window loses activation, coming
            // back counts as a new entry.
            QWidget* now = QApplication::focusWidget();
            if (!now || !m_group->isAncestorOf(now)) m_inside = false;
        }
        return false;
    }

private:
    QPointer<optiongroupqx> m_group;
    std::function<void()> m_entered, m_left;
    bool m_inside = false;
};

// Refuses the entry into a box: the focus goes on to the next control that takes it.
void passFocusOn(QWidget* box) {
    // The box is still receiving its FocusIn here, so the move waits for the next turn of the
    // event loop. With the box as context, the timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] {
        // The focus chain is circular, so the walk ends when it is back at the box; if no other
        // control can take the focus, it stays where it is.
        for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && box->window()->isAncestorOf(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    });
}

class EntryFilter : public QObject {
public:
    EntryFilter(QWidget* box, std::function<bool()> enter) : QObject(box), m_box(box), m_enter(std::move(enter)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusIn) return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Only the user's own moves by Tab or mouse are questioned. The focus that present() gives
        // after a user's event comes with OtherFocusReason, so a rule can send the user here
        // without being refused.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason) return false;
        if (!m_enter()) passFocusOn(m_box);
        return false;
    }

private:
    QWidget* m_box;
    std::function<bool()> m_enter;
};

}  // namespace

QWidget* crfpcargos::controlOf(const QString& column) const {
    return form().widget(m_fieldOfColumn.value(column.toLower()));
}

void crfpcargos::watchGroup(optiongroupqx* group, std::function<void()> entered, std::function<void()> left) {
    new GroupWatcher(group, std::move(entered), std::move(left));
}

// show() only marks a column in the view-model, and the widget follows at the next present().
// Tips, the sixth base option and the read-only state are set on the controls directly.
void crfpcargos::applyInstallation() {
    const ChargeColumnList& list = m_setup.list;
    const bool client0010 = list.isClient({"0010"});
    m_form.show(kRequest, client0010);
    m_form.show(kPenalty, client0010);
    for (const QString& c : {kStepped, kAges, kResignation, kPerPeriod, kFutureIncome, kThirdParties, kCostCentre})
        m_form.show(c, list.has(c));
    m_form.show(kZeroDisbursement, false);
    auto* base = control<optiongroupqx>(QStringLiteral("optcaplisobre"));
    base->option(3)->setToolTip(QStringLiteral("Se aplicará en la Proyección de Movimientos, Cajas, y Refinanciamientos."));
    // Options count from one, so 3 is Periodo and 6 is Saldo, in the order given in mainFields().
    // Changing that order means changing these numbers too.
    base->option(6)->setVisible(list.isClient({"0414"}));
    auto* op = control<optiongroupqx>(QStringLiteral("optctipoperad"));
    op->option(1)->setToolTip(QStringLiteral("Sumar Movimientos"));
    op->option(2)->setToolTip(QStringLiteral("Restar Movimientos"));
    if (auto* movementAccount = control<txttexcarc>(QStringLiteral("txtcuentamov"))) movementAccount->setReadOnly(true);
    credit::digitsOnly(control<txttexcarc>(QStringLiteral("txtccodigocar")), 4);
}

void crfpcargos::wireEvents() {
    auto group = [this](const char* name) { return control<optiongroupqx>(QString::fromLatin1(name)); };
    // Turns a ChargeRules method into a handler that runs inside onUser(). The method pointer is
    // captured by copy because the handler outlives this function.
    auto rule = [this](void (ChargeRules::*r)()) {
        return [this, r] { onUser([this, r] { (m_rules.get()->*r)(); }); };
    };
    watchGroup(group("optcaplisobre"), rule(&ChargeRules::enterBase), rule(&ChargeRules::leaveBase));
    watchGroup(group("optctipoperad"), {}, rule(&ChargeRules::leaveOperator));
    watchGroup(group("optcaplicable"), {}, rule(&ChargeRules::leaveMethod));
    watchGroup(group("OpgPeriodoSobre"), {}, rule(&ChargeRules::leavePeriodBase));
    connect(group("OpgPeriodoSobre"), &optiongroupqx::userChanged, this, rule(&ChargeRules::clickPeriodBase));
    watchGroup(group("optccapitaliz"), {}, rule(&ChargeRules::leaveCapitalisation));
    watchGroup(group("opgopcion"), {}, rule(&ChargeRules::leaveUsesNumerator));
    connect(control<cmbingrsql>(QStringLiteral("cmbproducto")), &cmbingrsql::userChanged, this,
            rule(&ChargeRules::chooseProduct));
    connect(control<cmbingrsql>(QStringLiteral("cmbtipmovim")), &cmbingrsql::userChanged, this,
            rule(&ChargeRules::chooseMovementType));
    for (const QString& column : controlColumns()) {
        if (!isCheckBox(column)) continue;
        auto* b = qobject_cast<checkboxqx*>(controlOf(column));
        if (!b) continue;
        connect(b, &checkboxqx::userChanged, this, [this, column] { onUser([this, column] { m_rules->clickBox(column); }); });
    }
    // This box has a rule for leaving it as well as one for the click. Returning true lets the
    // focus go whatever the rule does.
    installValid(controlOf(kByAmount), [this] {
        onUser([this] { m_rules->leaveByAmount(); });
        return true;
    });
    // The check's answer decides whether the focus may leave. ok starts as true because onUser()
    // skips the rule in Browse mode, and a field that is only being looked at must not hold the
    // user.
    const auto leaving = [this](const QString& column, std::function<bool()> check) {
        static_cast<txtdetalle*>(controlOf(column))->setValid([this, check] {
            bool ok = true;
            onUser([&] { ok = check(); });
            return ok;
        });
    };
    leaving(kPercentage, [this] { return m_rules->leavePercentage(); });
    leaving(kAmount, [this] { return m_rules->leaveNonNegative(kAmount); });
    leaving(kMinimum, [this] { return m_rules->leaveNonNegative(kMinimum); });
    leaving(kDeferral, [this] { return m_rules->leaveDeferral(); });
    new EntryFilter(controlOf(kDays), [this] {
        bool ok = true;
        onUser([&] { ok = m_rules->enterDays(); });
        return ok;
    });
    // Ends what met_ejepostsalv() began. The untick is applied to the view-model here, after Save
    // has reported done, and then shown; clearing the flag first makes it happen once.
    connect(grp(), &MaintenanceGroup::buttonRun, this, [this](int option, bool done) {
        if (option != MaintenanceGroup::Save || !done || !m_untickFutureIncome) return;
        m_untickFutureIncome = false;
        m_form.tick(kFutureIncome, false);
        present();
    });
}

// Each failed read shows its message and loading goes on; the answer is true in every case, with
// whatever lists could be read.
bool crfpcargos::load() {
    Dialogs& d = Dialogs::current();
    if (!readProducts(&m_form.products))
        d.message(QStringLiteral("No fue posible cargar las deducciones"), credit::kSystemTitle, Dialogs::Icon::Exclamation);
    if (!readAddingTypes({}, &m_form.movementTypes))
        d.message(QStringLiteral("Se produjo una inconsistencia al cargar los tipos de movimiento."), credit::kSystemTitle,
                  Dialogs::Icon::Exclamation);
    // Tells fillLists() that the lists have changed; without it the combo boxes could keep their
    // old entries.
    ++m_form.listsVersion;
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cfechaflex FROM crparametr"), {}, &r) == 0) {
        d.message(QStringLiteral("No fue posible cargar las crparametr"), QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
        m_setup.prp_calculointeresdiario = false;
    } else {
        // An empty table counts as switched off, just like a failed read.
        m_setup.prp_calculointeresdiario = !r.isEmpty() && r.value(0, 0).toString().trimmed() == kYes;
    }
    // This combo box is filled here and not in fillLists(), as its centres were fixed before the
    // screen was built and do not follow listsVersion.
    if (m_setup.switches().prp_cactinvcre) {
        Cursor centres({QStringLiteral("cdescripci"), QStringLiteral("ccodcentro")});
        for (const ListEntry& e : m_form.costCentres) centres.append({e.label, e.code});
        control<cmbingrsql>(QStringLiteral("Cmbccodcentro"))
            ->setRowSource(centres, {QStringLiteral("cdescripci"), QStringLiteral("ccodcentro")}, QStringLiteral("ccodcentro"));
    }
    return true;
}

bool crfpcargos::init() {
    if (!credit::readAccountMask(&prp_mascara_cta))
        Dialogs::current().message(QStringLiteral("No pudo establecer comunicación con el Servidor "), credit::kSystemTitle,
                                   Dialogs::Icon::Exclamation);
    if (!m_setup.prp_calculointeresdiario)
        m_form.daysTip = QStringLiteral("Este valor no es Necesario, ya que el parámetro") + u'\n' +
                         QStringLiteral("Cálculo de Intereses Diario no esta habilitado");
    present();
    return true;
}

QDate crfpcargos::today() const {
    // The program's working date comes first; the computer's date stands in while none is set.
    const QDate d = globals().vpbdfechahoy;
    return d.isValid() ? d : QDate::currentDate();
}

// ---------------------------------------------------------------------------- the view-model

void crfpcargos::capture() {
    for (const QString& column : controlColumns()) {
        if (!m_fieldOfColumn.contains(column)) continue;
        const Value v = form().value(column);
        // A null is stored as an empty text, so the rules meet one kind of blank; the created and
        // modified dates keep their null, since an empty text is no date.
        m_form.set(column, v.isNull() && !(column == kCreated || column == kModified) ? Value(QString()) : v);
    }
}

void crfpcargos::fillLists() {
    // present() runs after each user event, so the lists are rebuilt only when listsVersion has
    // moved. Code that changes a list must raise it.
    if (m_listsShown == m_form.listsVersion) return;
    m_listsShown = m_form.listsVersion;
    const std::pair<const char*, const std::vector<ListEntry>*> lists[] = {
        {"cmbproducto", &m_form.products}, {"cmbnumerador", &m_form.numerators}, {"cmbtipmovim", &m_form.movementTypes}};
    for (const auto& [name, entries] : lists) {
        auto* box = control<cmbingrsql>(QString::fromLatin1(name));
        box->clearItems();
        for (const ListEntry& e : *entries) box->addBoundItem(e.label, e.code);
    }
}

void crfpcargos::present(bool deferFocus) {
    FillScope fill;
    // Must come before the values: clearing a combo box drops its choice, which the loop below
    // then sets again.
    fillLists();
    for (const QString& column : controlColumns()) {
        const QString name = m_fieldOfColumn.value(column);
        if (name.isEmpty()) continue;
        form().setValue(column, m_form.value(column));
        form().setFieldEnabled(name, m_form.isEnabled(column));
        form().setShown(name, m_form.isShown(column));
    }
    if (lbtetiquet* l = form().label(QStringLiteral("txtnvalorporc"))) l->setText(m_form.percentageCaption);
    controlOf(kDays)->setToolTip(m_form.daysTip);
    if (m_form.focus.isEmpty()) return;
    QPointer<QWidget> target = controlOf(m_form.focus);
    // Cleared at once so that one request moves the focus once; otherwise each later present()
    // would bring the user back to the same control.
    m_form.focus.clear();
    if (!target) return;
    if (!deferFocus) {
        setFocusTo(target);
        return;
    }
    // A user's event may itself be a focus move, which could undo a focus given now. The target is
    // tested again when the timer fires, as it may have been destroyed, disabled or hidden
    // meanwhile.
    QTimer::singleShot(0, this, [target] {
        if (target && target->isEnabled() && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
    });
}

void crfpcargos::onUser(const std::function<void()>& rule) {
    // In Browse mode neither the rule nor the copying runs, so a caller that wants an answer from
    // the rule must preset it.
    if (!grp() || grp()->mode() == MaintenanceGroup::Mode::Browse) return;
    capture();
    rule();
    present(true);
}

// ---------------------------------------------------------------------------- callbacks

void crfpcargos::met_ejeciniciar() {
    CatalogueScreen::met_ejeciniciar();
    if (m_noCostCentres)
        Dialogs::current().message(QStringLiteral("No están definidos los centros de costos que utilizará el sistema"),
                                   credit::kSystemTitle, Dialogs::Icon::Exclamation);
}

void crfpcargos::met_actuobjssql() {
    // No capture() here: the view-model is about to take the row's values, and what the widgets
    // hold no longer counts.
    m_rules->showRow(grp()->row());
    present();
}

void crfpcargos::met_desactvobjs() {
    m_rules->lock();
    present();
}

void crfpcargos::met_actuobjsinc() {
    m_rules->newRow(today(), ledgeraccounts::accountsEditable());
    present();
}

void crfpcargos::met_actuobjsmod() {
    // Unlike a new row, a change starts from what the widgets show, so they are captured before
    // the rule runs.
    capture();
    m_rules->modify(today(), ledgeraccounts::accountsEditable());
    present();
}

bool crfpcargos::met_validsalvar() {
    capture();
    const bool ok = saveChecks(m_form, m_setup, grp()->proptipotransac());
    // Done on a refusal as well, so that values changed or a focus asked for by a check reach the
    // screen. The focus is given at once, as deferFocus is left false.
    present();
    return ok;
}

bool crfpcargos::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;
    capture();
    const SaveStatement built = statement(m_form, m_setup.list, a, today());
    // Only these three parts are taken from the built statement; anything else in s stays as it
    // came in.
    s.vpbc_insertabla = built.vpbc_insertabla;
    s.vpbc_updattabla = built.vpbc_updattabla;
    s.vpbc_llaveactua = built.vpbc_llaveactua;
    form().setValue(kCode, paddedCode(m_form.text(kCode)));
    m_form.editing = false;
    m_form.modifying = false;
    return true;
}

bool crfpcargos::met_validborrar() {
    // Kept because met_procposbor() needs the code after the delete has taken the row away.
    m_deleted = grp()->row().value(kCode).toString().trimmed();
    return deleteCheck(m_deleted);
}

bool crfpcargos::met_procposbor(MaintenanceAction) {
    QString why;
    // Depends on met_validborrar() having stored the code. On failure the reason is handed on and
    // false reports the step as failed.
    if (deleteRanges(db(), m_deleted, &why)) return true;
    setInconsistency(why);
    return false;
}

void crfpcargos::met_ejepostsalv() {
    // Read before afterSave(), which may untick the box; only a change from ticked to unticked
    // during that call sets the flag.
    const bool wasTicked = m_form.ticked(kFutureIncome);
    afterSave(m_form, m_setup);
    m_untickFutureIncome = wasTicked && !m_form.ticked(kFutureIncome);
}

void crfpcargos::onPrint() {
    declareCursor(kPrintCursor);
    Cursor& rows = session().cursor(kPrintCursor);
    if (sqlqry(QStringLiteral("SELECT %1 FROM crcodcargo ORDER BY ccodigocar").arg(printColumns().join(QStringLiteral(", "))),
               {}, &rows) == 0)
        return;
    if (rows.isEmpty()) {
        Dialogs::current().message(
            QStringLiteral("Alguno de los datos para generar el reporte son incorrectos, favor verificar."),
            QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return;
    }
    // The percentage prints with its six decimals on either engine.
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.replace(r, kPercentage, rows.value(r, kPercentage).toDecimal().toString(6));
    rows.first();
    param_impresion::open(kPrintLayout, kScreen, QStringLiteral("S"), rows, {}, this);
}
