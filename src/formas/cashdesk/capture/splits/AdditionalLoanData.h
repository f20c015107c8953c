#pragma once
// What the loan posting of a receipt writes into the loan transaction besides the
// payment (met_datosadici): the loan's days in arrears and its collection manager.
//
// The days run from the cut-off of the loan's oldest pending ("P") payroll instalment to
// the server's current date, less the payroll parameters' days of grace (ndias_mora): a
// loan still within its grace gives a negative count, a loan without a pending instalment
// 0. A plain read meant to run inside the apply's transaction (a failed statement runs
// under a savepoint, so the transaction stays usable for the rollback). It shows no
// message while that transaction holds rows: a failure answers its message, which the
// caller shows once the receipt has been rolled back.
//
//   const LoanArrears a = met_datosadici(conn, line.cdocumento);
//   if (!a.ok) { mensaje = a.message; return false; }
//   ... crregitran.ndiasatras = a.ndiasatras, crregitran.ccodgestor = a.ccodgestor
#include <QString>

class Connection;

namespace cashdesk::capture::splits {

struct LoanArrears {
    bool ok = false;
    // The values as the loan transaction takes them; on a failure the callers' defaults.
    QString ndiasatras = QStringLiteral("0");
    QString ccodgestor = QStringLiteral(" ");
    QString message;   // on a failure: "No se pudo consultar la base de datos."
    QString title;     // its title, "CONTROL" (information icon)
};

// Reads the loan of `operation`; a loan that does not exist answers "0" and an empty manager.
LoanArrears met_datosadici(Connection& c, const QString& operation);

}  // namespace cashdesk::capture::splits
