/*
 * Reads the loan's manager and grace days, then its oldest pending instalment, and combines them
 * into the arrears count. The result's values are filled in only once the reads it needs have
 * succeeded, so a failure leaves the defaults "0" and " " in place.
 */
#include "AdditionalLoanData.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace cashdesk::capture::splits {

LoanArrears met_datosadici(Connection& c, const QString& operation) {
    LoanArrears out;
    const auto failed = [&] {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        out.message = QStringLiteral("No se pudo consultar la base de datos.");
        out.title = QStringLiteral("CONTROL");
        return out;
    };
    const QString number = operation.trimmed();
    Cursor loan;
    // MIN makes the subquery give a single value however many rows plparametr holds.
    if (!c.execTolerant(QStringLiteral("SELECT p.ccodgestor,"
                                       " (SELECT MIN(g.ndias_mora) FROM plparametr g) AS ndias_mora"
                                       " FROM crprestamo p WHERE p.cnumoperac = ?"),
                        {number}, &loan))
        return failed();
    if (loan.isEmpty()) {
        out.ok = true;
        out.ndiasatras = QStringLiteral("0");
        out.ccodgestor.clear();
        return out;
    }
    Cursor oldest;
    if (!c.execTolerant(QStringLiteral("SELECT dfechacort FROM plenvitran WHERE cnumoperac = ? AND cstatuspla = 'P'"
                                       " AND dfechacort IS NOT NULL ORDER BY dfechacort LIMIT 1"),
                        {number}, &oldest))
        return failed();
    qint64 days = 0;
    if (!oldest.isEmpty()) {
        const QDateTime now = c.serverNow();
        if (!now.isValid()) return failed();
        // A cut-off of 10 March, a server date of 31 March and 5 days of grace give 21 - 5 = 16.
        // The server's date keeps a workstation's clock out of the count.
        days = oldest.value(0, QStringLiteral("dfechacort")).toDate().daysTo(now.date()) -
               loan.value(0, QStringLiteral("ndias_mora")).toInt();
    }
    out.ok = true;
    out.ndiasatras = QString::number(days);
    out.ccodgestor = loan.value(0, QStringLiteral("ccodgestor")).toString().trimmed();
    return out;
}

}  // namespace cashdesk::capture::splits
