#pragma once
// The payroll report of the product movements screen (client 0035, met_replanilla): the
// movements of one payroll cut-off date and one origin, with the amount as stored, the
// product's contract number, the contribution type and the member's department. Its
// checks come first, in order; under "Todo en Local" every currency is reported,
// converted at each movement's day rate, like the listings; the user filter applies.
#include "DetailedMovements.h"

namespace savingsmovements {

struct PayrollRun {
    MovementRun run;           // the filters and the order choice (1 to 7, always ascending)
    bool historic = false;     // chklHistorico
    QDate cutOff;              // dPerCierre
};

class PayrollMovements {
public:
    PayrollMovements(Connection& c, Installation in, Dialogs& dialogs);

    // histo_0161 (nmontomovi, nocontrato, taporte, cidasociad, cnombrecom, cinstdepto,
    // cnombdepto, then ccodmoneda and dfechamovi); none after the check's, the rate's
    // or the "no data" message.
    std::optional<Cursor> met_replanilla(const PayrollRun& p);

private:
    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsmovements
