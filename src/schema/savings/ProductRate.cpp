/*
 * Picks a product's rate for an amount from the tiers in detipotasa: readRateTiers() loads the
 * tiers of all products at once, the registered server function queries those of one product per
 * call, and rateForAmount() works on either cursor.
 */
#include "ProductRate.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"

namespace schema::product {

bool readRateTiers(Connection& c, Cursor* out) {
    return c.exec(QStringLiteral("SELECT ccoddeducc, nrangoinic, nrangofina, nporcetasa FROM detipotasa"
                                 " ORDER BY ccoddeducc, nrangoinic"),
                  {}, out);
}

// Both limits count as inside and the first matching row wins: with tiers 0 to 100 and 100 to 500
// in range order, an amount of 100 gets the first rate. Without a match the result is a default
// Decimal, so callers cannot tell a missing tier from a tier storing that value.
Decimal rateForAmount(const Cursor& tiers, const QString& product, const Decimal& amount) {
    const QString code = product.trimmed();
    for (int r = 0; r < tiers.rowCount(); ++r) {
        if (tiers.value(r, 0).toString().trimmed() != code) continue;
        if (tiers.value(r, 1).toDecimal() <= amount && amount <= tiers.value(r, 2).toDecimal())
            return tiers.value(r, 3).toDecimal();
    }
    return Decimal();
}

void registerProductRate(ServerCatalog& catalog) {
    catalog.addFunction(kProductRateFunction, [](const ServerCall& call) {
        if (call.args.size() != 2) {
            if (call.message) *call.message = kProductRateFunction + QStringLiteral(" espera 2 argumentos");
            return false;
        }
        Cursor tiers;
        if (!call.conn.exec(QStringLiteral("SELECT ccoddeducc, nrangoinic, nrangofina, nporcetasa FROM detipotasa"
                                           " WHERE ccoddeducc = ? ORDER BY nrangoinic"),
                            {call.args[0].toString().trimmed()}, &tiers)) {
            if (call.message) *call.message = call.conn.lastError();
            return false;
        }
        // A product without tiers still succeeds, with one row holding the default rate.
        if (call.out) {
            call.out->reset({QStringLiteral("ntasa")});
            call.out->append({Value(rateForAmount(tiers, call.args[0].toString(), call.args[1].toDecimal()))});
        }
        return true;
    });
}

}  // namespace schema::product
