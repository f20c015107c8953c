// The server procedure that records a liquidated loan.
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

#include <QDateTime>

namespace schema {

namespace {

// Usp_INS_Asociados_IngresarCreditosLiquidados (member, consecutive, operation, detail,
// start date as day/month/year, instalment, principal, interest, charges, policy, late
// interest, balance, amount cancelled, approved principal, user, kind): one crcredliqu
// row of the loan line, stamped with the server's clock. An unreadable date is stored
// as null.
bool recordLiquidatedLoan(const ServerCall& call) {
    if (call.args.size() < 16) {
        if (call.message) *call.message = QStringLiteral("Faltan valores del crédito liquidado.");
        return false;
    }
    Params row(call.args.begin(), call.args.begin() + 16);
    const QDate start = QDate::fromString(row[4].toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    row[4] = start.isValid() ? Value(QDateTime(start, QTime(0, 0))) : Value();
    const QDateTime now = call.conn.serverNow();
    row.insert(row.begin() + 14, now.isValid() ? Value(now) : Value());
    if (call.conn.exec(QStringLiteral("INSERT INTO crcredliqu (cidasociad, cconsectut, cnumoperac, cdetalleli, dfechainic,"
                                      " nmtocuotas, nmtoprinci, nmtointere, nmtocargos, nmtopoliza, nmtomorato, nsaldocred,"
                                      " nmtocancel, nprincapro, dfechaliqu, ccodigousu, ctipotranc)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       row))
        return true;
    if (call.message) *call.message = call.conn.lastError();
    return false;
}

}  // namespace

void registerClosingRecordRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("Usp_INS_Asociados_IngresarCreditosLiquidados"), recordLiquidatedLoan);
}

}  // namespace schema
