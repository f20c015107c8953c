/*
 * Drives the button bar of a maintenance screen: a press becomes a mode check, the screen's
 * callbacks and parameterised SQL on one table. Reading runs from navigate or met_actbusqueda
 * through fetch and fetchRow to show, which puts the row in the session's cursor and its key in
 * vpbc_valorllave. That key is the state the rest leans on: next and previous seek from it, and
 * update and delete take their default condition from it. Writing runs through doSave and
 * doDelete, which keep the row, its lines and the audit line in one transaction that ends in
 * abandon or auditAndCommit. start has to succeed before runButton accepts a press, and m_mode
 * then decides which buttons are live.
 */
#include "MaintenanceGroup.h"

#include "clases/forms/ExitConfirmation.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/ScreenForm.h"
#include "clases/print/Prints_Reportes.h"
#include "db/ColumnFit.h"
#include "reports/ListingLayout.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kRightsTitle = QStringLiteral("Mensaje de Derechos de Usuario");

// The name becomes the button's objectName and the text its caption; the captions are read as
// UTF-8.
struct ButtonDef {
    const char* name;
    const char* text;
};
// Indexed by option number. Options begin at 1 (First), so entry 0 is a filler that keeps index
// and option equal; a new button needs its entry at the position of its option.
const ButtonDef kButtons[13] = {
    {"", ""},
    {"CmdRegsPri", "|<"},     {"CmdRegsAnt", "<"},      {"CmdRegsSig", ">"},
    {"CmdRegsUlt", ">|"},     {"CmdRegsNue", "Nuevo"},  {"CmdRegsMod", "Modificar"},
    {"CmdRegsBor", "Borrar"}, {"CmdRegsCan", "Cancelar"}, {"CmdRegsSal", "Guardar"},
    {"CmdOpSalir", "Salir"},  {"CmdBusqued", "Buscar"}, {"CmdImprime", "Imprimir"},
};

// "tabla.columna" as the system writes key expressions: the column.
QString bareColumn(const QString& c) {
    // Cuts at the last dot, so " cotipasien.CTIPASIENT" gives "ctipasient", and a name without a
    // dot is just trimmed and lower-cased. Lower case matters: the result is compared with the
    // lower-case names of tableColumns.
    const QString t = c.trimmed();
    const int dot = t.lastIndexOf(u'.');
    return (dot >= 0 ? t.mid(dot + 1) : t).toLower();
}

// placeholders(3) gives "?, ?, ?"; zero gives an empty text.
QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

}  // namespace

MaintenanceGroup::MaintenanceGroup(QWidget* parent) : QWidget(parent) {
    // Has to come before buildButtons, whose last step, updateButtons, reads m_allowed.
    m_allowed.fill(true);
    buildButtons();
}

void MaintenanceGroup::buildButtons() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = First; i <= Print; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kButtons[i].text), this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        // In a dialog, Enter presses an auto-default button; switched off, Enter in a box does not
        // set off a button of the bar.
        b->setAutoDefault(false);
        // Cancel gives the edit up, so the box it leaves is not checked.
        if (i == Cancel) markDiscardsEdit(b);
        layout->addWidget(b);
        // The option is captured by value, as i changes with the loop. The click goes through
        // pressButton, so a handler set later with setClickHandler still takes effect.
        connect(b, &QPushButton::clicked, this, [this, i] { pressButton(i); });
        m_buttons[size_t(i)] = b;
    }
    // Both calls use the entries of m_buttons without a null test, so they must follow the loop
    // that fills it.
    refreshTips();
    updateButtons();
}

// "M" in either case, with or without blanks around it, picks the masculine text; any other value,
// the empty one included, picks the feminine.
QString MaintenanceGroup::article(const QString& masculine, const QString& feminine) const {
    return propgenerotabla.trimmed().compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? masculine : feminine;
}

// Runs once at construction and again in start, when the screen has had its turn to set
// propdescritabla and propgenerotabla. With an empty description the final trim leaves just the
// verb, "Borrar " becoming "Borrar".
void MaintenanceGroup::refreshTips() {
    const QString d = propdescritabla.trimmed();
    const QString tips[13] = {
        {},
        article(QStringLiteral("Primer "), QStringLiteral("Primera ")) + d,
        article(QStringLiteral("Anterior "), QStringLiteral("Anterior ")) + d,
        article(QStringLiteral("Siguiente "), QStringLiteral("Siguiente ")) + d,
        article(QStringLiteral("Último "), QStringLiteral("Última ")) + d,
        article(QStringLiteral("Nuevo "), QStringLiteral("Nueva ")) + d,
        QStringLiteral("Modificar ") + d,
        QStringLiteral("Borrar ") + d,
        QStringLiteral("Cancelar"),
        QStringLiteral("Guardar"),
        QStringLiteral("Salir"),
        QStringLiteral("Buscar ") + d,
        QStringLiteral("Imprimir ") + d,
    };
    for (int i = First; i <= Print; ++i) m_buttons[size_t(i)]->setToolTip(tips[i].trimmed());
}

// Without a screen attached this answers with m_noCallbacks, so callers use the result without a
// null test.
MaintenanceCallbacks& MaintenanceGroup::cb() { return m_cb ? *m_cb : m_noCallbacks; }

QPushButton* MaintenanceGroup::button(int option) const {
    return (option >= First && option <= Print) ? m_buttons[size_t(option)] : nullptr;
}

void MaintenanceGroup::setButtonVisible(int option, bool visible) {
    if (QPushButton* b = button(option)) b->setVisible(visible);
}

