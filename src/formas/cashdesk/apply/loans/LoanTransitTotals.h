#pragma once
// The six in-transit totals of a loan (crprestamo) recomputed from its payroll items
// (plenvitran) once the receipt has settled and created them: one UPDATE, inside the
// receipt's transaction.
#include <QString>

class Connection;
class Cursor;
struct Installation;

namespace cashdesk::apply::loans {

// namortitra / ninteretra: amortisation and interest of the items in status "P" or "T";
// namortimor, namortiact / ninteremor, nintereact: those of the items in status "P"
// (0 where none qualifies). Items are selected by operation alone. Client 0035 leaves
// the totals as they are when the loan's balance is below the amortisation of its
// regularised items ("S") in the statuses its payroll parameters name. False with
// `mensaje` set when a statement fails or the loan row was not touched. With `written`,
// the six totals as written (one row; none when client 0035 left them).
bool actualizar_monto_transito(Connection& c, const Installation& installation, const QString& member,
                               const QString& operation, QString* mensaje, Cursor* written = nullptr);

// The six totals as assignments of an UPDATE of crprestamo that names the loan (no
// parameters), for the loan's own UPDATE to write them with its figures; empty where they
// must be written by actualizar_monto_transito (client 0035's check first).
QString transitTotalsAssignments(const Installation& installation);

}  // namespace cashdesk::apply::loans
