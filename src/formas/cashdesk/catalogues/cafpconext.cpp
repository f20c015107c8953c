/*
 * Describes the catalogue of extraordinary concepts to the generic CatalogueScreen and adds the
 * rules that tie its fields together. The marks of a concept (payable, supplier, expense, refund,
 * factoring, member relation) travel as one ConceptMarks value: marks() reads it from the
 * controls, rule functions adjust it, and showMarks() writes it back. applyLocks(), applyTaxes()
 * and applyNumbering() then open or close fields to match, with m_accountsOpen holding whether
 * ledger accounts may be edited. On saving, firstSaveChecks() validates the input and
 * columnValue() derives each stored value again from the controls, so fields that do not apply are
 * stored neutral whatever they still show.
 */
#include "cafpconext.h"

#include "CashdeskCatalogue.h"
#include "ConceptUsage.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"
#include "services/NextCode.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QLineEdit>

using namespace cashdesk;

namespace {

// The caption is decoded as UTF-8 because it carries accents; names and columns are plain ASCII.
// An empty column marks a field that this screen reads and writes itself, such as the refund box,
// the factoring controls and the global counter.
Field field(const char* name, const char* caption, FieldKind kind, int length = 0, const char* column = "") {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, {}, QString::fromLatin1(column)};
}

// `captions` and `values` run in parallel: the choice at one position is stored as the value at
// the same position. For the taxes, "Sí" is stored as "S" and "No" as "N".
Field option(const char* name, const char* caption, const char* column, QStringList captions, QStringList values,
             const char* otherwise) {
    Field f = field(name, caption, FieldKind::Option, 0, column);
    f.options = std::move(captions);
    f.values = std::move(values);
    f.otherwise = QString::fromLatin1(otherwise);
    return f;
}

Field account(const char* name, const char* caption, const char* column) {
    Field f = field(name, caption, FieldKind::Account, 35, column);
    f.extra = QStringLiteral("desc");
    return f;
}