void MaintenanceGroup::setButtonEnabled(int option, bool enabled) {
    if (option < First || option > Print) return;
    // The permission is stored apart from the widget's enabled state, because updateButtons
    // recomputes that state at each change of mode. A button forbidden during an edit is thus
    // still forbidden once the group is back in browse mode.
    m_allowed[size_t(option)] = enabled;
    updateButtons();
}

bool MaintenanceGroup::buttonAllowed(int option) const {
    const QPushButton* b = button(option);
    // isHidden tells whether the button itself was hidden, where isVisible would also be false
    // while the window is not on screen yet. A hidden button does not react to its key either,
    // since keys come through pressButton.
    return b && m_allowed[size_t(option)] && !b->isHidden();
}

// In order: whether an edit is open, save, cancel, and whether the user typed anything. Save and
// cancel go through pressButton, so keys and clicks meet the same permissions and handlers.
EditKeyFilter::Actions MaintenanceGroup::defaultKeyActions() {
    return {[this] { return m_mode != Mode::Browse; }, [this] { pressButton(Save); }, [this] { pressButton(Cancel); },
            [this] { return typedChanges(); }};
}

void MaintenanceGroup::setKeyActions(EditKeyFilter::Actions actions) {
    // The filter is created by whichever comes first, this or watchKeys. Actions set before start
    // therefore survive, as watchKeys leaves an existing filter as it is.
    if (!m_keys) m_keys = new EditKeyFilter(defaultKeyActions(), this);
    m_keys->setActions(std::move(actions));
}

// The screen the keys belong to: the nearest screen above the group, else its window.
QWidget* MaintenanceGroup::keyScope() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<ScreenForm*>(w)) return w;
    return window();
}

void MaintenanceGroup::watchKeys() {
    if (!m_keys) m_keys = new EditKeyFilter(defaultKeyActions(), this);
    m_keys->watch(window(), keyScope());
}

bool MaintenanceGroup::typedChanges() const { return m_mode != Mode::Browse && m_atEditStart.changed(); }

void MaintenanceGroup::setClickHandler(int option, std::function<void()> handler) {
    if (option >= First && option <= Print) m_handlers[size_t(option)] = std::move(handler);
}

void MaintenanceGroup::pressButton(int option) {
    if (!buttonAllowed(option)) return;
    // A handler takes the place of runButton: the callbacks, afterButton and the buttonRun signal
    // do not happen unless the handler brings them about. Setting an empty function gives the
    // button back its standard action.
    if (const auto& h = m_handlers[size_t(option)]) h();
    else runButton(option);
}

// The old mode is compared before m_mode is overwritten, so the snapshot is taken just on the step
// from browse to an edit. Callers fill the controls first; what a callback wrote is then part of
// the snapshot and typedChanges does not report it.
void MaintenanceGroup::setMode(Mode m) {
    // The boxes as the edit opens them: what the user changes from here on is typed work.
    if (m != Mode::Browse && m_mode == Mode::Browse) m_atEditStart.take(keyScope());
    if (m == Mode::Browse) m_atEditStart.clear();
    m_mode = m;
    updateButtons();
}

void MaintenanceGroup::updateButtons() {
    const bool editing = m_mode != Mode::Browse;
    for (int i = First; i <= Print; ++i) {
        // Cancel and Save belong to an edit, the other buttons to browsing. In Browse, First
        // passes this test and Save fails it; the permission and optionAvailable can then only
        // take a button away.
        const bool byMode = (i == Cancel || i == Save) ? editing : !editing;
        m_buttons[size_t(i)]->setEnabled(byMode && m_allowed[size_t(i)] && optionAvailable(i));
    }
}

// Looks for the session in three places: the one set on the group, that of the nearest screen
// above it, then the shared one. The widget tree is walked at each call, so a group moved to
// another parent follows its new screen.
DataSession& MaintenanceGroup::session() {
    if (m_session) return *m_session;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<ScreenForm*>(w)) return f->session();
    return DataSession::shared();
}

// The cursor is found by table name at each call, so propnombretabla must be set before it is
// used.
Cursor& MaintenanceGroup::row() { return session().cursor(propnombretabla.trimmed()); }

// The order is significant: values in vpbc_valorllave, the ORDER BY and the seek bounds all match
// these columns by position. Blank entries are dropped so that they do not shift it.
QStringList MaintenanceGroup::keyColumns() const {
    QStringList out;
    for (const QString& k : prop_ordentabla)
        if (!k.trimmed().isEmpty()) out << bareColumn(k);
    return out;
}

// ---------------------------------------------------------------------------- start

