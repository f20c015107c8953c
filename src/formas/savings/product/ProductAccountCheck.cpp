/*
 * Reads one account of cocatalogo and turns its row into flags the page checks can test, and
 * builds the matching filters for the account searches.
 */
#include "ProductAccountCheck.h"

#include "services/Runners.h"

namespace product_accounts {

Account read(const QString& code, const QString& currency) {
    Account a;
    Cursor row;
    QString sql = QStringLiteral("SELECT cdescripci, cauxiliarc, cctaactiva, ccodmoneda FROM cocatalogo WHERE ccuentacon = ?");
    Params params{code};
    // A null currency leaves the condition out; an empty string that is not null still adds it.
    if (!currency.isNull()) {
        sql += QStringLiteral(" AND ccodmoneda = ?");
        params.push_back(currency);
    }
    const int r = sqlqry(sql, params, &row);
    // Tested before the empty row, so a failed read is not taken for an unknown account.
    if (r == 0) {
        a.failed = true;
        return a;
    }
    if (row.isEmpty()) return a;
    a.found = true;
    a.description = row.value(0, 0).toString().trimmed();
    // A blank flag counts as posting here, whereas the filters below require "S".
    a.posting = row.value(0, 1).toString().trimmed() != QLatin1String("N");
    a.active = row.value(0, 2).toString().trimmed() != QLatin1String("N");
    a.currency = row.value(0, 3).toString().trimmed();
    return a;
}

AccountFilter activePosting(const QString& currency) {
    return {QStringLiteral("cctaactiva = 'S' AND cauxiliarc = 'S' AND ccodmoneda = ?"), {currency}};
}

AccountFilter posting(const QString& currency) {
    return {QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?"), {currency}};
}

AccountFilter anyPosting() { return {QStringLiteral("cauxiliarc = 'S'"), {}}; }

}  // namespace product_accounts