// The description of the screen: its fields in the order they are laid out, the columns of a new
// row, the columns of an update, and the search. A column added here whose field is not bound to
// it also needs its case in columnValue() and in met_actuobjssql().
CatalogueSpec concepts() {
    CatalogueSpec s;
    s.screen = QStringLiteral("cafpconext");
    s.caption = QStringLiteral("Conceptos Extraordinarios");
    s.table = QStringLiteral("caconcextr");
    s.keyColumn = QStringLiteral("ccodconcep");
    s.keyWidth = 4;
    Field counter = field("txtnconsecnom", "Consecutivo Normal", FieldKind::Amount, 6, "nconsecnom");
    counter.mask = QStringLiteral("999999");   // the counter keeps six digits
    Field tax = field("txtnimpuestos", "Porcentaje Impuestos", FieldKind::Amount, 6, "nimpuestos");
    tax.mask = QStringLiteral("999.99");
    Field refund = field("chkcreintegro", "¿Es un reintegro de caja?", FieldKind::Check);
    refund.tip = QStringLiteral("Si marca que si los recibos se borran en el cierre de cajas");
    Field member = field("chkcligasocio", "Se relaciona con el cliente/asociado.", FieldKind::Check, 0, "cligasocio");
    member.tip = QStringLiteral("Permite crear un cargo a nombre del cliente para ser cobrado en cajas.");
    // Has neither column nor stored values: it is read by position, 1 for Factoreos, 2 for
    // Descuentos and 0 for none. marks() turns that into the letter kept in cfactoreos.
    Field factoringKind = field("opgtipofactoreo", "", FieldKind::Option);
    factoringKind.options = {QStringLiteral("Factoreos"), QStringLiteral("Descuentos")};
    factoringKind.sameRow = true;
    // The numbering option stores "S" for Normal and "N" for Global. The tests further down follow
    // from that: cnormaglob equal to "N" means the concept uses a shared counter, not that
    // numbering is off.
    s.fields = {
        field("txtccodconcep", "Código del concepto", FieldKind::Text, 4, "ccodconcep"),
        field("txtcdetaconce", "Descripción del concepto", FieldKind::Text, 30, "cdetaconce"),
        option("opgcnormaglob", "Maneja consecutivo de tipo", "cnormaglob", {QStringLiteral("Normal"), QStringLiteral("Global")},
               {QStringLiteral("S"), QStringLiteral("N")}, "N"),
        counter,
        field("cmbcnumeconse", "Consecutivo global", FieldKind::Combo, 20),
        account("txtccuentacon", "Cuenta contable del concepto", "ccuentacon"),
        field("txtdfechacrea", "Fecha de creación", FieldKind::Date, 0, "dfechacrea"),
        field("txtdfechamodi", "Fecha de modificación", FieldKind::Date, 0, "dfechamodi"),
        option("opgccodoperad", "Tipo de movimiento", "ccodoperad",
               {QStringLiteral("Depósito"), QStringLiteral("Retiro"), QStringLiteral("Canje")},
               {QStringLiteral("D"), QStringLiteral("R"), QStringLiteral("C")}, "C"),
        option("opgcusaimpues", "Maneja impuestos", "cusaimpues", {QStringLiteral("Sí"), QStringLiteral("No")},
               {QStringLiteral("S"), QStringLiteral("N")}, "N"),
        tax,
        account("txtccuentaimp", "Cuenta contable de los impuestos", "ccuentaimp"),
        field("chkcmodicuent", "Permite modificar cuenta contable en los recibos extraordinarios de cajas?", FieldKind::Check, 0,
              "cmodicuent"),
        field("chkcgeneracxp", "¿Genera Cuenta por Pagar?", FieldKind::Check, 0, "cgeneracxp"),
        field("chkcesungasto", "¿Es un gasto?", FieldKind::Check, 0, "cesungasto"),
        refund,
        field("chkcfactoreos", "¿Cancela cuentas de factoreo ó descuentos?", FieldKind::Check),
        factoringKind,
        member,
        field("cmbccodprovee", "Proveedor", FieldKind::Combo, 40, "ccodprovee"),
        field("cmbccodcentro", "Centro de Costo", FieldKind::Combo, 40, "ccodcentro"),
        field("cmbccodformpa", "Forma de Pago", FieldKind::Combo, 30, "ccodformpa"),
        field("cmbccodsisext", "Sistema Externo", FieldKind::Combo, 30, "ccodsisext"),
    };
    s.columns = {QStringLiteral("ccodconcep"), QStringLiteral("cdetaconce"), QStringLiteral("cnormaglob"),
                 QStringLiteral("nconsecnom"), QStringLiteral("ccuentacon"), QStringLiteral("cnumeconse"),
                 QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi"), QStringLiteral("ccodoperad"),
                 QStringLiteral("cusaimpues"), QStringLiteral("nimpuestos"), QStringLiteral("ccuentaimp"),
                 QStringLiteral("cmodicuent"), QStringLiteral("cgeneracxp"), QStringLiteral("ccodprovee"),
                 QStringLiteral("cesungasto"), QStringLiteral("creintegro"), QStringLiteral("cfactoreos"),
                 QStringLiteral("cligasocio"), QStringLiteral("ccodcentro"), QStringLiteral("ccodformpa"),
                 QStringLiteral("ccodsisext")};
    // The numbering kind and its counters are set once, when the concept is created.
    for (const QString& c : s.columns)
        if (c != QLatin1String("ccodconcep") && c != QLatin1String("cnormaglob") && c != QLatin1String("nconsecnom")
            && c != QLatin1String("cnumeconse") && c != QLatin1String("dfechacrea"))
            s.updateColumns << c;
    // The creation date was skipped by the loop and is appended here as the last one. Of the 22
    // columns an update thus names 18, without the code, the numbering kind and the two counter
    // columns.
    s.updateColumns << QStringLiteral("dfechacrea");
    s.descritabla = QStringLiteral("Concepto Extraordinario");
    s.emptyCode = {QStringLiteral("El código del concepto está vacio"), kMissingTitle};
    s.padEmptyCode = true;
    s.opensFieldsOnCode = false;
    s.lockedFields = {QStringLiteral("txtdfechacrea"), QStringLiteral("txtdfechamodi")};
    s.createdColumn = QStringLiteral("dfechacrea");
    s.modifiedColumn = QStringLiteral("dfechamodi");
    s.search = {QStringLiteral("caconcextr"), QStringLiteral("ccodconcep,cdetaconce"),
                QStringLiteral("Código de Concepto,Descripción"), QStringLiteral("150,345"), 2, QStringLiteral("ccodconcep"),
                QStringLiteral("Busca Código de Concepto"), {}, {}};
    s.printsOwn = true;
    return s;
}

