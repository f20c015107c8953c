/*
 * Edits the single row of caparametr that the desks share. Two FieldPanels, one for each tab, are
 * joined in m_form, so the code reads and sets a value by column without knowing its page. load()
 * makes sure the row exists and fills the lists; the maintenance group m_grp then works through
 * the met_ callbacks to show the row, open it for change, check it and build the update. Counters
 * that desks advance meanwhile pass through m_guard, which remembers them when the edit begins and
 * is asked again just before the save.
 */
#include "cafpparame.h"

#include "CashParameterRow.h"
#include "CashParameterRules.h"
#include "CashdeskCatalogue.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantsim.h"
#include "schema/cash/CashRecords.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {

const QString kScreen = QStringLiteral("cafpparame");

// The control name is txt plus the column, and the constructor finds the boxes to check by that
// prefix, as met_validsalvar() finds lists by cmb. The mask allows ten digits and no decimals.
Field number(const char* column, const char* caption) {
    return Field{QStringLiteral("txt") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Amount, 12,
                 QStringLiteral("9999999999"), QString::fromLatin1(column)};
}
Field list(const char* column, const char* caption) {
    return Field{QStringLiteral("cmb") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Combo, 40, {},
                 QString::fromLatin1(column)};
}
Field check(const char* column, const char* caption, const char* tip = "") {
    Field f{QStringLiteral("chk") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Check, 0, {},
            QString::fromLatin1(column)};
    f.tip = QString::fromUtf8(tip);
    return f;
}
Field text(const char* column, const char* caption, int length) {
    return Field{QStringLiteral("txt") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Text, length, {},
                 QString::fromLatin1(column)};
}
// A heading is given no column, so it takes no part in reading or saving.
Field heading(const char* name, const char* caption) {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Caption};
}

// The ten conditions of a product that may receive the change or expired drafts.
const char* const kProducts =
    "SELECT ccoddeducc, cdesdeducc FROM decdeducci WHERE ccodmoneda = ? AND caceegreso = 'S' AND caceingres = 'S'"
    " AND cacumcuota = 'S' AND nmaxinumer = 1 AND cutilcajas = 'S' AND cutilpoliz = 'N' AND cutilplazo = 'N'"
    " AND cdeducplan = 'N' AND cmanestatu = 'N' AND csologiros = 'N'";

}  // namespace