bool MaintenanceGroup::start() {
    // A second call changes nothing. After a failure m_started is still false, so runButton keeps
    // refusing and start can be tried again.
    if (m_started) return true;
    if (prp_codigoingre.trimmed().isEmpty()) prp_codigoingre = globals().vpbc_codiopcion;
    // The screen names its table, columns and filter here, so the tooltips, the check of the
    // settings and the first read have to come after it.
    callStart();
    refreshTips();
    QString problem;
    if (!checkSettings(&problem)) {
        Dialogs::current().message(problem, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<ScreenForm*>(w)) {
            f->declareCursor(propnombretabla.trimmed());
            break;
        }
    if (!readInitial()) {
        prc_menerrorsql();
        return false;
    }
    fillThenEnter(&MaintenanceCallbacks::met_desactvobjs, Mode::Browse);
    watchKeys();
    m_started = true;
    return true;
}

// A table's columns are asked of the connection once and kept in lower case under the lower-case
// table name, so the check before each save costs no further query.
QStringList MaintenanceGroup::tableColumns(const QString& table) {
    const QString t = table.trimmed().toLower();
    auto it = m_tableColumns.constFind(t);
    if (it != m_tableColumns.constEnd()) return it.value();
    Connection* c = dbOrNull();
    QStringList cols;
    if (c) for (const QString& col : c->tableColumns(t)) cols << col.toLower();
    m_tableColumns.insert(t, cols);
    return cols;
}

// Column names are joined into the SQL text, where a value could be bound, so each must be a plain
// identifier and a real column of the table. It stops at the first that is not and names it in
// *problem. An empty list passes and leaves *problem alone.
bool MaintenanceGroup::columnsExist(const QString& table, const QStringList& columns, QString* problem) {
    const QStringList real = tableColumns(table);
    for (const QString& c : columns) {
        const QString bare = bareColumn(c);
        if (!Connection::isSafeIdentifier(bare) || !real.contains(bare)) {
            *problem = QStringLiteral("La columna %1 no existe en la tabla %2.").arg(c.trimmed(), table.trimmed());
            return false;
        }
    }
    return true;
}

bool MaintenanceGroup::columnsExist(const QString& table, const ColumnValues& values, QString* problem) {
    QStringList cols;
    for (const auto& [c, v] : values) cols << c;
    return columnsExist(table, cols, problem);
}

bool MaintenanceGroup::checkSettings(QString* problem) {
    const QString t = propnombretabla.trimmed();
    // The table's name comes first, since it too is joined into the SQL. An empty column list is
    // read as a table that does not exist.
    if (!Connection::isSafeIdentifier(t) || tableColumns(t).isEmpty()) {
        *problem = QStringLiteral("La tabla %1 no existe en la base de datos.").arg(t);
        return false;
    }
    return columnsExist(t, propcampostabla, problem) && columnsExist(t, prop_ordentabla, problem);
}

bool MaintenanceGroup::readInitial() {
    Cursor c;
    bool found = false;
    // Finding no row is not a failure: an empty table is shown as an empty row and the screen
    // still starts, ready for New. Only a failed statement returns false.
    if (!fetch(Seek::First, {}, c, &found)) return false;
    show(std::move(c));
    return true;
}

// ---------------------------------------------------------------------------- reading

QString MaintenanceGroup::readColumnsSql() const {
    // No columns listed means the whole row. Otherwise missing key columns are added, because
    // keyOfRow reads the key out of the row: columns {cdesasien} with key {ctipasient} give
    // "cdesasien, ctipasient".
    if (propcampostabla.isEmpty()) return QStringLiteral("*");
    QStringList cols;
    for (const QString& c : propcampostabla) cols << bareColumn(c);
    for (const QString& k : keyColumns())
        if (!cols.contains(k)) cols << k;
    return cols.join(QStringLiteral(", "));
}

// The return value and *found answer different questions: false means that a statement failed or
// there is no connection, while true with *found false means that no row qualifies. Callers wrap
// around on the second and report the first.
bool MaintenanceGroup::fetch(Seek seek, const Params& key, Cursor& out, bool* found) {
    *found = false;
    if (!dbOrNull()) return false;
    const QStringList keys = keyColumns();
    if (!vpbc_filtrdatos.hasFirstKeyValues() || keys.isEmpty()) return fetchRow(seek, key, {}, out, found);
    // Value by value of the key's first column, as the filter lists them: first within the
    // value of the key given, then the next value in the seek's direction (one statement:
    // the value chosen inside it), until a value has an admitted row.
    const bool down = seek == Seek::Last || seek == Seek::Before;
    // With an empty key a seek after or before has nothing to start from, so it behaves like a
    // seek from the first or the last value.
    const bool bounded = (seek == Seek::After || seek == Seek::Before || seek == Seek::AtOrAfter) && !key.empty();
    std::optional<Value> from;
    bool included = false;
    if (bounded) {
        from = key[0];
        // For key (5, 20) and a seek after it, the rest of value 5 is searched first, with the
        // second column above 20. If nothing is there, value 5 is finished and the loop goes on
        // from the next one.
        if (key.size() > 1 && keys.size() > 1) {
            if (!fetchRow(seek, key, {keys.first() + QStringLiteral(" = ?"), {key[0]}}, out, found)) return false;
            if (*found) return true;
        } else {
            // With just the first column given nothing has been searched yet, so AtOrAfter must
            // let the loop begin at that value itself, while After and Before begin beyond it.
            included = seek == Seek::AtOrAfter;
        }
    }
    for (;;) {
        SqlFilter value = firstKeyValue(down, from ? &*from : nullptr, included);
        // The value is chosen by a subquery. When none is left it yields null, and a comparison
        // with null matches no row, so the statement still runs and returns an empty result.
        value.sql = keys.first() + QStringLiteral(" = (") + value.sql + u')';
        // Inside a value beyond the starting key all rows qualify, so a plain first or last,
        // without a bound, is the nearest one.
        if (!fetchRow(down ? Seek::Last : Seek::First, {}, value, out, found)) return false;
        if (*found) return true;
        // That value has no admitted row, or no value is left: which one, and on.
        const SqlFilter next = firstKeyValue(down, from ? &*from : nullptr, included);
        Cursor values;
        if (!dbOrNull()->exec(next.sql, next.params, &values)) return false;
        if (values.isEmpty()) return true;   // out: no row, with the table's columns
        from = values.value(0, 0);
        // From the second pass on the comparison is strict. If it stayed inclusive the same value
        // would be chosen again and the loop would not end.
        included = false;
    }
}

// Picks the nearest value of the key's first column from the filter's own list. Going down from 7,
// exclusive, it reads "WHERE v.k < ? ORDER BY v.k DESC LIMIT 1". The list's parameters go before
// the bound because its placeholders stand first in the text. The key must have at least one
// column.
SqlFilter MaintenanceGroup::firstKeyValue(bool down, const Value* from, bool included) const {
    const QString k = keyColumns().first();
    SqlFilter f{QStringLiteral("SELECT v.%1 FROM (%2) v").arg(k, vpbc_filtrdatos.firstKeyValues), vpbc_filtrdatos.firstKeyParams};
    if (from) {
        f.sql += QStringLiteral(" WHERE v.%1 %2 ?").arg(k, down ? (included ? QStringLiteral("<=") : QStringLiteral("<"))
                                                               : (included ? QStringLiteral(">=") : QStringLiteral(">")));
        f.params.push_back(*from);
    }
    f.sql += QStringLiteral(" ORDER BY v.%1%2 LIMIT 1").arg(k, down ? QStringLiteral(" DESC") : QString());
    return f;
}

// Builds the single SELECT behind each read. Conditions and parameters are added in step (filter,
// first key value, bound), because placeholders are matched by position; moving one means moving
// the other.
bool MaintenanceGroup::fetchRow(Seek seek, const Params& key, const SqlFilter& firstKey, Cursor& out, bool* found) {
    Connection* c = dbOrNull();
    *found = false;
    if (!c) return false;
    const QStringList keys = keyColumns();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(readColumnsSql(), propnombretabla.trimmed());
    QStringList where;
    Params params;
    // The parentheses keep a filter that contains OR together; without them the AND of the bound
    // would attach to its last part alone.
    if (!vpbc_filtrdatos.isEmpty()) {
        where << u'(' + vpbc_filtrdatos.sql + u')';
        params.insert(params.end(), vpbc_filtrdatos.params.begin(), vpbc_filtrdatos.params.end());
    }
    // The first column held to one value: the bound covers the columns after it, so that
    // the engine seeks within that value rather than reading it from its start.
    const int skip = firstKey.isEmpty() ? 0 : 1;
    if (!firstKey.isEmpty()) {
        where << firstKey.sql;
        params.insert(params.end(), firstKey.params.begin(), firstKey.params.end());
    }
    // A key given for fewer columns than the key has bounds those leading columns.
    const int n = std::min(int(key.size()), int(keys.size()));
    // The bound needs at least one key value beyond the column already held to a single value;
    // otherwise there is nothing left to compare.
    const bool bounded = (seek == Seek::After || seek == Seek::Before || seek == Seek::AtOrAfter) && n > skip;
    if (bounded) {
        const QString op = seek == Seek::After ? QStringLiteral(">")
                           : seek == Seek::Before ? QStringLiteral("<") : QStringLiteral(">=");
        const QStringList used = keys.mid(skip, n - skip);
        // Several columns are compared as one row value, in order: after (5, 20) both (5, 21) and
        // (6, 1) qualify, but (5, 20) does not. Separate comparisons joined with AND would lose
        // (6, 1).
        const QString lhs = used.size() == 1 ? used.first() : u'(' + used.join(QStringLiteral(", ")) + u')';
        const QString rhs = used.size() == 1 ? QStringLiteral("?") : u'(' + placeholders(int(used.size())) + u')';
        where << lhs + u' ' + op + u' ' + rhs;
        params.insert(params.end(), key.begin() + skip, key.begin() + n);
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!keys.isEmpty()) {
        // Seeking backwards needs the descending order, so that LIMIT 1 takes the nearest row
        // below. Ascending, Before from 30 in 10, 20, 30 would give 10 instead of 20.
        const bool desc = seek == Seek::Last || seek == Seek::Before;
        QStringList order;
        for (const QString& k : keys) order << (desc ? k + QStringLiteral(" DESC") : k);
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" LIMIT 1");
    if (!c->exec(sql, params, &out)) return false;
    *found = !out.isEmpty();
    return true;
}

// Past the last row, or with no row, the key is empty, and the rest of the code reads an empty key
// as no row shown.
Params MaintenanceGroup::keyOfRow(const Cursor& c) const {
    Params key;
    if (c.eof()) return key;
    for (const QString& k : keyColumns()) key.push_back(c.value(k));
    return key;
}

// The one place where a row becomes the current one. The cursor and the key are set before
// met_actuobjssql, which reads them, and the fill scope lasts through afterShow.
void MaintenanceGroup::show(Cursor&& rowCursor) {
    Cursor& r = row();
    r = std::move(rowCursor);
    if (!r.isEmpty()) r.first();
    // The key is taken from the row as read, not from the controls, so typing over a key box does
    // not change which row the update or delete starts from.
    vpbc_valorllave = keyOfRow(r);
    FillScope fill;
    cb().met_actuobjssql();
    afterShow();
}

// With keys 1, 2, 3 and 3 shown, Next finds nothing above and wraps to 1. On an empty table the
// empty row is shown and the result is false. If a statement fails, show is not reached and the
// current row stays.
bool MaintenanceGroup::navigate(int option) {
    Cursor c;
    bool found = false;
    bool ok = true;
    const bool haveKey = !vpbc_valorllave.empty();
    switch (option) {
    case First: ok = fetch(Seek::First, {}, c, &found); break;
    case Last: ok = fetch(Seek::Last, {}, c, &found); break;
    case Next:  // the lowest key above, else the first
        if (haveKey) ok = fetch(Seek::After, vpbc_valorllave, c, &found);
        if (ok && !found) ok = fetch(Seek::First, {}, c, &found);
        break;
    case Previous:  // the highest key below, else the last
        if (haveKey) ok = fetch(Seek::Before, vpbc_valorllave, c, &found);
        if (ok && !found) ok = fetch(Seek::Last, {}, c, &found);
        break;
    default: return false;
    }
    if (!ok) {
        prc_menerrorsql();
        return false;
    }
    show(std::move(c));
    return found;
}

// Finds the key or the next one above it, then wraps to the first: with 10, 20 and 30, asking for
// 25 shows 30 and asking for 35 shows 10. True therefore means that a row is shown, not that it
// has the key asked for.
bool MaintenanceGroup::met_actbusqueda(const Params& key) {
    Cursor c;
    bool found = false;
    bool ok = true;
    if (!key.empty()) ok = fetch(Seek::AtOrAfter, key, c, &found);
    if (ok && !found) ok = fetch(Seek::First, {}, c, &found);
    if (!ok) {
        prc_menerrorsql();
        return false;
    }
    show(std::move(c));
    return found;
}

// Shows the first row of the caller's own statement, without the navigation filter. The result
// should carry the key columns, because show takes vpbc_valorllave from it. Values belong in
// params; the text runs as given.
bool MaintenanceGroup::met_ejecutarsql(const QString& sql, const Params& params) {
    Connection* c = dbOrNull();
    Cursor out;
    if (!c || !c->exec(sql, params, &out)) {
        prc_menerrorsql();
        return false;
    }
    show(std::move(out));
    return !row().isEmpty();
}

void MaintenanceGroup::met_actualiobjs() { reshowCurrent(); }

// Reads the row again from the database, so changes by others show up. If it has been deleted, the
// next row appears in its place.
bool MaintenanceGroup::reshowCurrent() { return met_actbusqueda(vpbc_valorllave); }

bool MaintenanceGroup::showSaved(const Params& key) { return met_actbusqueda(key); }

// ---------------------------------------------------------------------------- buttons

bool MaintenanceGroup::runButton(int option) {
    // Repeats the permission test of pressButton, because this method can also be reached without
    // it.
    if (!m_started || !optionAvailable(option) || !buttonAllowed(option)) return false;
    const bool editing = m_mode != Mode::Browse;
    const bool editButton = option == Cancel || option == Save;
    // Refuses Save or Cancel while browsing and the other options while editing, so navigation
    // cannot replace the row under an open edit.
    if (editing != editButton) return false;
    m_option = option;
    // Emptied before met_inibarmante, so that a text left by an earlier press is not shown again
    // while one set by that callback is kept.
    cb().clearInconsistency();
    cb().met_inibarmante();
    bool ok = false;
    switch (option) {
    case First: case Previous: case Next: case Last: ok = navigate(option); break;
    case New: ok = doNew(); break;
    case Modify: ok = doModify(); break;
    case Delete: ok = doDelete(); break;
    case Cancel: ok = doCancel(); break;
    case Save: ok = doSave(); break;
    // Returns at once, as the window may be closing: afterButton is not called and buttonRun is
    // not emitted for Exit.
    case Exit: return doExit();
    case Search: ok = doSearch(); break;
    case Print: ok = doPrint(); break;
    default: break;
    }
    // Runs after failed actions too; the signal carries the result for those who need it.
    afterButton(option);
    emit buttonRun(option, ok);
    return ok;
}

bool MaintenanceGroup::askRight(int level, const QString& refusal) {
    const auto& g = globals();
    return mayUseOption(Dialogs::current(), g.vpbc_codusuario, prp_codigoingre, level, [&] {
        Dialogs::current().message(refusal, kRightsTitle, Dialogs::Icon::Stop);
        logRightDenied(g.vpbcnomfor, level);
    });
}

bool MaintenanceGroup::doNew() {
    if (!askRight(rights::kInclude, QStringLiteral("No posee derechos de Incluir ") + propdescritabla)) return false;
    // vpbc_valorllave still holds the row shown before, which is how Cancel finds its way back to
    // it.
    fillThenEnter(&MaintenanceCallbacks::met_actuobjsinc, Mode::New);
    return true;
}

bool MaintenanceGroup::doModify() {
    // Without a row there is nothing to modify, so the press ends before the right is asked and no
    // refusal is shown.
    if (row().isEmpty()) return false;
    if (!askRight(rights::kModify, QStringLiteral("No posee derechos de Modificar ") + propdescritabla)) return false;
    fillThenEnter(&MaintenanceCallbacks::met_actuobjsmod, Mode::Modify);
    return true;
}

bool MaintenanceGroup::doCancel() {
    {
        FillScope fill;
        cb().met_desactvobjs();
    }
    // The result is ignored on purpose of the flow: even if the row cannot be read again, the edit
    // ends and the group returns to browse mode.
    reshowCurrent();
    setMode(Mode::Browse);
    return true;
}

bool MaintenanceGroup::doExit() {
    if (!confirmarSalida()) return false;
    window()->close();
    return true;
}

bool MaintenanceGroup::doSearch() {
    if (!askRight(rights::kSearch, QStringLiteral("No posee derecho de buscar"))) return false;
    cb().onSearch();
    return true;
}

bool MaintenanceGroup::doPrint() {
    if (!askRight(rights::kPrint, QStringLiteral("No posee derechos de Imprimir ") + propdescritabla)) return false;
    // The flag is lowered, then onPrint runs. It comes back raised when the call reached the
    // default met_imprimedats, which means that the screen has no print of its own, and the plain
    // listing runs instead.
    cb().m_groupPrints = false;
    cb().onPrint();
    if (cb().m_groupPrints) {
        cb().m_groupPrints = false;
        met_imprimelista();
    }
    return true;
}

// Lists all rows admitted by the navigation filter, in key order and with the columns the screen
// reads. An empty result gives a message and false instead of an empty report.
bool MaintenanceGroup::met_imprimelista() {
    Connection* c = dbOrNull();
    const QString table = propnombretabla.trimmed();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(readColumnsSql(), table);
    if (!vpbc_filtrdatos.isEmpty()) sql += QStringLiteral(" WHERE (") + vpbc_filtrdatos.sql + u')';
    const QStringList keys = keyColumns();
    if (!keys.isEmpty()) sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    Cursor rows;
    if (!c || !c->exec(sql, vpbc_filtrdatos.params, &rows)) {
        prc_menerrorsql();
        return false;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay datos para imprimir"), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return false;
    }
    const QString title = propdescritabla.trimmed().isEmpty() ? table : propdescritabla.trimmed();
    auto report = Prints_Reportes::create(listing::layoutFor(table, title, rows), globals().vpbcnomfor, rows);
    return report && report->show(this);
}

// ---------------------------------------------------------------------------- statements

QHash<QString, QString> MaintenanceGroup::boxCaptions() const {
    QHash<QString, QString> captions;
    for (const FieldPanel* panel : keyScope()->findChildren<FieldPanel*>()) {
        const QHash<QString, QString> own = panel->captions();
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            if (!captions.contains(it.key())) captions.insert(it.key(), it.value());
    }
    return captions;
}

// Stores a refusal of the group's own as the connection's last error, so callers handle it just
// like a failed statement.
void MaintenanceGroup::failWith(Connection& c, const QString& message) { c.setLastError(message, true); }

// Appends its values to params, so it has to be called when the values of earlier placeholders are
// already there. Two pairs give "a = ? AND b = ?". A null value matches no row, and an empty
// condition gives an empty text, which the caller must deal with.
QString MaintenanceGroup::conditionSql(const ColumnValues& condition, Params& params) {
    QStringList parts;
    for (const auto& [col, v] : condition) {
        parts << bareColumn(col) + QStringLiteral(" = ?");
        params.push_back(v);
    }
    return parts.join(QStringLiteral(" AND "));
}

bool MaintenanceGroup::insertRow(Connection& c, const QString& table, const ColumnValues& values,
                                 const QHash<QString, QString>* captions) {
    if (values.empty()) {
        failWith(c, QStringLiteral("No hay valores que insertar en la tabla %1.").arg(table));
        return false;
    }
    // The fitting works on a copy, and that copy is what gets bound; a text coming back is the
    // refusal to show. Nothing has been sent to the table at that point.
    ColumnValues fit = values;
    if (const QString wide = columnfit::fit(c, table, fit, captions); !wide.isEmpty()) {
        failWith(c, wide);
        return false;
    }
    QStringList cols;
    Params params;
    for (const auto& [col, v] : fit) {
        cols << bareColumn(col);
        params.push_back(v);
    }
    return c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QStringLiteral(", ")), placeholders(int(cols.size()))),
                  params);
}