const char* const kMarkBoxes[] = {"chkcgeneracxp", "chkcesungasto", "chkcreintegro", "chkcfactoreos", "chkcligasocio"};

}  // namespace

// The base class receives the description first, so the controls exist when they are looked up by
// name below. The rest wires the rules that must react at once while the user edits; those needed
// when a row is shown or opened are in the met_ methods.
cafpconext::cafpconext(QWidget* parent) : CatalogueScreen(concepts(), parent) {
    // Decides whether the form of payment and the external system exist for this client. The same
    // flag goes to the save checks, and columnValue() stores both columns empty when it is false,
    // so hiding the combos is not the only effect.
    m_extraLists = fnc_eselcliente(QStringLiteral("0462"));
    fields()->setShown(QStringLiteral("cmbccodformpa"), m_extraLists);
    fields()->setShown(QStringLiteral("cmbccodsisext"), m_extraLists);

    auto* op = control<optiongroupqx>(QStringLiteral("opgccodoperad"));
    // A new type of movement can rule out marks that were set. They are adjusted and shown first,
    // then locked: applyLocks() reads the marks back from the controls, so the other order would
    // lock by the former marks.
    connect(op, &optiongroupqx::userChanged, this, [this] {
        showMarks(afterOperatorChange(marks(), operatorOf(fields()->value(QStringLiteral("ccodoperad")).toString())));
        applyLocks();
    });
    connect(control<checkboxqx>(QStringLiteral("chkcgeneracxp")), &checkboxqx::userChanged, this, [this] {
        showMarks(afterPayableChange(marks(), control<checkboxqx>(QStringLiteral("chkcgeneracxp"))->isChecked()));
        applyLocks();
    });
    // Unmarking factoring also drops the chosen kind; otherwise the old choice would come back
    // unasked when the box is marked again.
    connect(control<checkboxqx>(QStringLiteral("chkcfactoreos")), &checkboxqx::userChanged, this, [this] {
        if (!control<checkboxqx>(QStringLiteral("chkcfactoreos"))->isChecked())
            control<optiongroupqx>(QStringLiteral("opgtipofactoreo"))->setValue(0);
        applyLocks();
    });
    connect(control<optiongroupqx>(QStringLiteral("opgcusaimpues")), &optiongroupqx::userChanged, this,
            [this] { applyTaxes(true); });
    connect(control<optiongroupqx>(QStringLiteral("opgcnormaglob")), &optiongroupqx::userChanged, this,
            [this] { applyNumbering(); });
    // Corrects the percentage instead of refusing it: a value out of range is replaced, the user
    // is told, and the focus may leave in any case.
    setLeaveCheck(control<QWidget>(QStringLiteral("txtnimpuestos")), [this] {
        bool clamped = false;
        const double v = clampedTax(fields()->value(QStringLiteral("nimpuestos")).toDecimal().toDouble(), &clamped);
        if (clamped) {
            fields()->setValue(QStringLiteral("nimpuestos"), Decimal::fromDouble(v));
            Dialogs::current().message(QStringLiteral("El impuesto debe estar entre 0 y 100 %"), kSystemTitle);
        }
        return true;
    });
    // The low minimum lets a negative percentage such as -5 be entered, so that the leave check
    // above can correct it and explain why.
    control<txtdetalle>(QStringLiteral("txtnimpuestos"))->setMinimum(Decimal(-999));
    // Only shows the description of the tax account and never holds the focus. Whether the account
    // accepts postings is tested at the save.
    setLeaveCheck(control<QWidget>(QStringLiteral("txtccuentaimp")), [this] {
        const QString a = fields()->value(QStringLiteral("ccuentaimp")).toString().trimmed();
        if (!a.isEmpty()) {
            const QString d = met_busca_desc_cta(a);
            if (!d.isEmpty()) findChild<QLineEdit*>(QStringLiteral("txtdesccuentaimp"))->setText(d);
        }
        return true;
    });
}

