/*
 * Lets a user browse, add, re-describe and delete the rows of dededucaso, which tie a member to a
 * product under a number. Entering a member stores its condition, which narrows the product list,
 * and picking a product opens and fills the amount, term and account controls by that product's
 * rules. The maintenance group drives the met_ methods: one gathers and checks the input, the next
 * lists the column values, the next puts the claimed number into that list, and the last writes
 * the opening movement with that number, so an insert needs them in that order. An update writes
 * the description alone, and a delete is refused while movements other than the opening one exist.
 */
#include "defpdedaso2.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "schema/savings/MemberProductRecords.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/LedgerAccounts.h"
#include "services/ProductMovementWriter.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace si = savings::instances;

namespace {

// The member's name as stored (surnames and given names in fixed parts padded with
// blanks), shown with its parts one blank apart.
QString readableName(const QString& stored) { return stored.simplified(); }

const QString kTable = QStringLiteral("dededucaso");
// Name of the session cursor behind the product list. products() fetches it by this name, so
// filling the list and reading the chosen product's rules work on the same rows.
const QString kProducts = QStringLiteral("CurDeducci_0015");
const QString kValidation = QStringLiteral("Mensaje de Validación");
const QString kValidationLower = QStringLiteral("Mensaje de validación");
const QString kError = QStringLiteral("Mensaje de Error");

// The columns read and inserted, in their order.
const QStringList& instanceColumns() {
    // met_actusentsql names these same 22 columns, in this order, when it builds an insert. A
    // column added or moved here needs the same change there.
    static const QStringList c = {
        QStringLiteral("ccoddeducc"), QStringLiteral("cidasociad"), QStringLiteral("cdescripci"), QStringLiteral("cnumdeducc"),
        QStringLiteral("nmtoporcen"), QStringLiteral("nmtocuotas"), QStringLiteral("nmtoprinci"), QStringLiteral("nmtointere"),
        QStringLiteral("nmtopendie"), QStringLiteral("nmtotransi"), QStringLiteral("ncuotatran"), QStringLiteral("nplazodedu"),
        QStringLiteral("cnumepagos"), QStringLiteral("ccuentacon"), QStringLiteral("cnombusuar"), QStringLiteral("dfechainic"),
        QStringLiteral("dfechafina"), QStringLiteral("dfecactman"), QStringLiteral("dfecactpla"), QStringLiteral("dfecultenv"),
        QStringLiteral("cnombalias"), QStringLiteral("ccuentaint")};
    return c;
}

// The date that new instances start from and that leaveStart compares with. The session's date has
// priority; the machine's own date serves only when the session holds no valid one.
QDate workingDate() {
    const QDate d = globals().vpbdfechahoy;
    return d.isValid() ? d : QDate::currentDate();
}

// The caption is a QString because some captions contain the member word, known only at run time.
// An empty column marks a box that is filled by hand, and an empty button name a box without a
// look-up button.
Field text(const char* name, const QString& caption, int length, const char* column = "", const char* button = "") {
    Field f{QString::fromLatin1(name), caption, FieldKind::Text, length, {}, QString::fromLatin1(column)};
    f.buttonName = QString::fromLatin1(button);
    return f;
}

// The caption is read as UTF-8, unlike the names, because "Intéreses:" has an accented letter that
// Latin-1 decoding would garble. The length of 35 holds until load() replaces it with the length
// of the chart's mask.
Field account(const char* name, const char* caption, const char* column, const char* button) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Account, 35, {}, QString::fromLatin1(column)};
    f.extra = QStringLiteral("plain");
    f.buttonName = QString::fromLatin1(button);
    return f;
}

}  // namespace

// The word comes with a blank on each side so that messages can join it directly: with "Asociado",
// "Código de" + " Asociado " + "no existe" gives "Código de Asociado no existe". Texts around it
// must not add blanks of their own.
QString defpdedaso2::memberWord() { return u' ' + globals().vpbc_asociado.trimmed() + u' '; }

QString defpdedaso2::hasMovementsMessage() {
    return QStringLiteral("No es permitido borrar la deducción - La deducción posee transacciones");
}

// The controls come first because the look-ups' handlers work on them and on the maintenance
// group. Captions take the member word from the globals here, once, so it must be set before the
// form is created.
defpdedaso2::defpdedaso2(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("defpdedaso2"));
    setWindowTitle(QStringLiteral("Deducciones del Asociado"));
    build();
    buildLookups();
}

// Defined here, where the look-up classes are complete types: the owning pointers need that to
// delete their windows.
defpdedaso2::~defpdedaso2() = default;

frmbusquesql* defpdedaso2::memberLookup() const { return m_memberLookup.get(); }
frmbusquesql* defpdedaso2::productLookup() const { return m_productLookup.get(); }
frmbuscuen* defpdedaso2::accountLookup() const { return m_accountLookup.get(); }
Cursor& defpdedaso2::products() { return session().cursor(kProducts); }

// Here 2 stands for percentage, and the saving code reads any other value as a fixed quota. Code
// that stores or compares the kind must keep that numbering.
optiongroupqx* defpdedaso2::quotaKind() const { return m_form.get<optiongroupqx>(QStringLiteral("OpGTipDedu")); }
optiongroupqx* defpdedaso2::termKind() const { return m_form.get<optiongroupqx>(QStringLiteral("OpGTipPlaz")); }