// Expects at least one assignment; doSave skips the call when there is none. An empty condition
// updates the whole table, so the caller must have decided that this is allowed.
bool MaintenanceGroup::updateRows(Connection& c, const QString& table, const ColumnValues& set,
                                  const ColumnValues& condition, int atLeast, const QHash<QString, QString>* captions) {
    ColumnValues fit = set;
    if (const QString wide = columnfit::fit(c, table, fit, captions); !wide.isEmpty()) {
        failWith(c, wide);
        return false;
    }
    QStringList assignments;
    Params params;
    // The SET values are pushed before conditionSql adds those of the WHERE, matching the order of
    // the placeholders.
    for (const auto& [col, v] : fit) {
        assignments << bareColumn(col) + QStringLiteral(" = ?");
        params.push_back(v);
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QStringLiteral(", ")));
    if (!condition.empty()) sql += QStringLiteral(" WHERE ") + conditionSql(condition, params);
    if (!c.exec(sql, params)) return false;
    if (c.rowsAffected() < atLeast) {
        // Another workstation removed the row since it was read: nothing was saved.
        failWith(c, QStringLiteral("El registro que se desea modificar ya no existe en la tabla %1.").arg(table));
        return false;
    }
    return true;
}

bool MaintenanceGroup::deleteRows(Connection& c, const QString& table, const ColumnValues& condition, int atLeast) {
    // Without a condition the statement would empty the table, so unlike the update this is
    // refused outright.
    if (condition.empty()) {
        failWith(c, QStringLiteral("No se indicó la condición del borrado en la tabla %1.").arg(table));
        return false;
    }
    Params params;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, conditionSql(condition, params));
    if (!c.exec(sql, params)) return false;
    if (c.rowsAffected() < atLeast) {
        failWith(c, QStringLiteral("El registro que se desea borrar ya no existe en la tabla %1.").arg(table));
        return false;
    }
    return true;
}