cafpparame::cafpparame(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Parámetros Generales de Cajas"));
    new FormGroup(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgfParametros"));
    auto* general = new QWidget(m_pages);
    general->setObjectName(QStringLiteral("pagGenerales"));
    auto* annulments = new QWidget(m_pages);
    annulments->setObjectName(QStringLiteral("pagAnulaciones"));
    m_pages->addTab(general, QStringLiteral("Parámetros generales"));
    m_pages->addTab(annulments, QStringLiteral("Parámetros para anulaciones"));

    Field order{QStringLiteral("opgcretirinte"), QStringLiteral("Prioridad al retirar productros en cajas"), FieldKind::Option};
    order.options = {QStringLiteral("Primero Interéses "), QStringLiteral("Primero Principal"),
                     QStringLiteral("No retirar interéses")};
    order.column = QStringLiteral("cretirinte");
    order.extra = QStringLiteral("vertical");
    // Codes follow the order of the options: withdrawalOrderCode(1) goes with interest first, 2
    // with principal first and 3 with no interest. Moving an option means moving its code.
    order.values = {withdrawalOrderCode(1), withdrawalOrderCode(2), withdrawalOrderCode(3)};
    order.otherwise = withdrawalOrderCode(3);
    Field deposits = number("nconsdepos", "Consecutivo general de depósitos ");
    // Wider than the mask number() gives. The box is for display: met_actuobjsmod() disables it
    // and met_actusentsql() leaves its column out.
    deposits.mask = QStringLiteral("999,999,999,999.99");
    Field transfers = number("nconstraef", "");
    // It has no caption of its own because it shares the row of cuticotref, the flag listed just
    // before it in the panel; the two must stay neighbours.
    transfers.sameRow = true;
    Field summary = check("cdeporesum", "Aplica deposito de cajas resumido en contabilidad",
                          "Aplica el asiento resumen de deposito de cajas");
    Field free = check("cdepolibre", "Deposito libre de efectivo", "deposito sin detallar de efectivo en cajas");
    Field history = check("canulahist", "Permite Anular recibos históricos.",
                          "Indica si se pueden anular recibos de caja, luego de realizar el Cierre de Cajas.");
    Field quick = check("caplgirusu", "Aplica giro en tránsito el usuario de la caja que creó el crédito rápido",
                        "Los giros en tránsito de créditos rápidos sólo podrán ser aplicados por el usuario de la caja que"
                        " creó el crédito.");
    m_form.add(new FieldPanel(general, {
        number("ndiareimpr", "Días que se permiten para que un cajero reimprima un recibo"),
        order,
        number("ndiasinret", "Días que un giro en tránsito puede estar sin retirar"),
        number("ntranxreci", "Transacciones permisibles por cada recibo"),
        list("ccoddeducc", "Producto donde se enviarán los giros en tránsito vencidos"),
        deposits,
        list("ctipmovcie", "Tipo de movimiento para el cierre general:"),
        list("ctipasicie", "Tipo de asiento para el cierre general:"),
        number("nnumrecibo", "Consecutivo de recibos de caja"),
        text("cdetextdep", "Detalle en conceptos extraordinarios (Deposito)", 60),
        list("ccoddeduc1", "Producto donde se enviarán los vueltos de cajas:"),
        list("ccodmovimi", "Tipo de movimiento para aplicar vuelto a producto:"),
        summary,
        free,
        text("cmensreci1", "Mensaje en los recibos de depósito", 120),
        check("cutictadif", "Utilizar diferentes cuentas para depósitos y retiros"),
        check("cuticotref", "Utilizar consecutivo automático en Traslado a Efectivo en Tránsito"),
        transfers,
        history,
        quick,
    }));
    m_form.add(new FieldPanel(annulments, {
        heading("lbtcreditos", "Conceptos para anular transacciones de créditos"),
        list("cconcingre", "Para anulación de depósitos a créditos"),
        list("cconcegres", "Para anulación de retiros de créditos"),
        heading("lbtproductos", "Tipos de movimientos para anular transacciones de productos"),
        list("cmoviingre", "Para anulación de depósitos a productos"),
        list("cmoviegres", "Para anulación de retiros de productos"),
        heading("lbtextraordinarios", "Conceptos para anular transacciones extraordinarias"),
        list("cconeingre", "Para anular depósitos extraordinarios"),
        list("cconeegres", "Para anular retiros extraordinarios"),
        list("ctipasient", "Tipo de asiento para anulaciones"),
    }));
    // met_actusentsql() walks this list, so a field added to a panel but not here would be shown
    // and not saved. The same list goes to the maintenance group in met_ejeciniciar().
    m_columns = {QStringLiteral("ndiareimpr"), QStringLiteral("cretirinte"), QStringLiteral("ndiasinret"),
                 QStringLiteral("ntranxreci"), QStringLiteral("ccoddeducc"), QStringLiteral("nconsdepos"),
                 QStringLiteral("cconcingre"), QStringLiteral("cconcegres"), QStringLiteral("cmoviingre"),
                 QStringLiteral("cmoviegres"), QStringLiteral("cconeingre"), QStringLiteral("cconeegres"),
                 QStringLiteral("ctipasient"), QStringLiteral("ctipmovcie"), QStringLiteral("ctipasicie"),
                 QStringLiteral("nnumrecibo"), QStringLiteral("cdetextdep"), QStringLiteral("ccoddeduc1"),
                 QStringLiteral("ccodmovimi"), QStringLiteral("cdeporesum"), QStringLiteral("cdepolibre"),
                 QStringLiteral("cmensreci1"), QStringLiteral("cutictadif"), QStringLiteral("nconstraef"),
                 QStringLiteral("cuticotref"), QStringLiteral("canulahist"), QStringLiteral("caplgirusu")};
    m_form.setColumns(&schema::cash::cashParameterColumns());
    // Columns named here are kept out of the ordinary update; they are written only when changed,
    // and only after the check in met_procpresalv().
    m_guard.setColumns(guardedCashColumns());

    m_grp = new cmgmantsim(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_pages);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(static_cast<QWidget*>(m_grp->button(MaintenanceGroup::Modify)));

    for (const CashFieldCheck& c : cashFieldChecks()) {
        const QString column = QLatin1String(c.column);
        auto* box = m_form.get<txtdetalle>(QStringLiteral("txt") + column);
        // Lets a negative number into the box, so that it reaches leaveNumber() and gets the
        // message of its own rule. The bound has the ten digits of the mask.
        box->setMinimum(Decimal(-9999999999LL));
        box->setValid([this, column] { return leaveNumber(column); });
    }
    // The quick-credit flag is for one installation; elsewhere its stored value is kept.
    m_form.setShown(QStringLiteral("chkcaplgirusu"), fnc_eselcliente(QStringLiteral("0027")));
}

bool cafpparame::load() {
    Cursor rows;
    // The first statement only proves that the table can be read; its rows are not used. The row
    // is created, if need be, only after that succeeds, because the || stops at a failed read.
    if (sqlqry(QStringLiteral("SELECT * FROM caparametr"), {}, &rows) == 0 || !ensureCashParameterRow(db())) {
        showFailedStatement(kScreen, QString(), QStringLiteral("Error ejecutando sentencia SQL"), Dialogs::Icon::Stop);
        return false;
    }
    Cursor local;
    // Finds the local currency, which fills the parameter of kProducts. Without a row in
    // coparametr the product query runs with an empty code.
    sqlqry(QStringLiteral("SELECT cmonelocal FROM coparametr LIMIT 1"), {}, &local);
    const QString currency = local.isEmpty() ? QString() : local.value(0, 0).toString().trimmed();
    // The products stay in a member because two lists draw on them: ccoddeducc just below and
    // ccoddeduc1 in cargar_provuelto().
    if (sqlqry(QString::fromLatin1(kProducts), {currency}, &m_products) == 0) {
        showFailedStatement(kScreen, QString(), QStringLiteral("Error ejecutando sentencia SQL"), Dialogs::Icon::Stop);
        return false;
    }
    m_form.get<cmbingrsql>(QStringLiteral("cmbccoddeducc"))
        ->setRowSource(m_products, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
    // cargar_provuelto() must come last. It runs no query and copies the rows that m_products and
    // m_changeMovements hold by then; before cargar_movimientos() it would find no movements on a
    // first load.
    cargar_conceptos();
    cargar_asientos();
    cargar_movimientos();
    cargar_provuelto();
    return true;
}

// All four queries run before any list is touched, so a failure in one leaves every list as it was
// instead of half of them renewed. Each entry ties a list to its statement and to the one value
// bound to it, and the index joins it to its cursor.
bool cafpparame::cargar_conceptos() {
    const struct {
        const char* list;
        const char* sql;
        const char* value;
    } lists[] = {
        {"cmbcconcingre", "SELECT c.ccodconcep, c.cdetaconce FROM crconcepto c JOIN caaboxconc a ON a.ccodconcep = c.ccodconcep"
                          " WHERE a.ccodtipabo = ?", "0015"},
        {"cmbcconcegres", "SELECT c.ccodconcep, c.cdetaconce FROM crconcepto c JOIN caaboxconc a ON a.ccodconcep = c.ccodconcep"
                          " WHERE a.ccodtipabo = ?", "0016"},
        {"cmbcconeingre", "SELECT ccodconcep, cdetaconce FROM caconcextr WHERE ccodoperad = ?", "R"},
        {"cmbcconeegres", "SELECT ccodconcep, cdetaconce FROM caconcextr WHERE ccodoperad = ?", "D"},
    };
    std::vector<Cursor> loaded(4);
    for (int i = 0; i < 4; ++i)
        if (sqlqry(QString::fromLatin1(lists[i].sql), {QString::fromLatin1(lists[i].value)}, &loaded[i]) == 0) {
            showFailedStatement(kScreen, QString(), kSystemTitle);
            return false;
        }
    for (int i = 0; i < 4; ++i)
        m_form.get<cmbingrsql>(QString::fromLatin1(lists[i].list))
            ->setRowSource(loaded[i], {QStringLiteral("cdetaconce")}, QStringLiteral("ccodconcep"));
    return true;
}

// One cursor feeds two lists, the entry type for annulments and the one for the general closing.
// After a failed statement the message is shown and the lists are still set from the cursor,
// unlike in cargar_conceptos().
bool cafpparame::cargar_asientos() {
    Cursor types;
    const bool ok = sqlqry(QStringLiteral("SELECT ctipasient, cdesasien FROM cotipasien WHERE cutilconta = 'S'"), {}, &types) != 0;
    if (!ok) showFailedStatement(kScreen, QString(), QStringLiteral("Mensaje de error"));
    for (const char* name : {"cmbctipasient", "cmbctipasicie"})
        m_form.get<cmbingrsql>(QString::fromLatin1(name))->setRowSource(types, {QStringLiteral("cdesasien")}, QStringLiteral("ctipasient"));
    return ok;
}

// The sign is the opposite of the movement being undone: annulling a deposit takes money out of
// the product, so cmoviingre gets the "-" types, and annulling a withdrawal puts it back, so
// cmoviegres gets the "+" types. The closing movement also uses "+".
bool cafpparame::cargar_movimientos() {
    Cursor minus, plus;
    const QString sql = QStringLiteral("SELECT ccodmovimi, cnombretip FROM detipmovim WHERE coperadora = ?");
    if (sqlqry(sql, {QStringLiteral("-")}, &minus) == 0 || sqlqry(sql, {QStringLiteral("+")}, &plus) == 0) {
        showFailedStatement(kScreen, QString(), kSystemTitle);
        return false;
    }
    // Kept for cargar_provuelto(), since change sent to a product is added to it and needs a "+"
    // type too.
    m_changeMovements = plus;
    m_form.get<cmbingrsql>(QStringLiteral("cmbcmoviingre"))->setRowSource(minus, {QStringLiteral("cnombretip")}, QStringLiteral("ccodmovimi"));
    for (const char* name : {"cmbcmoviegres", "cmbctipmovcie"})
        m_form.get<cmbingrsql>(QString::fromLatin1(name))->setRowSource(plus, {QStringLiteral("cnombretip")}, QStringLiteral("ccodmovimi"));
    return true;
}

// These lists are filled item by item because their first choice, NO APLICA, comes from no query;
// its empty value is what gets stored when change goes to no product. The pointers refer to
// members, so the cursors outlive the loop.
void cafpparame::cargar_provuelto() {
    const struct {
        const char* list;
        const Cursor* rows;
        const char* code;
        const char* name;
    } lists[] = {{"cmbccodmovimi", &m_changeMovements, "ccodmovimi", "cnombretip"},
                 {"cmbccoddeduc1", &m_products, "ccoddeducc", "cdesdeducc"}};
    for (const auto& l : lists) {
        auto* box = m_form.get<cmbingrsql>(QString::fromLatin1(l.list));
        // Without this, a second call would add every item again.
        box->clearItems();
        box->addBoundItem(QStringLiteral("NO APLICA"), Value(QString()));
        for (int i = 0; i < l.rows->rowCount(); ++i)
            box->addBoundItem(l.rows->value(i, QString::fromLatin1(l.name)).toString().trimmed(),
                              l.rows->value(i, QString::fromLatin1(l.code)).toString().trimmed());
    }
}

// Tells the group which table and columns it works on. The filter is empty because the table has a
// single row to find.
void cafpparame::met_ejeciniciar() {
    m_grp->prp_nombretabla = QStringLiteral("caparametr");
    m_grp->prp_descritabla = QStringLiteral("Parámetro de la caja");
    m_grp->prp_campostabla = m_columns;
    m_grp->vpbc_filtrdatos = {};
}

void cafpparame::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_form.read(row);
    // Both lists hold trimmed codes, so after the general read the stored code is trimmed and set
    // again: "0012  " has to select the item bound to "0012".
    for (const char* column : {"ccoddeduc1", "ccodmovimi"})
        m_form.setValue(QString::fromLatin1(column), row.value(QString::fromLatin1(column)).toString().trimmed());
}

void cafpparame::met_desactvobjs() { m_form.setAllEnabled(false); }

// The order matters. nconsdepos is disabled after the general enabling, which would otherwise open
// it, and the guard takes its copy before the user can type, so later comparisons start from the
// values shown.
void cafpparame::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    m_form.setFieldEnabled(QStringLiteral("txtnconsdepos"), false);
    m_guard.remember(m_grp->row(), [this](const QString& c) { return m_form.value(c); });
}