// Used by load() as a probe: the mask that is read is dropped, and only the outcome of the query
// counts.
bool cafpconext::met_mascaracta() {
    Cursor r;
    return sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1"), {}, &r) == 1;
}

// The description of an account, looked up only among catalogue rows with cauxiliarc 'S'. It
// returns an empty text when the query does not give 1, so callers can show the result directly.
QString cafpconext::met_busca_desc_cta(const QString& account) const {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
               {account.trimmed()}, &r) != 1)
        return QString();
    return r.value(0, 0).toString().trimmed();
}

// Fills the supplier and cost centre combos, with active suppliers and the centres open to the
// cash desks. Both queries run before either combo is touched, so a failure in the second does not
// leave one list new and the other old.
bool cafpconext::cargar_proveedor() {
    Cursor suppliers, centres;
    if (sqlqry(QStringLiteral("SELECT ccompania, ccodprovee FROM cpprovedor WHERE cactivopro = 'S' ORDER BY ccompania"), {},
               &suppliers) == 0
        || sqlqry(QStringLiteral("SELECT cdescentro, ccodcentro FROM VR_modulos_ccostoxdepto WHERE cmodifcaja = 'S'"), {},
                  &centres) == 0) {
        showFailedStatement(QStringLiteral("cafpconext"), QString(), QStringLiteral("Error"), Dialogs::Icon::Stop);
        return false;
    }
    control<cmbingrsql>(QStringLiteral("cmbccodprovee"))
        ->setRowSource(suppliers, {QStringLiteral("ccompania")}, QStringLiteral("ccodprovee"));
    control<cmbingrsql>(QStringLiteral("cmbccodcentro"))
        ->setRowSource(centres, {QStringLiteral("cdescentro")}, QStringLiteral("ccodcentro"));
    return true;
}

bool cafpconext::load() {
    // The shared counter offered, with its current value; the forms of payment and the
    // external systems. A failed read leaves its list empty.
    Cursor forms, systems;
    Cursor value;
    sqlqry(QStringLiteral("SELECT nconsecu01 FROM deparamgen LIMIT 1"), {}, &value);
    auto* counters = control<cmbingrsql>(QStringLiteral("cmbcnumeconse"));
    counters->clearItems();
    // The entry shows the counter's name with its current value, but the bound value is the name
    // alone. The number is there to inform the user and never reaches the stored concept.
    for (const QString& name : offeredCounterNames())
        counters->addBoundItem(name + QStringLiteral("  ") + (value.isEmpty() ? QString() : value.value(0, 0).toString().trimmed()),
                               name);
    sqlqry(QStringLiteral("SELECT cdetformpa, ccodformpa FROM caformapag ORDER BY cdetformpa"), {}, &forms);
    control<cmbingrsql>(QStringLiteral("cmbccodformpa"))->setRowSource(forms, {QStringLiteral("cdetformpa")}, QStringLiteral("ccodformpa"));
    sqlqry(QStringLiteral("SELECT cnomsisext, ccodsisext FROM casistexte WHERE cestsisext = 'A' ORDER BY cnomsisext"), {},
           &systems);
    control<cmbingrsql>(QStringLiteral("cmbccodsisext"))->setRowSource(systems, {QStringLiteral("cnomsisext")}, QStringLiteral("ccodsisext"));
    if (!met_mascaracta()) {
        Dialogs::current().message(kNoServer, QStringLiteral("Error"), Dialogs::Icon::Stop);
        return false;
    }
    // The suppliers and centres are read before the base class loads, so the combos already have
    // their entries by then. If they cannot be read, the base load is not attempted and the screen
    // reports failure.
    return cargar_proveedor() && CatalogueScreen::load();
}