// Builds the panel, then the maintenance group, and connects handlers last. The connections find
// the controls by object name, so a renamed or missing field leaves a null pointer there; names
// must match exactly in both places.
void defpdedaso2::build() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("shacuadro31"));
    // The name box has no column in dededucaso. memberEntered and met_actuobjssql fill it from
    // asmaestras.
    Field name = text("TxtNomAsoc", QString(), 40);
    name.sameRow = true;
    Field productButton{QStringLiteral("CmdBusqDed"), QStringLiteral("..."), FieldKind::Button};
    productButton.sameRow = true;
    // Neither option group has a column. The quota kind is worked out again from nmtoporcen, and
    // the term kind from dfechafina and nplazodedu, each time a stored row is shown.
    Field kind{QStringLiteral("OpGTipDedu"), QStringLiteral("UIiliza"), FieldKind::Option};
    kind.options = {QStringLiteral("Cuota"), QStringLiteral("Porcentaje")};
    Field term{QStringLiteral("OpGTipPlaz"), QStringLiteral("Maneja"), FieldKind::Option};
    term.options = {QStringLiteral("Plazo"), QStringLiteral("Periodo"), QStringLiteral("No maneja plazo/periodo")};
    m_form.add(new FieldPanel(frame, {
        text("TxtCodAsoc", u' ' + memberWord() + u' ', 20, "cidasociad", "CmdBusqAso"),
        name,
        {QStringLiteral("CmbDeducci"), QStringLiteral("Deducción:"), FieldKind::Combo, 30, {}, QStringLiteral("ccoddeducc")},
        productButton,
        text("TxtDescrip", QStringLiteral("Descripción"), 30, "cdescripci"),
        kind,
        {QStringLiteral("TxtMontCuo"), QStringLiteral("Monto de la Cuota:"), FieldKind::Amount, 0, QStringLiteral("9,999,999.99"),
         QStringLiteral("nmtocuotas")},
        {QStringLiteral("TxtPorcent"), QStringLiteral("Porcentaje:"), FieldKind::Amount, 0, QStringLiteral("99.99"),
         QStringLiteral("nmtoporcen")},
        {QStringLiteral("TxtFecinic"), QStringLiteral("Deduce a partir de:"), FieldKind::Date, 0, {}, QStringLiteral("dfechainic")},
        term,
        {QStringLiteral("SpNPlazDed"), QStringLiteral("Plazo en meses:"), FieldKind::Spin, 0, QStringLiteral("0:240"),
         QStringLiteral("nplazodedu")},
        {QStringLiteral("TxtFecFina"), QStringLiteral("Fecha final:"), FieldKind::Date, 0, {}, QStringLiteral("dfechafina")},
        {QStringLiteral("lbtcuentas"), QStringLiteral("Cuentas Contables"), FieldKind::Caption},
        account("TxtCueCont", "Principal:", "ccuentacon", "CmdBusqCue"),
        account("TxtCueInte", "Intéreses:", "ccuentaint", "CmdBusqCuI"),
    }));
    m_form.setColumns(&schema::memberproducts::instanceRecord());
    auto* productPicker = m_form.get<QPushButton>(QStringLiteral("CmdBusqDed"));
    productPicker->setFixedWidth(productPicker->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
    // The name is display only: read-only stops typing, and without a focus policy the keyboard
    // passes over the box.
    m_form.get<txttexcarc>(QStringLiteral("TxtNomAsoc"))->setReadOnly(true);
    m_form.get<txttexcarc>(QStringLiteral("TxtNomAsoc"))->setFocusPolicy(Qt::NoFocus);
    m_form.get<txttexcarc>(QStringLiteral("TxtDescrip"))->setMaxLength(30);
    m_form.get<txttexcarc>(QStringLiteral("TxtCodAsoc"))->setMaxLength(20);

    m_grp = new cmgmantenimie(this);
    // Hands the group this form, whose met_ methods supply the table, the values and the checks.
    // Printing is both hidden and disabled.
    m_grp->setCallbacks(this);
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);
    m_grp->setButtonEnabled(MaintenanceGroup::Print, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(frame);
    layout->addStretch(1);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));

    // Buttons and leaving checks.
    connect(findChild<QPushButton*>(QStringLiteral("CmdBusqAso")), &QPushButton::clicked, this, [this] { openMemberLookup(2); });
    connect(m_form.get<QPushButton>(QStringLiteral("CmdBusqDed")), &QPushButton::clicked, this, [this] { openProductLookup(); });
    connect(findChild<QPushButton*>(QStringLiteral("CmdBusqCue")), &QPushButton::clicked, this, [this] { openAccountLookup(1); });
    connect(findChild<QPushButton*>(QStringLiteral("CmdBusqCuI")), &QPushButton::clicked, this, [this] { openAccountLookup(2); });
    // Of the leaving checks installed here, leaveAmount, leaveStart and leaveEnd can answer false
    // and so refuse the entry. Those for the member, the months and the accounts always answer
    // true: they inform the user and let the entry stand.
    m_form.get<txttexcarc>(QStringLiteral("TxtCodAsoc"))->setValid([this] { return memberEntered(); });
    connect(m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci")), &cmbingrsql::userChanged, this, [this] { productPicked(); });
    connect(termKind(), &optiongroupqx::userChanged, this, [this] { termKindChanged(); });
    m_form.get<txtdetalle>(QStringLiteral("TxtMontCuo"))->setValid([this] { return leaveAmount(QStringLiteral("TxtMontCuo")); });
    m_form.get<txtdetalle>(QStringLiteral("TxtPorcent"))->setValid([this] { return leaveAmount(QStringLiteral("TxtPorcent")); });
    m_form.get<txtfechas>(QStringLiteral("TxtFecinic"))->setValid([this] { return leaveStart(); });
    m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->setValid([this] { return leaveEnd(); });
    installValid(m_form.widget(QStringLiteral("SpNPlazDed")), [this] { return leaveMonths(); });
    m_form.get<txtcuecont>(QStringLiteral("TxtCueCont"))->setValid([this] { return leaveAccount(QStringLiteral("TxtCueCont")); });
    m_form.get<txtcuecont>(QStringLiteral("TxtCueInte"))->setValid([this] { return leaveAccount(QStringLiteral("TxtCueInte")); });
}

