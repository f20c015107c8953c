/*
 * Edits the rate tiers of a product through callbacks that the maintenance group m_grp makes.
 * Showing a row fills the boxes and sets their labels by the product's kind; New and Modify open
 * the boxes each may change. A save passes met_validsalvar on screen values, has its columns
 * filled by met_actusentsql, and repeats the code and overlap checks in met_procpresalv once the
 * product row is claimed. That step also keeps the stored tier in m_stored, which met_procpossalv
 * turns into a history row and met_ejepostsalv drops. The product list is a session cursor that
 * the chooser and the kind lookup share.
 */
#include "defptiptas.h"

#include "FrmTipotas.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "schema/ProductsColumns.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kProduct = QStringLiteral("CmbDeducci");
const QString kCode = QStringLiteral("TxtCodTasa");
const QString kDescription = QStringLiteral("TxtDesTasa");
const QString kKindLabel = QStringLiteral("Label5");
const QString kNote = QStringLiteral("Label6");
const QString kStart = QStringLiteral("TxtMontIni");
const QString kEnd = QStringLiteral("TxtMontFin");
const QString kRate = QStringLiteral("TxtTasaAnu");
const QString kProducts = QStringLiteral("curdeducci_0010");
const QString kValidation = QStringLiteral("Mensaje de validación");
const QString kWrongAmount = QStringLiteral("Ingreso de monto incorrecto");
const QString kWrongRate = QStringLiteral("Monto de tasa incorrecto");
const QString kOverlap =
    QStringLiteral("El rango del tipo de tasa se traslapa con el de otro tipo de tasa del producto, Favor Verificar");
const QString kFull = QStringLiteral("El producto ya tiene 999 tipos de tasa, no se pueden agregar más");
const QString kQuotaNote = QStringLiteral("Tenga presente el valor del rango Monto Inicial comience por 0.01 de manera que "
                                          "no quede valores que esten en punto muerto.");

// The names given here are the keys by which the rest of the screen finds its boxes, so a renamed
// control must change in the constants above. The kind label and the note carry no column:
// showKind fills them, not the table row.
std::vector<Field> tierFields() {
    Field kindLabel{kKindLabel, QStringLiteral("Aplica sobre:"), FieldKind::Label, 10};
    kindLabel.labelName = QStringLiteral("lblaplica");
    Field note{kNote, QString(), FieldKind::Caption};
    Field start{kStart, QStringLiteral("Monto Inicial:"), FieldKind::Amount, 0, QStringLiteral("999,999,999.99"),
                QStringLiteral("nrangoinic")};
    start.labelName = QStringLiteral("lblMontIni");
    Field end{kEnd, QStringLiteral("Monto Final:"), FieldKind::Amount, 0, QStringLiteral("999,999,999.99"),
              QStringLiteral("nrangofina")};
    end.labelName = QStringLiteral("lblMontFin");
    return {
        {kProduct, QStringLiteral("Deducción:"), FieldKind::Combo, 36, {}, QStringLiteral("ccoddeducc")},
        {kCode, QStringLiteral("Código de Tasa:"), FieldKind::Text, 3, {}, QStringLiteral("ccoditasas")},
        {kDescription, QStringLiteral("Descripción:"), FieldKind::Text, 30, {}, QStringLiteral("cdestiptas")},
        kindLabel,
        note,
        start,
        end,
        {kRate, QStringLiteral("Tasa anual:"), FieldKind::Amount, 0, QStringLiteral("9999.99 %"), QStringLiteral("nporcetasa")},
    };
}

// Stored and typed figures both pass through here before they are compared or written, so digits
// beyond the second decimal neither reach the table nor count as a change. A stored 12.5 and a
// typed 12.50 are equal.
Decimal money(const Value& v) { return v.toDecimal().rounded(2); }

}  // namespace