// A snapshot of the marks as the controls show them now, including combinations the rules do not
// accept. Locks, save checks and stored values all start from it, so none of them keeps a copy
// that could grow stale.
ConceptMarks cafpconext::marks() const {
    ConceptMarks m;
    m.op = operatorOf(fields()->value(QStringLiteral("ccodoperad")).toString());
    m.payable = control<checkboxqx>(QStringLiteral("chkcgeneracxp"))->isChecked();
    m.supplier = fields()->value(QStringLiteral("ccodprovee")).toString().trimmed();
    m.account = fields()->value(QStringLiteral("ccuentacon")).toString().trimmed();
    m.expense = control<checkboxqx>(QStringLiteral("chkcesungasto"))->isChecked();
    m.refund = control<checkboxqx>(QStringLiteral("chkcreintegro"))->isChecked();
    const int kind = control<optiongroupqx>(QStringLiteral("opgtipofactoreo"))->value();
    // "N" when the box is not marked, "F" or "D" by the chosen kind, and an empty text when it is
    // marked without a kind. That last state is kept distinct on purpose: showMarks() still shows
    // the box marked, and firstSaveChecks() passes it on as factoring with no kind.
    m.factoring = !control<checkboxqx>(QStringLiteral("chkcfactoreos"))->isChecked() ? QStringLiteral("N")
                  : kind == 1                                                        ? QStringLiteral("F")
                  : kind == 2                                                        ? QStringLiteral("D")
                                                                                     : QString();
    m.memberRelation = control<checkboxqx>(QStringLiteral("chkcligasocio"))->isChecked();
    return m;
}

// Writes the marks back to the controls, with two exceptions. The type of movement in `m.op` is
// not written, and the account can only be cleared: a non-empty account leaves the box and its
// description as they are. A caller that wants to keep the account just passes some text.
void cafpconext::showMarks(const ConceptMarks& m) {
    control<checkboxqx>(QStringLiteral("chkcgeneracxp"))->setChecked(m.payable);
    fields()->setValue(QStringLiteral("ccodprovee"), m.supplier);
    if (m.account.isEmpty()) {
        fields()->setValue(QStringLiteral("ccuentacon"), QString());
        findChild<QLineEdit*>(QStringLiteral("txtdesccuentacon"))->clear();
    }
    control<checkboxqx>(QStringLiteral("chkcesungasto"))->setChecked(m.expense);
    control<checkboxqx>(QStringLiteral("chkcreintegro"))->setChecked(m.refund);
    const bool factoring = m.factoring != QLatin1String("N");
    control<checkboxqx>(QStringLiteral("chkcfactoreos"))->setChecked(factoring);
    control<optiongroupqx>(QStringLiteral("opgtipofactoreo"))
        ->setValue(m.factoring == QLatin1String("F") ? 1 : m.factoring == QLatin1String("D") ? 2 : 0);
    control<checkboxqx>(QStringLiteral("chkcligasocio"))->setChecked(m.memberRelation);
}

bool cafpconext::ledgerEditable() const { return ledgeraccounts::accountsEditable(); }

// Opens each mark only if the type of movement may carry it. Two fields need more: the supplier
// also needs the payable mark, and the factoring kind also needs the factoring box. The state
// comes from the controls and from m_accountsOpen, so both must be up to date before the call.
void cafpconext::applyLocks() {
    const ConceptMarks m = marks();
    auto open = [this](const char* name, bool on) { fields()->setFieldEnabled(QString::fromLatin1(name), on); };
    open("chkcgeneracxp", mayCarry(m.op, ConceptMark::Payable));
    open("cmbccodprovee", mayCarry(m.op, ConceptMark::Payable) && m.payable);
    open("chkcesungasto", mayCarry(m.op, ConceptMark::Expense));
    open("chkcreintegro", mayCarry(m.op, ConceptMark::Refund));
    open("chkcfactoreos", mayCarry(m.op, ConceptMark::Factoring));
    open("opgtipofactoreo", mayCarry(m.op, ConceptMark::Factoring) && m.factoring != QLatin1String("N"));
    open("chkcligasocio", mayCarry(m.op, ConceptMark::MemberRelation));
    // A payable concept posts to its supplier's account: its own account stays locked.
    const bool accountOpen = m_accountsOpen && !m.payable;
    open("txtccuentacon", accountOpen);
    open("cmdccuentacon", accountOpen);
}