// Configures what does not change between openings: table, columns, captions and handlers. The
// conditions are set by the open methods each time, and the session and the account mask by
// load().
void defpdedaso2::buildLookups() {
    const QString word = globals().vpbc_asociado.trimmed();
    // Windows of their own (not children), so that showing one can disable this form.
    m_memberLookup = std::make_unique<frmbusquesql>();
    frmbusquesql& m = *m_memberLookup;
    m.setObjectName(QStringLiteral("FrmBusqAso"));
    m.prp_nombretabla = QStringLiteral("asmaestras");
    m.prp_campostabla = QStringLiteral("cidasociad,ccedulasoc,cnombreaso");
    m.prp_llaveprinci = QStringLiteral("cidasociad");
    m.prp_ordentablas = QStringLiteral("cidasociad");
    m.prp_aliastablac = QStringLiteral("curbusqaso_0015");
    m.prp_captionform = QStringLiteral("Búsqueda de  Asociados");
    m.setOrderList({{QStringLiteral("Código del ") + word, QStringLiteral("cidasociad")},
                    {QStringLiteral("Cédula del ") + word, QStringLiteral("ccedulasoc")},
                    {QStringLiteral("Nombre del ") + word, QStringLiteral("cnombreaso")}});
    m.setGridColumns({QStringLiteral("Cód. ") + word, QStringLiteral("Céd. ") + word, QStringLiteral("Nombre del ") + word},
                     {110, 110, 300});
    // One window serves two purposes, told apart by the mode openMemberLookup stored before
    // showing it. Mode 2 puts the code in the box and runs memberEntered, as if it had been typed;
    // the other mode moves the group to an existing instance of that member.
    connect(&m, &frmbusquesql::keyAccepted, this, [this](const Value& key) {
        const QString member = key.toString().trimmed();
        if (vpbn_busasociad0015 == 2) {
            m_form.setValue(QStringLiteral("cidasociad"), member);
            memberEntered();
            return;
        }
        // The member's first instance, in the group's order.
        Cursor first;
        // The sort and the three values follow the group's key order of member, product, number.
        // If a member holds product B number 001 and product A numbers 001 and 002, the group goes
        // to A 001. A failed query or an empty answer leaves the group where it is.
        if (sqlqry(QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc FROM dededucaso WHERE cidasociad = ?"
                                  " ORDER BY ccoddeducc, cnumdeducc LIMIT 1"),
                   {member}, &first)
                == 1
            && !first.isEmpty())
            m_grp->met_actbusqueda({first.value(0, 0), first.value(0, 1), first.value(0, 2)});
    });

    m_productLookup = std::make_unique<frmbusquesql>();
    frmbusquesql& p = *m_productLookup;
    p.setObjectName(QStringLiteral("FrmbusqDed"));
    p.prp_nombretabla = QStringLiteral("decdeducci");
    p.prp_campostabla = QStringLiteral("ccoddeducc,cdesdeducc");
    p.prp_llaveprinci = QStringLiteral("ccoddeducc");
    p.prp_ordentablas = QStringLiteral("ccoddeducc");
    p.prp_aliastablac = QStringLiteral("curbusqded_0015");
    p.prp_captionform = QStringLiteral("Búsqueda de Deducciones");
    p.setOrderList({{QStringLiteral("Código"), QStringLiteral("ccoddeducc")},
                    {QStringLiteral("Descripción"), QStringLiteral("cdesdeducc")}});
    p.setGridColumns({QStringLiteral("Cód. Deducción"), QStringLiteral("Descripción de la Deducción")}, {110, 300});
    // The list must take the key before productPicked runs, because productPicked reads the
    // product from the list's current value and not from the key.
    connect(&p, &frmbusquesql::keyAccepted, this, [this](const Value& key) {
        m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci"))->setValue(key);
        productPicked();
    });

    m_accountLookup = std::make_unique<frmbuscuen>();
    frmbuscuen& a = *m_accountLookup;
    a.setObjectName(QStringLiteral("Frmbuscuen"));
    a.prp_aliastablac = QStringLiteral("curbuscuen_0015");
    a.prp_captionform = QStringLiteral("Búsqueda de Cuentas Contables");
    // The filter keeps to accounts whose cauxiliarc is 'S'. It is stored on the window, and
    // openAccountLookup copies it into the active condition at each opening.
    a.filtro_cuenta = QStringLiteral("cauxiliarc = ?");
    a.filtro_params = {QStringLiteral("S")};
    a.setGridColumns({QStringLiteral("Cuenta"), QStringLiteral("Descripción")}, {150, 300});
    connect(&a, &frmbusquesql::keyAccepted, this, [this](const Value& key) {
        // openAccountLookup stored which button was pressed: 2 is the interest account, and any
        // other value the principal one.
        const QString box = vpbn_buscuencon0015 == 2 ? QStringLiteral("TxtCueInte") : QStringLiteral("TxtCueCont");
        m_form.get<txtcuecont>(box)->setValue(key.toString());
    });
}

bool defpdedaso2::load() {
    // The chart's mask: the account boxes' entry mask and its length their longest text.
    Cursor mask;
    // A failed query or an empty coparametr leaves m_mask as it was. While it is empty, the
    // account boxes keep the length they were built with.
    if (sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr"), {}, &mask) == 1 && !mask.isEmpty())
        m_mask = mask.value(0, 0).toString().trimmed();
    // applyChartMask takes no argument, so the mask is put in the globals before the loop calls
    // it. A mask of "9-99-99" has 7 characters, so each account box then accepts at most 7,
    // separators included.
    globalsForUpdate().vpbc_imputmasca = m_mask;
    for (const char* box : {"TxtCueCont", "TxtCueInte"}) {
        auto* b = m_form.get<txtcuecont>(QString::fromLatin1(box));
        b->applyChartMask();
        if (!m_mask.isEmpty()) b->setMaxLength(int(m_mask.size()));
    }
    // The look-ups have no parent form to take a data session from, so they receive this one
    // before any of them can be opened.
    for (frmbusquesql* l : {m_memberLookup.get(), m_productLookup.get(), static_cast<frmbusquesql*>(m_accountLookup.get())})
        l->setDataSession(&session());
    // Set here and not with the other order lists because the account entry needs the mask and its
    // length, which are known only after the query above.
    m_accountLookup->setOrderList({{QStringLiteral("Cuenta"), QStringLiteral("ccuentacon"), m_mask, int(m_mask.size())},
                                   {QStringLiteral("Descripción"), QStringLiteral("cdescripci")}});
    // Every active product, until a member says which it may hold.
    return loadProducts(QStringLiteral("cactivoaso = 'S'"), {});
}

// As windows without a parent they would stay open after this form goes, so they are closed by
// hand. The objects themselves live until the form is destroyed.
void defpdedaso2::unload() {
    m_memberLookup->close();
    m_productLookup->close();
    m_accountLookup->close();
}

// Refills the shared product cursor and binds it to the list. The condition becomes part of the
// SQL text, so callers pass fixed text with ? marks and give the values in params. A database
// error is shown here and answered with false; an empty result is not an error.
bool defpdedaso2::loadProducts(const QString& condition, const Params& params) {
    Cursor& rows = products();
    if (sqlqry(QStringLiteral("SELECT %1 FROM decdeducci WHERE %2 ORDER BY cdesdeducc")
                   .arg(si::productColumns().join(QStringLiteral(", ")), condition),
               params, &rows)
        == 0) {
        prc_menerrorsql();
        return false;
    }
    // A cursor left without columns gets their names, so that the list and productRow can still
    // look up columns by name when there are no rows.
    if (rows.columnCount() == 0) rows.reset(si::productColumns());
    FillScope fill;
    m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci"))->setRowSource(rows, {QStringLiteral("cdesdeducc")},
                                                                      QStringLiteral("ccoddeducc"));
    return true;
}