// The panel must exist before the tab order and the leave checks are wired, as both look its boxes
// up by name. Nothing is read from the database here; load() fills the product list.
defptiptas::defptiptas(QWidget* parent, const Installation& in) : frmsimplenor(parent), m_in(in) {
    setObjectName(QStringLiteral("defptiptas"));
    setWindowTitle(QStringLiteral("Tipos de Tasa"));
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("shacuadro31"));
    m_fields = new FieldPanel(frame, tierFields());
    m_fields->setColumns(&schema::products::rateTierRecord());
    CmdBusTasa = new QPushButton(QStringLiteral("Tipos de Tasa..."), this);
    CmdBusTasa->setObjectName(QStringLiteral("CmdBusTasa"));
    CmdBusTasa->setToolTip(QStringLiteral("Tipos de Tasa"));
    CmdBusTasa->setAutoDefault(false);
    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    // Print is both hidden and disabled, since this screen has no listing to offer.
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);
    m_grp->setButtonEnabled(MaintenanceGroup::Print, false);

    auto* tiersRow = new QHBoxLayout;
    tiersRow->addStretch(1);
    tiersRow->addWidget(CmdBusTasa);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(frame);
    layout->addLayout(tiersRow);
    layout->addStretch(1);
    layout->addWidget(m_grp);
    m_fields->chainTabOrder(CmdBusTasa);
    setTabOrder(CmdBusTasa, m_grp->button(MaintenanceGroup::First));
    // Each button is chained to the one after it, which relies on the group's button values being
    // consecutive. The loop stops below Print because b + 1 already reaches it.
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));

    m_group = new FormGroup(this);
    // The tiers window is built once, hidden, with no parent given, and joined to the form group.
    // openTiers fills it again each time it is shown.
    m_tiers = new FrmTipotas;
    m_group->addMember(m_tiers);
    connect(CmdBusTasa, &QPushButton::clicked, this, [this] { openTiers(); });
    // The other half of openTiers, which takes this screen off the top: when the tiers window
    // hides, the screen goes back above the others.
    connect(m_tiers, &FrmTipotas::hidden, this, [this] { setStaysOnTop(true); });

    auto* chooser = m_fields->get<cmbingrsql>(kProduct);
    connect(chooser, &cmbingrsql::userChanged, this, [this] { productChosen(); });
    // The product is handled both on the user's choice and on leaving the chooser. Running twice
    // does no harm, because productChosen only works out the code and the labels again. The check
    // returns true, so it never holds the user in the box.
    installValid(chooser, [this] {
        productChosen();
        return true;
    });
    m_fields->get<txtdetalle>(kStart)->setValid([this] { return leaveStart(); });
    m_fields->get<txtdetalle>(kEnd)->setValid([this] { return leaveEnd(); });
    m_fields->get<txtdetalle>(kRate)->setValid([this] { return leaveRate(); });
}

bool defptiptas::load() {
    met_actudeducci();
    return true;
}

bool defptiptas::init() {
    setStaysOnTop(true);
    return true;
}

// ---------------------------------------------------------------------------- products

void defptiptas::met_actudeducci() {
    // The cursor belongs to the session under a fixed name, so kindOf and met_actuobjsinc read the
    // same rows as the chooser. When the query fails it is reset to no rows but the same three
    // columns, which keeps the lookups by column name valid.
    Cursor& products = session().cursor(kProducts);
    if (sqlejec(nullptr, QStringLiteral("SELECT cdesdeducc, ccoddeducc, caplicacuo FROM decdeducci ORDER BY cdesdeducc"), {},
                &products)
        != 1)
        products.reset({QStringLiteral("cdesdeducc"), QStringLiteral("ccoddeducc"), QStringLiteral("caplicacuo")});
    auto* chooser = m_fields->get<cmbingrsql>(kProduct);
    chooser->setRowSource(products, {QStringLiteral("cdesdeducc"), QStringLiteral("ccoddeducc")},
                          QStringLiteral("ccoddeducc"));
    // With no products there is no row to select, and product() is then expected to be empty by
    // the checks that follow.
    if (!products.isEmpty()) chooser->setCurrentIndex(0);
}

QString defptiptas::product() const { return m_fields->get<cmbingrsql>(kProduct)->value().toString().trimmed(); }