// True lets the focus go. A column without a rule, or a number not below its lowest, passes in
// silence. KeepFocus leaves the number and holds the user; OneMoveOn puts 1 and lets go; any other
// refusal puts 1 and holds. With a lowest of 1, typing 0 under OneMoveOn shows the message, the
// box becomes 1 and the focus moves on.
bool cafpparame::leaveNumber(const QString& column) {
    const CashFieldCheck* c = cashFieldCheck(column);
    if (!c || m_form.value(column).toDecimal() >= Decimal(c->lowest)) return true;
    Dialogs::current().message(QString::fromUtf8(c->message), kSystemTitle, Dialogs::Icon::Information);
    if (c->then != FieldRefusal::KeepFocus) m_form.setValue(column, Decimal(1));
    return c->then == FieldRefusal::OneMoveOn;
}

// The required values are gathered into a plain map, so the rule works without knowing the
// controls. Only the first one missing is reported, and the user meets the next at the next save.
bool cafpparame::met_validsalvar() {
    QHash<QString, QString> values;
    for (const CashRequired& r : cashRequiredFields())
        values.insert(QLatin1String(r.column), m_form.value(QLatin1String(r.column)).toString());
    const CashRequired* missing = firstMissingCashField(values);
    if (!missing) return true;
    Dialogs::current().message(QString::fromUtf8(missing->message), kSystemTitle, Dialogs::Icon::Exclamation);
    const QString name = QStringLiteral("cmb") + QLatin1String(missing->column);
    // The list may be on the tab that is not showing, where it could not take the focus, so its
    // page is brought forward first. A required column without a cmb control would still stop the
    // save, but without moving the focus.
    if (QWidget* w = m_form.widget(name)) {
        m_pages->setCurrentWidget(w->parentWidget());
        setFocusTo(w);
    }
    return false;
}