// A group without lines has nothing to write, and Done lets the save go on to its audit line. The
// other two outcomes make doSave roll back: CallbackRefused shows the screen's message,
// StatementFailed the database error.
MaintenanceGroup::Outcome MaintenanceGroup::writeDetails(Connection&, const SaveStatement&, MaintenanceAction) {
    return Outcome::Done;
}

// With no lines, true lets doDelete go straight on to the row.
bool MaintenanceGroup::deleteDetails(Connection&, const SaveStatement&) { return true; }

void MaintenanceGroup::showInconsistency() {
    MaintenanceCallbacks& c = cb();
    // Text, title and icon are copied before the title and icon are reset for the next message. A
    // blank text shows nothing, so a callback that has already informed the user can simply return
    // false.
    const QString text = c.prp_cmensajein;
    const QString title = c.prp_ctituloin.isEmpty() ? QStringLiteral("Mensaje de Inconsistencia") : c.prp_ctituloin;
    const Dialogs::Icon icon = c.prp_iconoin;
    c.prp_ctituloin.clear();
    c.prp_iconoin = Dialogs::Icon::Stop;
    if (!text.trimmed().isEmpty()) Dialogs::current().message(text, title, icon);
}

QString MaintenanceGroup::describe(const ColumnValues& values) {
    QStringList parts;
    for (const auto& [col, v] : values) parts << bareColumn(col) + u'=' + v.toString();
    return parts.join(QStringLiteral(", "));
}

