/*
 * Runs the small reads that the bank set-up screens have in common and turns their results into
 * lists, search specifications or yes-or-no answers. The list loaders build a statement and pass
 * it to fill(), which expects the aliases codigo and detalle. The checks keep a failed read apart
 * from a plain no, so that callers can tell an engine error from a refusal.
 */
#include "BankLookups.h"

#include "clases/controls/cmbingrsql.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

namespace banks {

namespace {

// The statement must name its columns codigo, the value the list stands for, and detalle, the text
// shown. A failed read empties the list, so entries of an earlier load are not left on offer.
bool fill(cmbingrsql* list, const QString& sql, const Params& params = {}) {
    Cursor rows;
    if (sqlejec(nullptr, sql, params, &rows) != 1) {
        list->clearItems();
        return false;
    }
    list->setRowSource(rows, {QStringLiteral("detalle")}, QStringLiteral("codigo"));
    return true;
}

}  // namespace

bool loadBanks(cmbingrsql* list) {
    return fill(list, QStringLiteral("SELECT ccodibanca AS codigo, ccodibanca || ' ' || cnombbanca AS detalle FROM bainstbanc"
                                     " ORDER BY ccodibanca"));
}

bool loadCurrencies(cmbingrsql* list) {
    return fill(list, QStringLiteral("SELECT ccodmoneda AS codigo, ccodmoneda || ' ' || cdescmoned AS detalle FROM comoneda"
                                     " ORDER BY ccodmoneda"));
}

// The number of blanks is held between 0 and 10: with 3 the type and its description are joined by
// ' ' widened to three spaces, and -1 gives an empty literal. The optional condition has to be
// added before ORDER BY.
bool loadEntryTypes(cmbingrsql* list, bool numberedOnly, int blanks) {
    // The blanks go into the statement as a literal: bound texts lose their trailing blanks.
    QString sql = QStringLiteral("SELECT ctipasient AS codigo, ctipasient || '%1' || cdesasien AS detalle FROM cotipasien"
                                 " WHERE cutilconta = 'S'")
                      .arg(QString(qBound(0, blanks, 10), u' '));
    if (numberedOnly) sql += QStringLiteral(" AND cmanconsec = 'S'");
    sql += QStringLiteral(" ORDER BY ctipasient");
    return fill(list, sql);
}

BusquedaSpec accountSearch(const AccountScope& scope, const QString& table, const QString& column,
                           const QString& columns, const QString& headings, const QString& widths,
                           const QString& title) {
    BusquedaSpec s;
    s.prp_nombtabla = table;
    s.prp_tiposbusq = columns;
    s.prp_encabezados = headings;
    s.prp_anchos = widths;
    s.prp_columnas = 2;
    s.prp_campollave = column;
    s.prp_titbusqueda = title;
    // The filter's text and its parameters come from the same call and must be handed on together,
    // since the values belong to the placeholders of that text.
    const SqlFilter f = scope.filter(column);
    s.prp_filtrardatos = f.sql;
    s.prp_filtrarparams = f.params;
    return s;
}

std::optional<bool> isPostingAccount(const QString& account) {
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT ccuentacon FROM cocatalogo WHERE cauxiliarc = 'S' AND ccuentacon = ?"),
                         {account.trimmed()}, &found);
    // A result of 0 is a failed look-up and gives no answer. Otherwise the answer is yes only with
    // a row, so an account that exists but is not a posting account gives the same false as an
    // unknown one.
    if (r == 0) return std::nullopt;
    return r == 1 && !found.isEmpty();
}

std::optional<bool> ledgerChangesAllowed() {
    Cursor p;
    // A table without a row is treated like a failed read. Callers therefore have three cases to
    // handle: allowed, not allowed and unknown.
    if (sqlqry(QStringLiteral("SELECT cmodctacon FROM coparametr LIMIT 1"), {}, &p) != 1 || p.isEmpty()) return std::nullopt;
    return p.value(0, 0).toString().trimmed() == QLatin1String("S");
}

bool accountStillAsShown(const GuardedColumns& guard, const SaveStatement& s, const QString& moved, QString* message) {
    QStringList changed;
    // The list of changed columns tells the two failures apart: if the check fails without naming
    // a column, the comparison itself did not work and the engine's error is shown; with a name in
    // it, the caller's text is used.
    if (guard.stillAsShown(db(), QStringLiteral("bactasbanc"), s, &changed)) return true;
    *message = changed.isEmpty() ? QStringLiteral("No se pudo comprobar la cuenta bancaria antes de guardarla.\n") + lastSqlError()
                                 : moved;
    return false;
}

}  // namespace banks