// Builds the update from the form and returns false for any action but Update, since this row is
// not inserted or deleted from the screen. Ordinary columns are written at each save, guarded ones
// only when changed.
bool cafpparame::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a != MaintenanceAction::Update) return false;
    const auto current = [this](const QString& c) { return m_form.value(c); };
    for (const QString& column : m_columns) {
        // A guarded counter must not be written back just because it is on the form. Shown as 500
        // and since advanced to 507 by a desk, a plain save would return it to 500 and its numbers
        // would be handed out twice.
        if (column == QLatin1String("nconsdepos") || m_guard.isGuarded(column)) continue;
        Value v = m_form.value(column);
        // The first letter of the column decides the type: an n column such as ndiareimpr goes as
        // a whole number. The others keep their value, except that null becomes empty text and
        // three named columns are trimmed.
        if (column.startsWith(QLatin1Char('n'))) v = Value(qint64(v.toDecimal().toLongLong()));
        else if (v.isNull()) v = QString();   // a list with nothing chosen
        else if (column == QLatin1String("ccoddeduc1") || column == QLatin1String("ccodmovimi") || column == QLatin1String("cmensreci1"))
            v = v.toString().trimmed();
        s.vpbc_updattabla.emplace_back(column, v);
    }
    // Compares the form with the copy taken in met_actuobjsmod(). met_procpresalv() later picks
    // these entries out again by their column.
    for (auto& [column, value] : m_guard.changed(current))
        s.vpbc_updattabla.emplace_back(column, Value(qint64(value.toDecimal().toLongLong())));
    s.vpbc_conditabla.clear();   // the table's one row
    return true;
}