// The record's name and key. The values written are left out: a catalogue may hold a
// secret (a scrambled password) that must not reach the audit log.
QString MaintenanceGroup::auditText(const SaveStatement& s, MaintenanceAction a) const {
    const QString d = propdescritabla.trimmed().isEmpty() ? propnombretabla.trimmed() : propdescritabla.trimmed();
    ColumnValues key;
    // A new row has no condition yet, so its key is picked out of the insert values; this is read
    // after met_procpresalv, so a code claimed there is the one recorded. The result looks like
    // "Tipo: ctipasient=5", or just the description when no key value is known.
    if (a == MaintenanceAction::Insert) {
        const QStringList keys = keyColumns();
        for (const auto& [col, v] : s.vpbc_insertabla)
            if (keys.contains(bareColumn(col))) key.emplace_back(col, v);
    } else {
        key = s.vpbc_conditabla;
    }
    return key.empty() ? d : d + QStringLiteral(": ") + describe(key);
}

bool MaintenanceGroup::writeSaveAudit(MaintenanceAction a, const Params& key) {
    const QString d = propdescritabla.trimmed().isEmpty() ? propnombretabla.trimmed() : propdescritabla.trimmed();
    const QStringList keys = keyColumns();
    ColumnValues named;
    // Values are paired with the key columns by position; a shorter key names just the leading
    // columns.
    for (int i = 0; i < keys.size() && i < int(key.size()); ++i) named.emplace_back(keys[i], key[size_t(i)]);
    return pro_bitacora(globals().vpbcvaloan, named.empty() ? d : d + QStringLiteral(": ") + describe(named),
                        a == MaintenanceAction::Insert ? audit::kInsert : audit::kUpdate, globals().vpbcnomfor);
}