// The active products a member of this condition may hold.
bool defpdedaso2::loadProductsForMember() {
    // A product with cmanestatu 'N' is offered whatever the member's condition; one with 'S' only
    // when its cstatusaso equals that condition. For a member with condition "A", an 'S' product
    // for "B" is left out. openProductLookup repeats this text, and the two must change together,
    // or the window could return a code the list does not contain.
    return loadProducts(QStringLiteral("cactivoaso = 'S' AND (cmanestatu = 'N' OR (cmanestatu = 'S' AND cstatusaso = ?))"),
                        {m_condition});
}

// Finds the chosen product in the cursor, or answers -1. Both codes are trimmed so that padding
// blanks do not matter, and an empty code never matches, not even a row whose own code is blank.
int defpdedaso2::productRow() const {
    auto* list = m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci"));
    const QString code = list->value().toString().trimmed();
    const Cursor& rows = const_cast<defpdedaso2*>(this)->products();
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed() == code && !code.isEmpty()) return r;
    return -1;
}

// Without a chosen product this answers default rules instead of failing. Callers that need a real
// product test for an empty code, as productPicked and met_validsalvar do.
si::ProductRules defpdedaso2::chosenRules() const {
    const int row = productRow();
    return row < 0 ? si::ProductRules{} : si::ProductRules::of(const_cast<defpdedaso2*>(this)->products(), row);
}

// ---------------------------------------------------------------------------- look-ups

void defpdedaso2::openMemberLookup(int mode) {
    // Stored before the window opens because the handler that receives the key reads it to decide
    // what the key is for.
    vpbn_busasociad0015 = mode;
    frmbusquesql& m = *m_memberLookup;
    // When searching for an existing instance, only members with at least one row in dededucaso
    // are listed, as the others have nothing to move to. When entering a member for a new
    // instance, the whole of asmaestras is offered.
    if (mode == 1) {
        m.vpbc_condictabl = QStringLiteral("EXISTS (SELECT 1 FROM dededucaso d WHERE d.cidasociad = asmaestras.cidasociad)");
    } else {
        m.vpbc_condictabl.clear();
    }
    // Neither condition has a ? mark, so no parameters may remain.
    m.vpbc_condicparams.clear();
    if (!m.init()) return;
    m.showFor(this);
}

void defpdedaso2::openProductLookup() {
    frmbusquesql& p = *m_productLookup;
    p.vpbc_condictabl = QStringLiteral("cactivoaso = 'S' AND (cmanestatu = 'N' OR (cmanestatu = 'S' AND cstatusaso = ?))");
    // The member's condition is read at each opening, so the window follows the member last
    // entered. memberEntered enables the button only after storing that condition.
    p.vpbc_condicparams = {m_condition};
    if (!p.init()) return;
    p.showFor(this);
}

void defpdedaso2::openAccountLookup(int which) {
    // Remembered for the handler, which gets just the account and could not otherwise tell which
    // of the two boxes to fill.
    vpbn_buscuencon0015 = which;
    frmbuscuen& a = *m_accountLookup;
    a.vpbc_condictabl = a.filtro_cuenta;
    a.vpbc_condicparams = a.filtro_params;
    if (!a.init()) return;
    a.showFor(this);
}

void defpdedaso2::onSearch() { openMemberLookup(1); }

// ---------------------------------------------------------------------------- entering

bool defpdedaso2::memberEntered() {
    // Acts only while a new instance is being entered, so leaving the box while browsing or
    // modifying neither reloads the products nor clears the chosen one.
    const QString member = m_form.value(QStringLiteral("cidasociad")).toString().trimmed();
    if (member.isEmpty() || m_grp->mode() != MaintenanceGroup::Mode::New) return true;
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT cnombreaso, ccondasoci FROM asmaestras WHERE cidasociad = ?"), {member}, &found);
    // sqlqry answers 0 when the statement fails. That is kept apart from an empty result, which
    // means the query worked but the member does not exist.
    if (r == 0) {
        prc_menerrorsql();
        return true;
    }
    if (found.isEmpty()) {
        m_form.get<txttexcarc>(QStringLiteral("TxtNomAsoc"))->setValue(QString());
        // An unknown code may stay in the box, but the product list and its button are locked
        // until a code that exists is entered.
        m_form.setFieldEnabled(QStringLiteral("CmbDeducci"), false);
        m_form.setFieldEnabled(QStringLiteral("CmdBusqDed"), false);
        Dialogs::current().message(QStringLiteral("Código de") + memberWord() + QStringLiteral("no existe"), kValidation);
        return true;
    }
    m_form.get<txttexcarc>(QStringLiteral("TxtNomAsoc"))->setValue(readableName(found.value(0, 0).toString()));
    // Must be stored before loadProductsForMember, which passes it as the query's parameter.
    m_condition = found.value(0, 1).toString().trimmed();
    loadProductsForMember();
    // The list was refilled for this member, so it starts with nothing chosen and the product has
    // to be picked under the new condition.
    m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci"))->setCurrentIndex(-1);
    m_form.setFieldEnabled(QStringLiteral("CmbDeducci"), true);
    m_form.setFieldEnabled(QStringLiteral("CmdBusqDed"), true);
    return true;
}