// A counter the user changed is written only while it still holds the value shown: a
// desk may have taken a number from it since the edit began.
bool cafpparame::met_procpresalv(SaveStatement& s, MaintenanceAction) {
    ColumnValues changed;
    for (const auto& cv : s.vpbc_updattabla)
        if (m_guard.isGuarded(cv.first)) changed.push_back(cv);
    // Guarded columns reach the statement only when the user changed them, so an empty list means
    // there is nothing to compare and the save goes on without another read.
    if (changed.empty()) return true;
    QStringList moved;
    // Suppose 500 was shown and the user typed 600: the save goes on while the table still holds
    // 500, and is refused once a desk has moved it to 501.
    if (m_guard.stillAsShownInOnlyRow(db(), QStringLiteral("caparametr"), changed, &moved)) return true;
    // A refusal with no moved columns means that the counters could not be read, so the SQL error
    // is given; otherwise the columns that moved are named. The text is left in prp_cmensajein and
    // not shown from here.
    prp_cmensajein = moved.isEmpty()
                         ? QStringLiteral("No se pudieron leer los consecutivos de cajas.\n") + lastSqlError()
                         : QStringLiteral("Otra estación tomó números del consecutivo mientras se modificaba (%1); vuelva a"
                                          " consultar los parámetros.")
                               .arg(moved.join(QStringLiteral(", ")));
    return false;
}
