#include "Probes.h"

#include "GlobalState.h"
#include "schema/ServerCatalog.h"

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

QString yesNo(bool b) { return b ? kYes : kNo; }

// The columns of a table from the engine's catalogue; empty when the table is missing,
// the name is not a plain identifier or there is no connection.
QStringList columnsOf(const QString& table) {
    Connection* c = dbOrNull();
    const QString t = table.trimmed();
    if (!c || t.isEmpty()) return {};
    return c->tableColumns(t);
}

bool hasColumns(const QString& table, const QStringList& wanted) {
    const QStringList cols = columnsOf(table);
    if (cols.isEmpty()) return false;
    for (const QString& w : wanted)
        if (!cols.contains(w.trimmed().toLower())) return false;
    return true;
}

}  // namespace

QString fnc_existecampotabla(const QString& table, const QString& column) {
    if (column.trimmed().isEmpty()) return kNo;
    return yesNo(hasColumns(table, {column}));
}

QString fnc_existeusp(const QString& procedure) {
    const QString name = procedure.trimmed();
    return yesNo(!name.isEmpty() && ServerCatalog::instance().hasProcedure(name));
}

QString fnc_existefnc(const QString& function, const QString& kind) {
    // The catalogue keeps one list of server functions whatever their kind (scalar "FN"
    // or table-valued), so the kind does not narrow the answer.
    Q_UNUSED(kind);
    const QString name = function.trimmed();
    return yesNo(!name.isEmpty() && ServerCatalog::instance().hasFunction(name));
}

QString fnc_activocampotabla(const QString& table, const QString& column) {
    const QString t = table.trimmed(), col = column.trimmed();
    if (!Connection::isSafeIdentifier(t) || !Connection::isSafeIdentifier(col)) return kNo;
    if (fnc_existecampotabla(t, col) != kYes) return kNo;
    Connection* c = dbOrNull();
    Cursor r;
    // A one-character S/N column is its own switch: the first row's value says.
    if (c->textWidths(t).value(col.toLower()) == 1
        && c->execTolerant(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(col, t), {}, &r) && !r.isEmpty()) {
        const QString v = r.value(0, 0).toString().trimmed();
        if (v == kYes || v == kNo) return v;
    }
    // Any other column (a number, a code such as T/P/A) cannot hold the switch: the feature is on only
    // where an administrator switched it on in geactcampo.
    if (!c->execTolerant(QStringLiteral("SELECT cactivo FROM geactcampo WHERE LOWER(ctablanomb) = ? AND LOWER(ccamponomb) = ?"),
                         {t.toLower(), col.toLower()}, &r) || r.isEmpty())
        return kNo;
    return yesNo(r.value(0, 0).toString().trimmed() == kYes);
}

bool fnc_existecampostabla(const QString& table, const QString& column1, const QString& column2) {
    if (column1.trimmed().isEmpty()) return false;
    QStringList wanted{column1};
    if (!column2.trimmed().isEmpty()) wanted << column2;
    return hasColumns(table, wanted);
}

bool fnc_existenusps(const QString& procedure1, const QString& procedure2) {
    if (fnc_existeusp(procedure1) != kYes) return false;
    return procedure2.trimmed().isEmpty() || fnc_existeusp(procedure2) == kYes;
}

bool fnc_existecampocursor(const Cursor& cursor, const QString& field) {
    const QString f = field.trimmed();
    return !f.isEmpty() && cursor.hasColumn(f);
}

bool fnc_eselcliente(const QStringList& codes) {
    const auto& g = globals();
    QString installation = g.velnor.pcodigocliente.trimmed();
    if (installation.isEmpty()) installation = g.vpbc_codiclient.trimmed();
    if (installation.isEmpty()) return false;
    for (const QString& code : codes) {
        const QString c = code.trimmed();
        if (!c.isEmpty() && installation.startsWith(c)) return true;
    }
    return false;
}
