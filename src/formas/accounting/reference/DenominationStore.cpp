/*
 * Reads, checks and replaces a currency's denominations through a work list held by the caller.
 * save() does not run the two checks itself, so a caller has to ask them first.
 */
#include "DenominationStore.h"

#include "core/Text.h"
#include "db/Connection.h"

#include <set>

namespace {

Decimal faceValue(const Cursor& list, int row) {
    return list.value(row, QStringLiteral("ncifradeno")).toDecimal().rounded(2);
}

}  // namespace

QStringList DenominationStore::columns() {
    return {QStringLiteral("cdenominac"), QStringLiteral("ncifradeno"), QStringLiteral("ccodmoneda")};
}

bool DenominationStore::load(Connection& c, const QString& currency, Cursor& list) {
    Cursor rows;
    const bool ok = c.exec(QStringLiteral("SELECT cdenominac, ncifradeno, ccodmoneda FROM gemonedas"
                                          " WHERE ccodmoneda = ? ORDER BY ncifradeno DESC"),
                           {text::rtrim(currency)}, &rows);
    list.reset(columns());
    if (!ok) return false;
    for (int r = 0; r < rows.rowCount(); ++r) list.append(rows.row(r));
    list.first();
    return true;
}

bool DenominationStore::hasRepeatedValues(const Cursor& list) {
    std::set<Decimal> seen;
    for (int r = 0; r < list.rowCount(); ++r)
        if (!seen.insert(faceValue(list, r)).second) return true;
    return false;
}

bool DenominationStore::hasIncompleteRow(const Cursor& list) {
    for (int r = 0; r < list.rowCount(); ++r)
        if (text::isBlank(list.value(r, QStringLiteral("cdenominac")).toString()) || faceValue(list, r) <= Decimal())
            return true;
    return false;
}

DenominationStore::SaveResult DenominationStore::save(Connection& c, const QString& currency, const Cursor& list) {
    SaveResult result;
    const QString code = text::rtrim(currency);
    // Copies the error while the transaction is still open, before its rollback on leaving save()
    // can touch the connection.
    auto failed = [&] {
        result.error = c.lastError();
        result.statement = c.lastStatement();
        return result;
    };
    Transaction t(c);
    if (!t.ok()) return failed();
    // Deleting first means an empty list clears the currency.
    if (!c.exec(QStringLiteral("DELETE FROM gemonedas WHERE ccodmoneda = ?"), {code})) return failed();
    for (int r = 0; r < list.rowCount(); ++r) {
        // The code comes from the argument; the list's own ccodmoneda column is not used.
        const Params row = {text::rtrim(list.value(r, QStringLiteral("cdenominac")).toString()),
                            faceValue(list, r), code};
        if (!c.exec(QStringLiteral("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES (?, ?, ?)"),
                    row))
            return failed();
    }
    if (!t.commit()) return failed();
    result.ok = true;
    return result;
}