// Opens or closes the tax fields by the tax option. Without taxes it also empties the account, its
// description and the percentage, so a closed field does not keep an old value. The account box
// and its button need the ledger permission as well.
void cafpconext::applyTaxes(bool fromUser) {
    const bool taxes = fields()->value(QStringLiteral("cusaimpues")).toString() == QLatin1String("S");
    // The permission is asked again when the user changes the option. When a concept is being
    // opened, the caller has just read it, before applyLocks(), which needs it too.
    if (fromUser) m_accountsOpen = ledgerEditable();
    fields()->setFieldEnabled(QStringLiteral("txtnimpuestos"), taxes);
    fields()->setFieldEnabled(QStringLiteral("txtccuentaimp"), taxes && m_accountsOpen);
    fields()->setFieldEnabled(QStringLiteral("cmdccuentaimp"), taxes && m_accountsOpen);
    if (!taxes) {
        fields()->setValue(QStringLiteral("ccuentaimp"), QString());
        findChild<QLineEdit*>(QStringLiteral("txtdesccuentaimp"))->clear();
        fields()->setValue(QStringLiteral("nimpuestos"), Decimal(0));
    }
}

// The two ways of numbering exclude each other: opening one resets the other. With Normal the
// shared counter is deselected; with Global the concept's own counter goes back to 0.
void cafpconext::applyNumbering() {
    const bool normal = fields()->value(QStringLiteral("cnormaglob")).toString() == QLatin1String("S");
    fields()->setFieldEnabled(QStringLiteral("txtnconsecnom"), normal);
    fields()->setFieldEnabled(QStringLiteral("cmbcnumeconse"), !normal);
    if (normal)
        control<cmbingrsql>(QStringLiteral("cmbcnumeconse"))->setCurrentIndex(-1);
    else
        fields()->setValue(QStringLiteral("nconsecnom"), Decimal(0));
}

// Shows a stored row. The base class fills the fields bound to a column; what remains here are the
// controls without one and the account descriptions, which are looked up since the row does not
// hold them.
void cafpconext::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& row = grp()->row();
    // A stored counter name outside the shared counters shows no counter.
    control<cmbingrsql>(QStringLiteral("cmbcnumeconse"))->setValue(storedCounterName(row.value(QStringLiteral("cnumeconse")).toString()));
    // Starts from the controls, because the base class has already loaded payable, supplier,
    // expense and member relation into them. Only the refund and the factoring are then taken from
    // the row.
    ConceptMarks m = marks();
    m.refund = row.value(QStringLiteral("creintegro")).toString().trimmed() != QLatin1String("0");
    m.factoring = row.value(QStringLiteral("cfactoreos")).toString().trimmed();
    // Any stored value other than "F" or "D" is shown as no factoring. Left as it was, an empty
    // value would appear as a marked box without a kind.
    if (m.factoring != QLatin1String("F") && m.factoring != QLatin1String("D")) m.factoring = QStringLiteral("N");
    // Any non-empty text would do: it keeps showMarks() from clearing the account that the base
    // class has just loaded.
    m.account = QStringLiteral("-");   // shown as read
    showMarks(m);
    findChild<QLineEdit*>(QStringLiteral("txtdesccuentacon"))->setText(met_busca_desc_cta(row.value(QStringLiteral("ccuentacon")).toString()));
    findChild<QLineEdit*>(QStringLiteral("txtdesccuentaimp"))->setText(met_busca_desc_cta(row.value(QStringLiteral("ccuentaimp")).toString()));
}

void cafpconext::met_desactvobjs() { form().setAllEnabled(false); }