// The callback runs first, within the fill scope, and the mode changes afterwards, so that the
// snapshot taken by setMode holds the boxes as the callback left them.
void MaintenanceGroup::fillThenEnter(void (MaintenanceCallbacks::*step)(), Mode mode) {
    {
        FillScope fill;
        (cb().*step)();
    }
    setMode(mode);
}

// Called once the data is committed, so it returns true whatever the reading afterwards does. The
// row is read back from the database, which shows the values as stored.
bool MaintenanceGroup::finishSave(const Params& key) {
    cb().met_ejepostsalv();
    showSaved(key);
    fillThenEnter(&MaintenanceCallbacks::met_desactvobjs, Mode::Browse);
    return true;
}

bool MaintenanceGroup::abandon(Transaction& t) {
    // Rolled back before the message, since a dialog waits for the user and an open transaction
    // would hold its locks meanwhile.
    t.rollback();
    showInconsistency();
    return false;
}

bool MaintenanceGroup::auditAndCommit(Transaction& t, bool ok, const SaveStatement& s, MaintenanceAction a) {
    const QString kind = a == MaintenanceAction::Insert ? audit::kInsert : a == MaintenanceAction::Update ? audit::kUpdate : audit::kDelete;
    // When a step before has failed the audit line is not attempted. It is written inside the
    // transaction, so a change and its record are kept or undone together.
    if (!ok || !pro_bitacora(globals().vpbcvaloan, auditText(s, a), kind, globals().vpbcnomfor)) {
        t.rollback();
        prc_menerrorsql();
        return false;
    }
    if (!t.commit()) {
        prc_menerrorsql();
        return false;
    }
    return true;
}