void defpdedaso2::productPicked() {
    // Product defaults belong to new instances only; in any other mode they would overwrite the
    // stored values on screen.
    if (m_grp->mode() != MaintenanceGroup::Mode::New) return;
    const si::ProductRules rules = chosenRules();
    if (rules.code.isEmpty()) return;
    FillScope fill;
    const QString member = m_form.value(QStringLiteral("cidasociad")).toString().trimmed();
    Cursor held;
    // Holding the product already is only announced. The entry goes on, because instances of one
    // product are told apart by their number and the save gives the new one the next number.
    if (sqlqry(QStringLiteral("SELECT 1 FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ? LIMIT 1"), {member, rules.code},
               &held)
            == 1
        && !held.isEmpty())
        Dialogs::current().message(QStringLiteral("El socio ya posee esta deducción"), kValidationLower);
    m_form.setFieldEnabled(QStringLiteral("TxtFecinic"), true);
    m_form.setFieldEnabled(QStringLiteral("TxtDescrip"), true);
    // The quota kind follows the product; the other amount is 0 and hidden.
    quotaKind()->setValue(int(rules.byQuota ? si::QuotaKind::Quota : si::QuotaKind::Percent));
    const QString shown = rules.byQuota ? QStringLiteral("TxtMontCuo") : QStringLiteral("TxtPorcent");
    const QString other = rules.byQuota ? QStringLiteral("TxtPorcent") : QStringLiteral("TxtMontCuo");
    // For a quota product with a default of 500, the quota box shows 500 and the percentage is set
    // to 0 and hidden. For a percentage product the roles swap. Zeroing the hidden box keeps an
    // amount from an earlier pick out of the input that met_validsalvar gathers.
    m_form.get<txtdetalle>(shown)->setValue(rules.byQuota ? rules.defaultQuota : rules.defaultPercent);
    m_form.get<txtdetalle>(other)->setValue(Decimal());
    m_form.setShown(shown, true);
    m_form.setFieldEnabled(shown, true);
    m_form.setShown(other, false);
    // The term follows the product.
    termKind()->setValue(int(rules.usesTerm ? si::TermKind::Term : si::TermKind::None));
    // The user may change the term kind only if the product uses terms. It then starts as months,
    // and termKindChanged handles a switch to an end date or to no term.
    m_form.setFieldEnabled(QStringLiteral("OpGTipPlaz"), rules.usesTerm);
    m_form.setShown(QStringLiteral("SpNPlazDed"), rules.usesTerm);
    m_form.setFieldEnabled(QStringLiteral("SpNPlazDed"), rules.usesTerm);
    // Both starting kinds, months and none, work without an end date, so a date left from an
    // earlier choice is hidden and emptied.
    m_form.setShown(QStringLiteral("TxtFecFina"), false);
    m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->clear();
    if (!rules.usesTerm) m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"))->setValue(0);
    // Own accounts only where the product allows them.
    for (const char* box : {"TxtCueCont", "TxtCueInte"}) {
        m_form.setFieldEnabled(QString::fromLatin1(box), rules.ownAccounts);
        // An account typed for an earlier product is erased when the new one allows no own
        // accounts, since the disabled box would otherwise go on showing it.
        if (!rules.ownAccounts) m_form.get<txtcuecont>(QString::fromLatin1(box))->setValue(QString());
    }
}

// Keeps months and end date exclusive: the chosen kind shows its own control, and the value of the
// other is reset before it is hidden. Choosing an end date after typing 12 months, for instance,
// sets the months back to 0.
void defpdedaso2::termKindChanged() {
    FillScope fill;
    auto* months = m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"));
    auto* end = m_form.get<txtfechas>(QStringLiteral("TxtFecFina"));
    switch (si::TermKind(termKind()->value())) {
    case si::TermKind::Term:
        m_form.setShown(QStringLiteral("SpNPlazDed"), true);
        m_form.setFieldEnabled(QStringLiteral("SpNPlazDed"), true);
        end->clear();
        m_form.setShown(QStringLiteral("TxtFecFina"), false);
        break;
    case si::TermKind::Period:
        months->setValue(0);
        m_form.setShown(QStringLiteral("SpNPlazDed"), false);
        m_form.setFieldEnabled(QStringLiteral("SpNPlazDed"), false);
        m_form.setShown(QStringLiteral("TxtFecFina"), true);
        m_form.setFieldEnabled(QStringLiteral("TxtFecFina"), true);
        break;
    case si::TermKind::None:
        months->setValue(0);
        end->clear();
        m_form.setShown(QStringLiteral("SpNPlazDed"), false);
        m_form.setShown(QStringLiteral("TxtFecFina"), false);
        break;
    }
}

// Serves both amount boxes with the same minimum and maximum of the chosen product. When
// checkAmount gives a message, the box takes the replacement value that came with it before the
// message is shown, and the entry is refused.
bool defpdedaso2::leaveAmount(const QString& box) {
    const si::ProductRules rules = chosenRules();
    auto* b = m_form.get<txtdetalle>(box);
    const si::AmountCheck c = si::checkAmount(b->value(), rules.minimum, rules.maximum);
    if (c.message.isEmpty()) return true;
    b->setValue(c.value);
    Dialogs::current().message(c.message, kError);
    return false;
}

bool defpdedaso2::leaveStart() {
    auto* b = m_form.get<txtfechas>(QStringLiteral("TxtFecinic"));
    // An empty date passes here. The working date itself is accepted: if that is the 10th, then
    // the 10th and later pass, while the 9th is replaced by the 10th and refused.
    if (!b->date().isValid() || b->date() >= workingDate()) return true;
    b->setDate(workingDate());
    Dialogs::current().message(QStringLiteral("La Fecha de inicio debe ser mayor ó igual a la fecha actual"), kError);
    return false;
}

bool defpdedaso2::leaveEnd() {
    const QDate end = m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->date();
    const QDate start = m_form.get<txtfechas>(QStringLiteral("TxtFecinic"))->date();
    // The end must be strictly later than the start, so the same day is refused. Unlike
    // leaveStart, this leaves the typed date in place for the user to correct. An empty end date
    // passes.
    if (!end.isValid() || end > start) return true;
    Dialogs::current().message(QStringLiteral("La fecha final debe ser mayor a la fecha inicial"), kValidationLower);
    return false;
}

