/*
 * Carries a new reference rate into the ranges of the credit lines, by a route that depends on the
 * client. updateRates chooses between the database procedure and the plain statement in updateAll.
 * Both report failures through the message of the outcome, and an installation outside these cases
 * gets an empty outcome.
 */
#include "CreditRateUpdate.h"

#include "CreditParamColumnList.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/SqlErrors.h"

namespace creditparam {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");

RateUpdateOutcome updateAll(Connection& c, const Decimal& rate) {
    RateUpdateOutcome out;
    // There is no WHERE clause, so every row of crtipotasa takes the rate, rounded to five
    // decimals: 6.123456 becomes 6.12346.
    if (c.exec(QStringLiteral("UPDATE crtipotasa SET ntasarefer = ?"), {Value(rate.rounded(5))})) {
        out.updated = true;
        return out;
    }
    out.message = QStringLiteral("No fue posible actualizar la tasa de referencia de los rangos de las líneas de crédito.\n")
                  + sqlErrorMessage(c);
    out.title = kTitle;
    return out;
}

}  // namespace

RateUpdateOutcome updateRates(Connection& c, const Installation& in, const Decimal& rate, bool prangos) {
    if (in.isClient({"0233"})) {
        // Client 0233 ignores prangos; without the procedure it falls back to the plain statement.
        if (!in.hasProcedure(kRateProcedure)) return updateAll(c, rate);
        Cursor answer;
        QString why;
        RateUpdateOutcome out;
        out.title = kTitle;
        if (!ServerCatalog::instance().call(c, kRateProcedure, {Value(rate.rounded(5))}, &answer, &why)) {
            // The call's own reason is preferred, and the connection's last error serves when it
            // gave none.
            out.message = QStringLiteral("No fue posible actualizar la tasa de referencia de los rangos de las líneas de crédito.\n")
                          + sqlErrorMessage(why.isEmpty() ? c.lastError() : why);
            return out;
        }
        // The call can succeed and still answer an inconsistency, marked by 1 in inconsisten. Only
        // then is its text passed on; updated stays false on this whole route.
        if (!answer.isEmpty() && answer.hasColumn(QStringLiteral("inconsisten"))
            && answer.value(0, QStringLiteral("inconsisten")).toInt() == 1)
            out.message = answer.value(0, QStringLiteral("mensaje")).toString();
        return out;
    }
    if (in.isClient({"0094"}) && prangos) return updateAll(c, rate);
    return {};
}

}  // namespace creditparam