// A code that is not in the list gives an empty kind, which showKind treats as time. Codes are
// compared trimmed, as product() also trims. The const_cast is there because session() is reached
// from a const method.
QString defptiptas::kindOf(const QString& code) const {
    const Cursor& products = const_cast<defptiptas*>(this)->session().cursor(kProducts);
    for (int r = 0; r < products.rowCount(); ++r)
        if (products.value(r, QStringLiteral("ccoddeducc")).toString().trimmed() == code)
            return products.value(r, QStringLiteral("caplicacuo")).toString().trimmed();
    return QString();
}

void defptiptas::showKind(const QString& kind) {
    const bool quota = kind == QLatin1String("C");
    // Time is the fallback, not a code of its own: "C" is quota, "P" is principal, and anything
    // else, an empty kind included, is time. An empty kind therefore shows "Dias Inicio:" and the
    // mask 999.
    const bool time = kind != QLatin1String("C") && kind != QLatin1String("P");
    m_fields->get<lbtetiquet>(kKindLabel)->setText(quota ? QStringLiteral("Cuota")
                                                         : (time ? QStringLiteral("Tiempo") : QStringLiteral("Principal")));
    m_fields->get<lbtetiquet>(kNote)->setText(quota ? kQuotaNote : QString());
    auto* start = m_fields->get<txtdetalle>(kStart);
    auto* end = m_fields->get<txtdetalle>(kEnd);
    start->setToolTip(quota ? kQuotaNote : QString());
    m_fields->label(kStart)->setText(time ? QStringLiteral("Dias Inicio:") : QStringLiteral("Monto Inicial:"));
    m_fields->label(kEnd)->setText(time ? QStringLiteral("Dias Final:") : QStringLiteral("Monto Final:"));
    // Days take at most three digits, while amounts keep two decimals. Both bounds must get the
    // same mask, since they are compared with each other on save.
    const QString mask = time ? QStringLiteral("999") : QStringLiteral("999,999,999.99");
    FillScope fill;
    start->setEntryMask(mask);
    end->setEntryMask(mask);
}

// An empty result means that no code can be given, either because the query failed or because the
// next number is above 999. A product without tiers counts from 0 and gets 1; a highest code of 7
// gives 8; both are padded to three places. A highest code of 999 gives 1000, so the result is
// empty. Codes freed below the highest are not reused.
QString defptiptas::nextCode(Connection& c, const QString& product) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT MAX(ccoditasas) FROM detipotasa WHERE ccoddeducc = ?"), {product}, &r)) return {};
    const qint64 next = (r.isEmpty() ? 0 : r.value(0, 0).toString().trimmed().toLongLong()) + 1;
    return next > 999 ? QString() : text::padLeft(QString::number(next), 3);
}

void defptiptas::productChosen() {
    // Outside New the code is part of the key of the row on show and must not be worked out again.
    if (m_grp->mode() != MaintenanceGroup::Mode::New) return;
    const QString p = product();
    FillScope fill;
    // This code is only a preview. Another workstation may take it before the save, so
    // met_procpresalv works it out again.
    m_fields->get<txttexcarc>(kCode)->setValue(p.isEmpty() ? QString() : nextCode(db(), p));
    showKind(kindOf(p));
}

void defptiptas::remember() {
    vpbn_antcdestiptas = m_fields->get<txttexcarc>(kDescription)->value().trimmed();
    vpbn_antnrangoinic = m_fields->get<txtdetalle>(kStart)->value();
    vpbn_antnrangofina = m_fields->get<txtdetalle>(kEnd)->value();
    vpbn_antnporcetasa = m_fields->get<txtdetalle>(kRate)->value();
}

// ---------------------------------------------------------------------------- leaving boxes

bool defptiptas::leaveStart() {
    if (m_fields->get<txtdetalle>(kStart)->value() >= Decimal()) return true;
    Dialogs::current().message(kWrongAmount, kValidation, Dialogs::Icon::Stop);
    return false;
}

// Unlike the lower bound, the upper one may not be zero, because a range ending at 0 could not lie
// above a start of 0 or more.
bool defptiptas::leaveEnd() {
    if (m_fields->get<txtdetalle>(kEnd)->value() > Decimal()) return true;
    Dialogs::current().message(kWrongAmount, kValidation, Dialogs::Icon::Stop);
    return false;
}