bool defpdedaso2::leaveMonths() {
    // Zero months brings a message but does not hold the user in the box. The number is handed to
    // firstSaveRefusal again when saving.
    if (m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"))->value() <= 0)
        Dialogs::current().message(QStringLiteral("El plazo de la deducción del") + memberWord()
                                       + QStringLiteral("debe ser mayor a cero"),
                                   kValidationLower);
    return true;
}

bool defpdedaso2::leaveAccount(const QString& box) {
    const QString account = m_form.get<txtcuecont>(box)->value();
    // An empty box is accepted without a look-up. An account that is not a posting account is
    // announced but kept, and for a new instance met_validsalvar looks it up again.
    if (!account.isEmpty() && !ledgeraccounts::isPostingAccount(account))
        Dialogs::current().message(QStringLiteral("Cuenta Contable No existe"), kValidation);
    return true;
}

// ---------------------------------------------------------------------------- the cycle

void defpdedaso2::met_ejeciniciar() {
    m_grp->propnombretabla = kTable;
    m_grp->propcampostabla = instanceColumns();
    // This is also the order of the key values passed to met_actbusqueda and placed in
    // vpbc_llaveactua. Changing it means changing those lists too.
    m_grp->prop_ordentabla = {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")};
    m_grp->propdescritabla = QStringLiteral("Deducción del Asociado");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = {};
}

void defpdedaso2::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    // The instance's product alone in the list.
    const QString product = row.value(QStringLiteral("ccoddeducc")).toString().trimmed();
    // Loaded by code alone, without the active or condition filters, so that an instance of a
    // product since made inactive still shows its description. It runs before the form is read so
    // that the list already holds the row's code.
    loadProducts(QStringLiteral("ccoddeducc = ?"), {product});
    m_form.read(row);
    m_form.get<txtcuecont>(QStringLiteral("TxtCueCont"))->setValue(row.value(QStringLiteral("ccuentacon")).toString());
    m_form.get<txtcuecont>(QStringLiteral("TxtCueInte"))->setValue(row.value(QStringLiteral("ccuentaint")).toString());
    // The kind is not stored, so it is derived from the row's percentage, and the amount box that
    // does not apply is hidden. A new instance is saved with one of the two amounts at zero, which
    // is what lets the kind be told again.
    const si::QuotaKind kind = si::shownQuotaKind(row.value(QStringLiteral("nmtoporcen")).toDecimal());
    quotaKind()->setValue(int(kind));
    m_form.setShown(QStringLiteral("TxtMontCuo"), kind == si::QuotaKind::Quota);
    m_form.setShown(QStringLiteral("TxtPorcent"), kind == si::QuotaKind::Percent);
    const si::TermKind term =
        si::shownTermKind(row.value(QStringLiteral("dfechafina")).toDate(), row.value(QStringLiteral("nplazodedu")).toInt());
    termKind()->setValue(int(term));
    m_form.setShown(QStringLiteral("SpNPlazDed"), term == si::TermKind::Term);
    m_form.setShown(QStringLiteral("TxtFecFina"), term == si::TermKind::Period);
    // The member's name and condition.
    Cursor member;
    // Emptied first, as is the name, so that a member who cannot be read does not appear with the
    // name and condition of the row shown before.
    m_condition.clear();
    QString name;
    if (sqlqry(QStringLiteral("SELECT cnombreaso, ccondasoci FROM asmaestras WHERE cidasociad = ?"),
               {row.value(QStringLiteral("cidasociad"))}, &member)
            == 1
        && !member.isEmpty()) {
        name = readableName(member.value(0, 0).toString());
        m_condition = member.value(0, 1).toString().trimmed();
    }
    m_form.get<txttexcarc>(QStringLiteral("TxtNomAsoc"))->setValue(name);
}

void defpdedaso2::lockAll() {
    m_form.setAllEnabled(false);
    // This button belongs to the member box and is not a field of its own, so it is switched
    // separately here and in met_actuobjsinc.
    findChild<QPushButton*>(QStringLiteral("CmdBusqAso"))->setEnabled(false);
}

void defpdedaso2::met_desactvobjs() { lockAll(); }

// Starts a new instance with just the member code and its look-up open. The rest opens in steps:
// memberEntered enables the product, and productPicked enables the date, description, amount, term
// and accounts that the product allows.
void defpdedaso2::met_actuobjsinc() {
    vpbl_bandincmod0015 = true;
    vpbc_cnumdeducc0015.clear();
    lockAll();
    m_form.setFieldEnabled(QStringLiteral("TxtCodAsoc"), true);
    findChild<QPushButton*>(QStringLiteral("CmdBusqAso"))->setEnabled(true);
    // No member is known yet, so the condition of the row last shown is dropped and the list
    // returns to every active product.
    m_condition.clear();
    loadProducts(QStringLiteral("cactivoaso = 'S'"), {});
    for (const char* box : {"TxtCodAsoc", "TxtNomAsoc", "TxtDescrip"}) m_form.get<txttexcarc>(QString::fromLatin1(box))->setValue({});
    for (const char* box : {"TxtCueCont", "TxtCueInte"}) m_form.get<txtcuecont>(QString::fromLatin1(box))->setValue({});
    m_form.get<cmbingrsql>(QStringLiteral("CmbDeducci"))->setCurrentIndex(-1);
    m_form.get<txtdetalle>(QStringLiteral("TxtMontCuo"))->setValue(Decimal());
    m_form.get<txtdetalle>(QStringLiteral("TxtPorcent"))->setValue(Decimal());
    m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"))->setValue(0);
    m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->clear();
    // Proposes the earliest date leaveStart accepts, so an untouched start date passes the check.
    m_form.get<txtfechas>(QStringLiteral("TxtFecinic"))->setDate(workingDate());
    setFocusTo(m_form.widget(QStringLiteral("TxtCodAsoc")));
}

void defpdedaso2::met_actuobjsmod() {
    vpbl_bandincmod0015 = false;
    lockAll();
    // The description is the one field opened, matching met_actusentsql, which writes only
    // cdescripci on an update. Opening another field here would have no effect on the row without
    // a change there.
    m_form.setFieldEnabled(QStringLiteral("TxtDescrip"), true);
    setFocusTo(m_form.widget(QStringLiteral("TxtDescrip")));
}

// Gathers the screen into a plain SaveInput and leaves the rules to firstSaveRefusal, then shows
// its message and moves the focus. The chosen product supplies the limits; when modifying, the
// list holds the row's own product, so they are available then too.
bool defpdedaso2::met_validsalvar() {
    const si::ProductRules rules = chosenRules();
    si::SaveInput in;
    in.isNew = m_grp->mode() == MaintenanceGroup::Mode::New;
    in.working = workingDate();
    in.start = m_form.get<txtfechas>(QStringLiteral("TxtFecinic"))->date();
    in.description = m_form.value(QStringLiteral("cdescripci")).toString();
    in.kind = si::QuotaKind(quotaKind()->value() == 2 ? 2 : 1);
    in.quota = m_form.get<txtdetalle>(QStringLiteral("TxtMontCuo"))->value();
    in.percent = m_form.get<txtdetalle>(QStringLiteral("TxtPorcent"))->value();
    in.minimum = rules.minimum;
    in.maximum = rules.maximum;
    // Brings the group's value into the three kinds before the cast: 0 becomes 1 and 4 becomes 3.
    // met_actusentsql does the same, so the kind checked is the kind saved.
    in.term = si::TermKind(std::clamp(termKind()->value(), 1, 3));
    in.months = m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"))->value();
    in.end = m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->date();
    in.ownAccounts = rules.ownAccounts;
    // The chart is consulted only for a new instance whose product allows own accounts. Otherwise
    // the two posting flags keep their defaults and ownAccounts tells the rules which case it is.
    if (in.isNew && rules.ownAccounts) {
        in.principalPosting = ledgeraccounts::isPostingAccount(m_form.get<txtcuecont>(QStringLiteral("TxtCueCont"))->value());
        in.interestPosting = ledgeraccounts::isPostingAccount(m_form.get<txtcuecont>(QStringLiteral("TxtCueInte"))->value());
    }
    // Comes before the general checks because, with no product, the limits gathered above are only
    // default values and a message about amounts would mislead.
    if (in.isNew && rules.code.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Debe escoger la deducción"), kValidation);
        setFocusTo(m_form.widget(QStringLiteral("CmbDeducci")));
        return false;
    }
    const si::Refusal r = si::firstSaveRefusal(in);
    if (r.message.isEmpty()) return true;
    Dialogs::current().message(r.message, r.title);
    if (!r.focus.isEmpty()) setFocusTo(m_form.widget(r.focus));
    return false;
}

// Fills in the values for the group's statement. A delete needs none, an update sends the
// description, and an insert sends the full column list, with the number still empty for
// met_procpresalv to fill.
bool defpdedaso2::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;
    if (a == MaintenanceAction::Update) {
        s.vpbc_updattabla = {{QStringLiteral("cdescripci"), m_form.value(QStringLiteral("cdescripci")).toString().trimmed()}};
        return true;
    }
    const si::ProductRules rules = chosenRules();
    // Exactly one amount is written and the other is 0. A 5 percent deduction gives nmtoporcen 5
    // and nmtocuotas 0, whatever the hidden quota box contains.
    const bool quota = quotaKind()->value() != 2;
    // The term kind decides what is stored: 12 months give nplazodedu 12 and no end date, an end
    // date gives nplazodedu 0 and that date, and no term gives 0 and no date.
    const si::TermKind term = si::TermKind(std::clamp(termKind()->value(), 1, 3));
    const QDate end = m_form.get<txtfechas>(QStringLiteral("TxtFecFina"))->date();
    // The product's rule is applied again here, so text in an account box is never stored for a
    // product without own accounts.
    const QString principal = rules.ownAccounts ? m_form.get<txtcuecont>(QStringLiteral("TxtCueCont"))->value() : QString();
    const QString interest = rules.ownAccounts ? m_form.get<txtcuecont>(QStringLiteral("TxtCueInte"))->value() : QString();
    // An empty Value for the date columns that have nothing to store yet.
    const Value none;
    // The number is claimed inside the transaction (met_procpresalv).
    s.vpbc_insertabla = {
        {QStringLiteral("ccoddeducc"), rules.code},
        {QStringLiteral("cidasociad"), m_form.value(QStringLiteral("cidasociad")).toString().trimmed()},
        {QStringLiteral("cdescripci"), m_form.value(QStringLiteral("cdescripci")).toString().trimmed()},
        {QStringLiteral("cnumdeducc"), QString()},
        {QStringLiteral("nmtoporcen"), quota ? Decimal() : m_form.get<txtdetalle>(QStringLiteral("TxtPorcent"))->value()},
        {QStringLiteral("nmtocuotas"), quota ? m_form.get<txtdetalle>(QStringLiteral("TxtMontCuo"))->value() : Decimal()},
        {QStringLiteral("nmtoprinci"), Decimal()},
        {QStringLiteral("nmtointere"), Decimal()},
        {QStringLiteral("nmtopendie"), Decimal()},
        {QStringLiteral("nmtotransi"), Decimal()},
        {QStringLiteral("ncuotatran"), Decimal()},
        {QStringLiteral("nplazodedu"), term == si::TermKind::Term ? m_form.get<QSpinBox>(QStringLiteral("SpNPlazDed"))->value() : 0},
        {QStringLiteral("cnumepagos"), QStringLiteral("0001")},
        {QStringLiteral("ccuentacon"), principal},
        {QStringLiteral("cnombusuar"), globals().vpbc_codusuario},
        {QStringLiteral("dfechainic"), QDateTime(m_form.get<txtfechas>(QStringLiteral("TxtFecinic"))->date(), QTime(0, 0))},
        {QStringLiteral("dfechafina"), term == si::TermKind::Period && end.isValid() ? Value(QDateTime(end, QTime(0, 0))) : none},
        {QStringLiteral("dfecactman"), none},
        {QStringLiteral("dfecactpla"), none},
        {QStringLiteral("dfecultenv"), none},
        {QStringLiteral("cnombalias"), rules.alias},
        {QStringLiteral("ccuentaint"), interest},
    };
    return true;
}

