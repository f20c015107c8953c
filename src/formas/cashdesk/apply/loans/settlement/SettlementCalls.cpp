/*
 * Lets a settlement step run a server procedure and pass the outcome straight on: a failure is
 * logged under the procedure's name and its text, after the caller's prefix, lands in `mensaje`,
 * which a success leaves untouched.
 */
#include "SettlementCalls.h"

#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace cashdesk::apply::loans::settlement {

bool callProcedure(Connection& c, const QString& name, const Params& args, const QString& prefix, QString* mensaje,
                   Cursor* out) {
    QString why;
    if (ServerCatalog::instance().call(c, name, args, out, &why)) return true;
    // The statement goes to the workstation's error log for support, not to the user.
    errorlog::record(QStringLiteral("cafpcajero"), name, why);
    *mensaje = prefix + why;
    return false;
}

// 5 March 2024 gives "05/03/2024"; an invalid date gives an empty string.
QString dayMonthYear(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString changedMeanwhileMessage() {
    return QStringLiteral("Las cuotas del préstamo cambiaron en otra caja mientras se aplicaba este recibo. "
                          "Vuelva a cargar la transacción.");
}

}  // namespace cashdesk::apply::loans::settlement