// This is a warning only; the refusal comes in met_validsalvar, which turns down a zero or
// negative rate. The client test silences the message here and does not change the check on save.
bool defptiptas::leaveRate() {
    if (m_fields->get<txtdetalle>(kRate)->value() <= Decimal() && !m_in.isClient({"0233"}))
        Dialogs::current().message(kWrongRate, kValidation, Dialogs::Icon::Stop);
    return true;   // the user may go on
}

// ---------------------------------------------------------------------------- callbacks

void defptiptas::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("detipotasa");
    m_grp->propcampostabla = schema::columnNames(schema::products::rateTierRecord());
    // The key is the product first and the tier code second. The same order is used for
    // vpbc_llaveactua in the save and for the values onSearch hands to met_actbusqueda, so the
    // three must change together.
    m_grp->prop_ordentabla = {QStringLiteral("detipotasa.ccoddeducc"), QStringLiteral("detipotasa.ccoditasas")};
    m_grp->propdescritabla = QStringLiteral("Tipos de Tasa");
    m_grp->vpbc_filtrdatos = {};
    vpbn_antcdestiptas.clear();
    vpbn_antnrangoinic = vpbn_antnrangofina = vpbn_antnporcetasa = Decimal();
    m_changing = false;
}

void defptiptas::met_actuobjssql() {
    m_fields->read(m_grp->row());
    // The row has to be in the boxes first, because the kind is looked up from the product the
    // chooser now shows.
    showKind(kindOf(product()));
    remember();
}

void defptiptas::met_desactvobjs() {
    m_fields->setAllEnabled(false);
    m_changing = false;
}

void defptiptas::met_actuobjsinc() {
    // The list is read again so that a new tier can be given to a product added since the screen
    // opened.
    met_actudeducci();
    const Cursor& products = session().cursor(kProducts);
    const QString firstKind = products.isEmpty() ? QString() : products.value(0, QStringLiteral("caplicacuo")).toString().trimmed();
    m_fields->clear();
    // met_actudeducci has just selected the first product; this takes the selection off, so the
    // user has to choose one. Until then the labels follow the first product's kind.
    m_fields->get<cmbingrsql>(kProduct)->setCurrentIndex(-1);
    // The code box is left out on purpose of this list, as its value comes from nextCode.
    for (const QString& name : {kProduct, kDescription, kStart, kEnd, kRate}) m_fields->setFieldEnabled(name, true);
    showKind(firstKind);
    setFocusTo(m_fields->widget(kProduct));
}

void defptiptas::met_actuobjsmod() {
    // The product and the code stay closed: they are the row's key, and the update writes neither.
    for (const QString& name : {kDescription, kStart, kEnd, kRate}) m_fields->setFieldEnabled(name, true);
    remember();
    m_changing = true;
    setFocusTo(m_fields->widget(kDescription));
}

// Returns false so that a check can show its message and refuse the save in one statement.
bool defptiptas::refuse(const QString& text) {
    Dialogs::current().message(text, kValidation, Dialogs::Icon::Stop);
    return false;
}

// Two ranges meet when each starts no later than the other ends, bounds included. Beside a stored
// 0.01 to 1000.00, a new 1000.00 to 2000.00 meets it, since 1000.00 >= 1000.00, while 1000.01 to
// 2000.00 does not. On a change the tier's own code is left out, or it would meet itself.
bool defptiptas::overlaps(const QString& p, const QString& code, const Decimal& start, const Decimal& end) const {
    Cursor r;
    Connection* c = dbOrNull();
    return c
           && c->exec(QStringLiteral("SELECT 1 FROM detipotasa WHERE ccoddeducc = ? AND ccoditasas <> ?"
                                     " AND nrangoinic <= ? AND nrangofina >= ? LIMIT 1"),
                      {p, code, end, start}, &r)
           && !r.isEmpty();
}

