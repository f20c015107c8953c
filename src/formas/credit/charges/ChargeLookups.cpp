/*
 * Fills the charge screen's lists from the database. Each list query goes through read(), which
 * turns rows into entries by column position: code, then name, then account; chargeHasRows() asks
 * the shared catalogue helper instead.
 */
#include "ChargeLookups.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "services/Runners.h"

namespace charge {

namespace {

bool read(const QString& sql, const Params& params, std::vector<ListEntry>* out, bool withAccount) {
    Cursor rows;
    if (sqlqry(sql, params, &rows) == 0) return false;
    // Emptied only once the query has succeeded, so a failed read leaves the caller's list as it
    // was. A query with no rows still answers true, with an empty list.
    out->clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed();
        // readNumbers() selects a single column, so its entries show the bare code.
        const QString name = rows.columnCount() > 1 ? rows.value(r, 1).toString().trimmed() : QString();
        // Code "12" named "Ahorro" shows as "12  Ahorro". withAccount needs a query with a third
        // column.
        out->push_back({name.isEmpty() ? code : code + QStringLiteral("  ") + name, code,
                        withAccount ? rows.value(r, 2).toString().trimmed() : QString()});
    }
    return true;
}

}  // namespace

bool readProducts(std::vector<ListEntry>* out) {
    return read(QStringLiteral("SELECT ccoddeducc, cdesdeducc FROM decdeducci WHERE caceingres = ? AND cacumcuota = ?"
                               " AND cutilpoliz = ? AND cutilplazo = ? ORDER BY ccoddeducc"),
                {kYes, kYes, kNo, kNo}, out, false);
}

bool readAddingTypes(const QString& product, std::vector<ListEntry>* out) {
    if (product.isEmpty())
        return read(QStringLiteral("SELECT ccodmovimi, cnombretip, ccuentacon FROM detipmovim WHERE coperadora = ?"
                                   " ORDER BY ccodmovimi"),
                    {kPlus}, out, true);
    return read(QStringLiteral("SELECT t.ccodmovimi, t.cnombretip, t.ccuentacon FROM dederemovi d"
                               " JOIN detipmovim t ON t.ccodmovimi = d.ccodmovimi"
                               " WHERE d.ccoddeducc = ? AND t.coperadora = ? ORDER BY t.ccodmovimi"),
                {product, kPlus}, out, true);
}

bool readNumbers(const QString& product, std::vector<ListEntry>* out) {
    return read(QStringLiteral("SELECT DISTINCT cnumdeducc FROM dededucaso WHERE ccoddeducc = ? ORDER BY cnumdeducc"),
                {product}, out, false);
}

int chargeHasRows(const QString& table, const QString& code) { return credit::rowExists(table, kCode, code); }

}  // namespace charge