// Each return of false leaves the mode as it is: the edit stays open with what the user typed, to
// be corrected or cancelled.
bool MaintenanceGroup::doSave() {
    const MaintenanceAction action = m_mode == Mode::New ? MaintenanceAction::Insert : MaintenanceAction::Update;
    if (!cb().met_validsalvar()) return false;
    // Three answers: no value means that the group has no save of its own and the standard one
    // follows; false means that it failed and the edit stays open; true means that it is done and
    // saved holds the key to show.
    if (Params saved; const std::optional<bool> own = runOwnSave(action, &saved)) {
        if (!*own) return false;
        return finishSave(saved);
    }

    SaveStatement s;
    const QStringList keys = keyColumns();
    // The condition starts from the key of the row as read, so an update that assigns a new key
    // value still finds the old row. The callback may replace it.
    if (action == MaintenanceAction::Update)
        for (int i = 0; i < keys.size() && i < int(vpbc_valorllave.size()); ++i)
            s.vpbc_conditabla.emplace_back(keys[i], vpbc_valorllave[size_t(i)]);
    s.captions = boxCaptions();
    if (!cb().met_actusentsql(s, action)) return false;

    Connection& c = db();
    const QString table = propnombretabla.trimmed();
    QString problem;
    // Checked before the transaction opens. An update without a condition would touch the whole
    // table, so it passes only where allowsUpdateWithoutCondition agrees or there is nothing to
    // assign.
    bool valid = true;
    if (action == MaintenanceAction::Insert)
        valid = insertsRows() && columnsExist(table, s.vpbc_insertabla, &problem);
    else
        valid = columnsExist(table, s.vpbc_updattabla, &problem) && columnsExist(table, s.vpbc_conditabla, &problem)
                && (allowsUpdateWithoutCondition() || !s.vpbc_conditabla.empty() || s.vpbc_updattabla.empty());
    if (!valid) {
        failWith(c, problem.isEmpty() ? QStringLiteral("No se indicó la condición de la tabla %1.").arg(table) : problem);
        prc_menerrorsql();
        return false;
    }

    {
        // The block ends the transaction's life before finishSave reads the row and runs the
        // screen's callback.
        Transaction t(c);
        if (!t.ok()) {
            prc_menerrorsql();
            return false;
        }
        if (!cb().met_procpresalv(s, action)) return abandon(t);
        // The key to show after the save.
        if (s.vpbc_llaveactua.empty()) {
            const ColumnValues& source = action == MaintenanceAction::Insert ? s.vpbc_insertabla : s.vpbc_conditabla;
            for (const QString& k : keys)
                for (const auto& [col, v] : source)
                    if (bareColumn(col) == k) { s.vpbc_llaveactua.push_back(v); break; }
            // With a value missing, the rest would sit under the wrong columns, so the key shown
            // before is used instead.
            if (int(s.vpbc_llaveactua.size()) != keys.size()) s.vpbc_llaveactua = vpbc_valorllave;
        }
        // An update with no assignments counts as done, so a save that changes just the lines
        // still reaches writeDetails and the audit.
        bool ok = action == MaintenanceAction::Insert
                      ? insertRow(c, table, s.vpbc_insertabla, &s.captions)
                      : (s.vpbc_updattabla.empty() || updateRows(c, table, s.vpbc_updattabla, s.vpbc_conditabla, 1, &s.captions));
        if (ok && !cb().met_procpossalv(action)) return abandon(t);
        // After a failed header the lines are not tried; the outcome carries the failure to
        // auditAndCommit, which rolls back and reports it.
        Outcome details = ok ? writeDetails(c, s, action) : Outcome::StatementFailed;
        if (details == Outcome::CallbackRefused) return abandon(t);
        if (!auditAndCommit(t, details == Outcome::Done, s, action)) return false;
    }

    return finishSave(s.vpbc_llaveactua);
}

// The tests go from the cheapest to the last word: a row to delete, the right, the user's answer,
// the screen's check. Nothing is written until all four have passed.
bool MaintenanceGroup::doDelete() {
    if (row().isEmpty()) return false;
    if (!askRight(rights::kDelete, QStringLiteral("No posee derechos de Borrar ") + propdescritabla)) return false;
    if (!Dialogs::current().question(QStringLiteral("Está seguro que desea Borrar los datos"), QStringLiteral("Atención"),
                                     Dialogs::OkCancel, Dialogs::Cancel, Dialogs::Icon::Question))
        return false;
    if (!cb().met_validborrar()) return false;

    SaveStatement s;
    const QStringList keys = keyColumns();
    for (int i = 0; i < keys.size() && i < int(vpbc_valorllave.size()); ++i)
        s.vpbc_conditabla.emplace_back(keys[i], vpbc_valorllave[size_t(i)]);
    if (!cb().met_actusentsql(s, MaintenanceAction::Delete)) return false;

    Connection& c = db();
    const QString table = propnombretabla.trimmed();
    QString problem;
    if (!columnsExist(table, s.vpbc_conditabla, &problem)) {
        failWith(c, problem);
        prc_menerrorsql();
        return false;
    }
    // Kept apart because met_ejecpostbor may show another row and so change vpbc_valorllave, while
    // the search for the next row has to start from the deleted one.
    const Params deletedKey = vpbc_valorllave;
    {
        Transaction t(c);
        if (!t.ok()) {
            prc_menerrorsql();
            return false;
        }
        // Lines go before their row, so a foreign key from the lines does not block it, and if
        // they cannot be deleted the row is not touched.
        bool ok = deleteDetails(c, s) && deleteRows(c, table, s.vpbc_conditabla, 1);
        if (ok && !cb().met_procposbor(MaintenanceAction::Delete)) return abandon(t);
        if (!auditAndCommit(t, ok, s, MaintenanceAction::Delete)) return false;
    }

    cb().met_ejecpostbor();
    // The next row; the first after the last.
    Cursor next;
    bool found = false;
    // The deleted key still works as a bound although its row is gone: out of 10, 20, 30, deleting
    // 20 shows 30, and deleting 30 finds nothing above and shows 10. An empty key goes straight to
    // the first row.
    bool ok = deletedKey.empty() || fetch(Seek::After, deletedKey, next, &found);
    if (ok && !found) ok = fetch(Seek::First, {}, next, &found);
    // The delete is already committed, so a failure to read the next row is reported but the
    // result is still true.
    if (!ok) prc_menerrorsql();
    else show(std::move(next));
    return true;
}