// Prepares a new concept. The dependent fields are closed first, the defaults are set next, and
// the three apply methods open what those defaults allow. The order matters, because these methods
// read the defaults back from the controls.
void cafpconext::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    for (const char* name : {"txtdesccuentacon", "txtdesccuentaimp", "txtccuentacon", "cmdccuentacon", "cmbcnumeconse",
                             "cmbccodprovee", "chkcesungasto", "txtccuentaimp", "cmdccuentaimp", "opgtipofactoreo"})
        fields()->setFieldEnabled(QString::fromLatin1(name), false);
    m_accountsOpen = ledgerEditable();
    // A proposal of up to four characters, matching the key width. The focus ends on the code box,
    // so the user can replace it.
    fields()->setValue(QStringLiteral("ccodconcep"), fun_proximo(QStringLiteral("caconcextr"), QStringLiteral("ccodconcep"), 4));
    fields()->setValue(QStringLiteral("cnormaglob"), QStringLiteral("S"));
    fields()->setValue(QStringLiteral("nconsecnom"), Decimal(0));
    fields()->setValue(QStringLiteral("ccodoperad"), QStringLiteral("D"));
    fields()->setValue(QStringLiteral("cusaimpues"), QStringLiteral("S"));
    fields()->setValue(QStringLiteral("nimpuestos"), Decimal(0));
    // Resets the marks without undoing the deposit chosen above, as showMarks() does not write the
    // type of movement.
    showMarks(ConceptMarks{});
    applyNumbering();
    applyLocks();
    applyTaxes(false);
    setFocusTo(codeBox());
}

// Opens an existing concept for changes. The code and the numbering are closed, in line with the
// update columns, which leave them out. applyNumbering() is not called here: it would reopen one
// of the counters and reset the other.
void cafpconext::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    for (const char* name : {"txtccodconcep", "txtdesccuentacon", "txtdesccuentaimp", "opgcnormaglob", "txtnconsecnom",
                             "cmbcnumeconse"})
        fields()->setFieldEnabled(QString::fromLatin1(name), false);
    m_accountsOpen = ledgerEditable();
    applyLocks();
    applyTaxes(false);
    setFocusTo(control<QWidget>(QStringLiteral("txtcdetaconce")));
}

// Gathers what the controls hold into one input and lets checkConceptSave() find the first
// failure. Step 0 means passed; any other step brings a message and possibly the name of the
// control to go to.
bool cafpconext::firstSaveChecks() {
    // Leaving the percentage may not have run (Enter saves from another box).
    ConceptSaveInput in;
    in.code = code();
    in.description = fields()->value(QStringLiteral("cdetaconce")).toString();
    in.ownCounter = fields()->value(QStringLiteral("nconsecnom")).toDecimal().toLongLong();
    // "N" is Global here, the reverse of what the letter suggests.
    in.global = fields()->value(QStringLiteral("cnormaglob")).toString() == QLatin1String("N");
    in.counterName = control<cmbingrsql>(QStringLiteral("cmbcnumeconse"))->value().toString();
    in.tax = fields()->value(QStringLiteral("nimpuestos")).toDecimal().toDouble();
    const ConceptMarks m = marks();
    in.payable = m.payable;
    in.supplier = m.supplier;
    in.factoring = m.factoring != QLatin1String("N");
    // Empty when factoring is marked but no kind was chosen, which lets the check tell that case
    // from a complete one.
    in.factoringKind = m.factoring == QLatin1String("F") || m.factoring == QLatin1String("D") ? m.factoring : QString();
    in.extraLists = m_extraLists;
    in.formOfPayment = fields()->value(QStringLiteral("ccodformpa")).toString();
    in.externalSystem = fields()->value(QStringLiteral("ccodsisext")).toString();
    // Whether each account box is open goes along with its text, so the check can treat an account
    // the user cannot edit differently. It depends on the locks, so applyLocks() and applyTaxes()
    // must have run for the state being saved.
    in.accountOpen = fields()->widget(QStringLiteral("txtccuentacon"))->isEnabled();
    in.account = fields()->value(QStringLiteral("ccuentacon")).toString();
    in.taxAccountOpen = fields()->widget(QStringLiteral("txtccuentaimp"))->isEnabled();
    in.taxAccount = fields()->value(QStringLiteral("ccuentaimp")).toString();
    // The test for a posting account is passed in as a function, which keeps the ledger lookup out
    // of the rules themselves.
    const ConceptCheck c = checkConceptSave(in, [](const QString& a) { return ledgeraccounts::isPostingAccount(a.trimmed()); });
    if (c.step == 0) return true;
    Dialogs::current().message(c.message, c.title, Dialogs::Icon::Exclamation);
    // Step 4 sends the user to the global counter, which may be locked at that moment; a disabled
    // control cannot take the focus, so it is opened first.
    if (c.step == 4) fields()->setFieldEnabled(QStringLiteral("cmbcnumeconse"), true);
    if (QWidget* w = c.focus.isEmpty() ? nullptr : control<QWidget>(c.focus)) setFocusTo(w);
    return false;
}