// The new instance's number: the member's highest of the product plus one, read with the
// member's row claimed, so another workstation saving for the member waits for this one.
bool defpdedaso2::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    if (a != MaintenanceAction::Insert) return true;
    QString member, product;
    // Member and product come from the insert list and not from the controls, so the number is
    // claimed for exactly the row about to be written.
    for (const auto& [column, value] : s.vpbc_insertabla) {
        if (column == QLatin1String("cidasociad")) member = value.toString();
        if (column == QLatin1String("ccoddeducc")) product = value.toString();
    }
    Connection& c = db();
    Cursor numbers;
    // The UPDATE changes no value; it is there for the lock it takes on the member's row. It must
    // stay ahead of the SELECT: in the other order, two workstations could read the same highest
    // number and both take the next one. If it fails, the SELECT is not run and the save stops
    // with the database's message.
    if (!c.exec(QStringLiteral("UPDATE asmaestras SET cidasociad = cidasociad WHERE cidasociad = ?"), {member})
        || !c.exec(QStringLiteral("SELECT cnumdeducc FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"), {member, product},
                   &numbers)) {
        setInconsistency(sqlErrorMessage(c));
        return false;
    }
    QStringList stored;
    for (int r = 0; r < numbers.rowCount(); ++r) stored << numbers.value(r, 0).toString();
    vpbc_cnumdeducc0015 = si::nextNumber(stored);
    // An empty answer means that no number is left for this member and product. It is reported as
    // information, not as a database error, and the insert does not go ahead.
    if (vpbc_cnumdeducc0015.isEmpty()) {
        setInconsistency(QStringLiteral("El") + memberWord() + QStringLiteral("ya tiene 999 deducciones de este producto"),
                         kValidation, Dialogs::Icon::Information);
        return false;
    }
    // Replaces the empty cnumdeducc that met_actusentsql left in the list. The member variable
    // keeps the number as well, for the opening movement written after the insert.
    for (auto& [column, value] : s.vpbc_insertabla)
        if (column == QLatin1String("cnumdeducc")) value = vpbc_cnumdeducc0015;
    s.vpbc_llaveactua = {member, product, vpbc_cnumdeducc0015};
    return true;
}