// Checks the boxes first and the database last, so that simple omissions are reported without a
// query. The overlap and the free code are tested here for an early answer; other workstations can
// still save afterwards, so met_procpresalv tests both again.
bool defptiptas::met_validsalvar() {
    const Decimal rate = m_fields->get<txtdetalle>(kRate)->value();
    const Decimal start = m_fields->get<txtdetalle>(kStart)->value();
    const Decimal end = m_fields->get<txtdetalle>(kEnd)->value();
    const bool inserting = m_grp->mode() == MaintenanceGroup::Mode::New;
    if (product().isEmpty()) return refuse(QStringLiteral("Debe seleccionar la deducción"));
    if (rate.isZero()) return refuse(QStringLiteral("Debe ingresar la tasa anual"));
    if (rate.isNegative()) return refuse(kWrongRate);
    if (start.isNegative()) return refuse(QStringLiteral("Debe ingresar el monto inicial"));
    if (end.isZero()) return refuse(QStringLiteral("Debe ingresar el monto final"));
    if (m_fields->get<txttexcarc>(kDescription)->value().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe ingresar la descripción del tipo de tasa"));
    // Equal bounds are refused too: 100 to 100 fails, 100 to 100.01 passes.
    if (start >= end) return refuse(QStringLiteral("Ingreso de montos incorrectos"));
    const QString code = inserting ? QString() : m_fields->get<txttexcarc>(kCode)->value().trimmed();
    if (overlaps(product(), code, start, end)) return refuse(kOverlap);
    if (inserting && nextCode(db(), product()).isEmpty()) return refuse(kFull);
    return true;
}

// Only fills the statement; nothing is executed here. A delete needs no columns, an insert gives
// all six and the new key, and an update gives the four that are not part of the key.
bool defptiptas::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;
    const QString p = product();
    const QString code = m_fields->get<txttexcarc>(kCode)->value().trimmed();
    const Value description(m_fields->get<txttexcarc>(kDescription)->value().trimmed());
    const Value start(money(m_fields->get<txtdetalle>(kStart)->value()));
    const Value end(money(m_fields->get<txtdetalle>(kEnd)->value()));
    const Value rate(money(m_fields->get<txtdetalle>(kRate)->value()));
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = {{QStringLiteral("ccoddeducc"), p},          {QStringLiteral("ccoditasas"), code},
                             {QStringLiteral("cdestiptas"), description}, {QStringLiteral("nrangoinic"), start},
                             {QStringLiteral("nrangofina"), end},         {QStringLiteral("nporcetasa"), rate}};
        s.vpbc_llaveactua = {p, code};
    } else {
        s.vpbc_updattabla = {{QStringLiteral("cdestiptas"), description},
                             {QStringLiteral("nrangoinic"), start},
                             {QStringLiteral("nrangofina"), end},
                             {QStringLiteral("nporcetasa"), rate}};
    }
    return true;
}

bool defptiptas::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    Connection& c = db();
    const QString p = product();
    // The product row first: every other save of a tier of this product waits here, so
    // the code and the ranges read below stay true until the commit.
    if (!c.exec(QStringLiteral("UPDATE decdeducci SET ccoddeducc = ccoddeducc WHERE ccoddeducc = ?"), {p})
        || c.rowsAffected() == 0) {
        setInconsistency(QStringLiteral("La deducción seleccionada ya no existe, Favor Verificar"), kValidation);
        return false;
    }
    QString code = m_fields->get<txttexcarc>(kCode)->value().trimmed();
    // The code shown may have been taken since it was worked out. If the screen shows 4 and
    // another workstation has saved 4 meanwhile, the number becomes 5 here. Both the insert list
    // and the key must receive it, as met_actusentsql filled them with the older one.
    if (a == MaintenanceAction::Insert) {
        code = nextCode(c, p);
        if (code.isEmpty()) {
            setInconsistency(kFull, kValidation);
            return false;
        }
        for (auto& [column, value] : s.vpbc_insertabla)
            if (column == QLatin1String("ccoditasas")) value = code;
        s.vpbc_llaveactua = {p, code};
    } else {
        // This must run before the update, while the table still holds the old values.
        // met_procpossalv reads them by position, so the order of these four columns is fixed:
        // description, start, end, rate.
        if (!c.exec(QStringLiteral("SELECT cdestiptas, nrangoinic, nrangofina, nporcetasa FROM detipotasa"
                                   " WHERE ccoddeducc = ? AND ccoditasas = ?"),
                    {p, code}, &m_stored)) {
            setInconsistency(QStringLiteral("No se pudo leer el tipo de tasa.\n") + sqlErrorMessage(c),
                             QStringLiteral("Mensaje de error"));
            return false;
        }
    }
    // The same test as in met_validsalvar, repeated now that other saves for this product wait on
    // the claimed row.
    if (overlaps(p, a == MaintenanceAction::Insert ? QString() : code, m_fields->get<txtdetalle>(kStart)->value(),
                 m_fields->get<txtdetalle>(kEnd)->value())) {
        setInconsistency(kOverlap, kValidation);
        return false;
    }
    return true;
}