bool cafpconext::moreSaveChecks() { return true; }

// The value to store for a column. It handles the columns whose control does not give the stored
// form directly, or whose value depends on another field, and leaves the rest to the base class.
// The marks pass through conformed() first, so what is stored follows the rules for the type of
// movement and not merely the look of the boxes.
Value cafpconext::columnValue(const QString& column) const {
    const ConceptMarks m = conformed(marks());
    // The refund is kept as "1" or "0", unlike the other marks, which use "S" and "N".
    // met_actuobjssql() reads it back by comparing with "0", so the two places must change
    // together.
    if (column == QLatin1String("creintegro")) return m.refund ? QStringLiteral("1") : QStringLiteral("0");
    if (column == QLatin1String("cfactoreos")) return m.factoring;
    if (column == QLatin1String("cgeneracxp")) return m.payable ? QStringLiteral("S") : QStringLiteral("N");
    if (column == QLatin1String("ccodprovee")) return m.supplier;
    if (column == QLatin1String("cesungasto")) return m.expense ? QStringLiteral("S") : QStringLiteral("N");
    if (column == QLatin1String("cligasocio")) return m.memberRelation ? QStringLiteral("S") : QStringLiteral("N");
    // A payable concept has no account of its own, so the column is stored empty even if the
    // locked box still shows one.
    if (column == QLatin1String("ccuentacon") && m.payable) return QString();
    // Only one kind of numbering is stored. A global concept gets its counter's name and an own
    // counter of 0; a normal one gets an empty name and the typed number as an integer.
    const bool global = fields()->value(QStringLiteral("cnormaglob")).toString() == QLatin1String("N");
    if (column == QLatin1String("cnumeconse"))
        return global ? storedCounterName(control<cmbingrsql>(QStringLiteral("cmbcnumeconse"))->value().toString()) : QString();
    if (column == QLatin1String("nconsecnom") && global) return Value(qint64(0));
    if (column == QLatin1String("nconsecnom")) return Value(fields()->value(column).toDecimal().toLongLong());
    const bool taxes = fields()->value(QStringLiteral("cusaimpues")).toString() == QLatin1String("S");
    // Without taxes the percentage is stored as 0 and the account empty, in step with what
    // applyTaxes() shows.
    if (column == QLatin1String("nimpuestos") && !taxes) return Decimal(0);
    if (column == QLatin1String("ccuentaimp") && !taxes) return QString();
    if (!m_extraLists && (column == QLatin1String("ccodformpa") || column == QLatin1String("ccodsisext"))) return QString();
    return CatalogueScreen::columnValue(column);
}

// Only a count of 0 allows the deletion. When the usage query fails (-1), its error is shown and
// the code goes on into the refusal: a concept whose use is unknown is not deleted.
bool cafpconext::met_validborrar() {
    const int used = conceptInUse(db(), code());
    if (used == -1) showFailedStatement(QStringLiteral("cafpconext"), QString(), QStringLiteral("Error"), Dialogs::Icon::Stop);
    if (used != 0) {
        Dialogs::current().message(QStringLiteral("No se puede borrar el registro"), QStringLiteral("Error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

void cafpconext::onPrint() { printConcepts(this, QStringLiteral("cafpconext")); }