// The opening movement goes with the new instance, in its transaction.
bool defpdedaso2::met_procpossalv(MaintenanceAction a) {
    if (a != MaintenanceAction::Insert) return true;
    Connection& c = db();
    // The movement is stamped with the server's time so that workstations with different clocks
    // agree. The local clock is used only when the server gives no valid time.
    const QDateTime now = c.serverNow();
    QString message;
    // Writes a movement with zero amounts and type APER under the number just claimed.
    // otherMovements leaves that type out, so an instance with nothing but its opening movement
    // can still be deleted.
    const bool ok = ProductMovementWriter::writeOne(
        c,
        {{QStringLiteral("cidasociad"), m_form.value(QStringLiteral("cidasociad")).toString().trimmed()},
         {QStringLiteral("ccoddeducc"), chosenRules().code},
         {QStringLiteral("cnumdeducc"), vpbc_cnumdeducc0015},
         {QStringLiteral("nmontomovi"), Decimal()},
         {QStringLiteral("nintermovi"), Decimal()},
         {QStringLiteral("nnumconsec"), qint64(0)},
         {QStringLiteral("dfechamovi"), now.isValid() ? Value(now) : Value(QDateTime::currentDateTime())},
         {QStringLiteral("ctipomovim"), QStringLiteral("APER")},
         {QStringLiteral("cstatusmov"), QString()},
         {QStringLiteral("casientafe"), QString()},
         {QStringLiteral("dfechaasie"), Value()},
         {QStringLiteral("cusuarmovi"), globals().vpbc_codusuario},
         {QStringLiteral("cnumpagos"), QString()},
         {QStringLiteral("nsaldprinc"), Decimal()},
         {QStringLiteral("nsaldinter"), Decimal()},
         {QStringLiteral("corigmovim"), QString()}},
        &message);
    if (ok) return true;
    // When the writer's text equals the connection's last error, the database caused the failure
    // and sqlErrorMessage words it; otherwise the writer's own text is shown. Answering false
    // reports the failure to the group, since an instance must not be kept without its opening
    // movement.
    setInconsistency(QStringLiteral("No se pudo registrar el movimiento de apertura de la deducción.\n")
                     + (c.lastError() == message ? sqlErrorMessage(c) : message));
    return false;
}

void defpdedaso2::met_ejepostsalv() { vpbl_bandincmod0015 = false; }

// Answers 1 when the group's current row has a movement other than the opening, 0 when it has none
// and -1 when the query fails. Callers must handle -1 apart from 1, so that a database error is
// not shown as existing movements. One row is enough to know, hence the LIMIT.
int defpdedaso2::otherMovements() const {
    const Cursor& row = m_grp->row();
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT 1 FROM dehistosoc WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                        " AND ctipomovim <> 'APER' LIMIT 1"),
                         {row.value(QStringLiteral("cidasociad")), row.value(QStringLiteral("ccoddeducc")),
                          row.value(QStringLiteral("cnumdeducc"))},
                         &found);
    if (r == 0) return -1;
    return found.isEmpty() ? 0 : 1;
}

// The check before a delete, which shows its message at once. A failed query also refuses, because
// without an answer the movements cannot be ruled out.
bool defpdedaso2::met_validborrar() {
    switch (otherMovements()) {
    case 0: return true;
    case 1: Dialogs::current().message(hasMovementsMessage(), kValidationLower); return false;
    default: prc_menerrorsql(); return false;
    }
}

// A movement posted by another workstation meanwhile keeps the instance.
bool defpdedaso2::met_procposbor(MaintenanceAction) {
    // Repeats the test of met_validborrar but reports through setInconsistency instead of a
    // dialog, leaving the message to the group. otherMovements reads the key from the group's row,
    // so that row must still be the deleted instance at this point.
    switch (otherMovements()) {
    case 0: return true;
    case 1: setInconsistency(hasMovementsMessage(), kValidationLower, Dialogs::Icon::Information); return false;
    default: setInconsistency(sqlErrorMessage(db())); return false;
    }
}