// Compares the copy taken before the update with the boxes and writes the old values when
// something differs. Raising a rate from 12.00 to 13.50 stores a history row with 12.00; saving
// without a change stores none. A failed insert returns false with its message set.
bool defptiptas::met_procpossalv(MaintenanceAction a) {
    if (a != MaintenanceAction::Update || m_stored.isEmpty()) return true;
    // The tier as it was before this change, when the change alters it.
    const QString description = m_stored.value(0, 0).toString().trimmed();
    const Decimal start = money(m_stored.value(0, 1)), end = money(m_stored.value(0, 2)), rate = money(m_stored.value(0, 3));
    const bool changed = description != m_fields->get<txttexcarc>(kDescription)->value().trimmed()
                         || start != money(m_fields->get<txtdetalle>(kStart)->value())
                         || end != money(m_fields->get<txtdetalle>(kEnd)->value())
                         || rate != money(m_fields->get<txtdetalle>(kRate)->value());
    if (!changed) return true;
    Connection& c = db();
    if (c.exec(QStringLiteral("INSERT INTO dehTipoTas (ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina,"
                              " nporcetasa, dfechamodi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {product(), m_fields->get<txttexcarc>(kCode)->value().trimmed(), description, start, end, rate,
                globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate()}))
        return true;
    setInconsistency(QStringLiteral("No se pudo guardar el historial del tipo de tasa.\n") + sqlErrorMessage(c),
                     QStringLiteral("Mensaje de error"));
    return false;
}

void defptiptas::met_ejepostsalv() {
    m_changing = false;
    // Dropped so that a later save cannot be compared with this tier's old values.
    m_stored = Cursor();
}

// The search returns a single key value, the product, so the tier code is taken from the chosen
// row by its column name. Both are needed to reach one tier. Closing the search without a choice
// leaves the screen as it was.
void defptiptas::onSearch() {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("decdeducci INNER JOIN detipotasa ON detipotasa.ccoddeducc = decdeducci.ccoddeducc");
    s.prp_tiposbusq = QStringLiteral("decdeducci.ccoddeducc,decdeducci.cdesdeducc,detipotasa.ccoditasas,detipotasa.cdestiptas");
    s.prp_encabezados = QStringLiteral("Código Producto,Descripción,Código de la tasa,Descripción");
    s.prp_anchos = QStringLiteral("100,150,95,150");
    s.prp_columnas = 4;
    s.prp_campollave = QStringLiteral("ccoddeducc");
    s.prp_titbusqueda = QStringLiteral("Búsqueda de Tipos de Tasas");
    if (!s.init() || s.show() != 1) return;
    const Value tier = s.curbusqueda.value(QStringLiteral("ccoditasas"));
    m_fields->get<cmbingrsql>(kProduct)->setValue(s.prp_valorllave);
    m_grp->met_actbusqueda({s.prp_valorllave, tier});
}

// ---------------------------------------------------------------------------- tiers window

void defptiptas::openTiers() {
    const QString p = product();
    auto* chooser = m_fields->get<cmbingrsql>(kProduct);
    // This comes before the tiers window is shown, which would otherwise open beneath this screen.
    setStaysOnTop(false);
    m_tiers->met_actdatosgrd(p, chooser->columnValue(QStringLiteral("cdesdeducc")).toString(), kindOf(p));
    m_group->showMember(m_tiers);
    m_tiers->grid()->setFocus();
}
