/*
 * Shared pieces for the credit catalogues: the two date fields, and small lookups that report
 * failure in their return value. The column and field names in createdField and modifiedField must
 * stay equal to those in stampDates and dateFieldNames, since they are tied together only by their
 * text.
 */
#include "CreditCatalogue.h"

#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QClipboard>
#include <QGuiApplication>

namespace credit {

Field createdField() {
    Field f{QStringLiteral("txtdfechacrea"), QStringLiteral("Fecha de creación"), FieldKind::Date};
    f.column = QStringLiteral("dfechacrea");
    return f;
}

Field modifiedField(const QString& caption) {
    Field f{QStringLiteral("txtdfechamodi"), caption, FieldKind::Date};
    f.column = QStringLiteral("dfechamodi");
    f.sameRow = true;
    return f;
}

QStringList dateFieldNames() { return {QStringLiteral("txtdfechacrea"), QStringLiteral("txtdfechamodi")}; }

void stampDates(CatalogueSpec& s) {
    s.createdColumn = QStringLiteral("dfechacrea");
    s.modifiedColumn = QStringLiteral("dfechamodi");
    // Appends to the locked fields already set, so a catalogue may list its own before or after
    // this call.
    s.lockedFields << dateFieldNames();
}

void showFailedLookup(const QString& title, Dialogs::Icon icon) {
    Connection* c = dbOrNull();
    const QString statement = c ? c->lastStatement() : QString();
    // Puts the failed statement on the clipboard for pasting elsewhere, replacing what was there;
    // without a connection the text is empty.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(statement);
    Dialogs::current().message(QStringLiteral("No fue posible consultar la base de datos.\n") + lastSqlError(), title,
                               icon);
}

// Gives 1 for found, 0 for absent and -1 for a failed query, so a plain truth test would take a
// failure for a match. Table and column become part of the SQL text and must be fixed names; only
// the value is bound.
int rowExists(const QString& table, const QString& column, const Value& value) {
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, column), {value}, &found);
    if (r == 0) return -1;
    return r == 1 && !found.isEmpty() ? 1 : 0;
}

// A blank account, a failed query and an unknown account all give an empty string, so callers
// cannot tell them apart.
QString accountDescription(const QString& account, bool postingOnly) {
    const QString a = account.trimmed();
    if (a.isEmpty()) return {};
    Connection* c = dbOrNull();
    Cursor r;
    QString sql = QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?");
    Params params{a};
    if (postingOnly) {
        sql += QStringLiteral(" AND cauxiliarc = ?");
        params.push_back(QStringLiteral("S"));
    }
    if (!c || !c->execTolerant(sql, params, &r) || r.isEmpty()) return {};
    return r.value(0, 0).toString();
}

// No parameter row counts as success with an empty mask; false means the query failed and *mask is
// unchanged.
bool readAccountMask(QString* mask) {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr"), {}, &r) == 0) return false;
    *mask = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return true;
}

}  // namespace credit
