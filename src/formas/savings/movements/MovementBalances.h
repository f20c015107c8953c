#pragma once
// The balances report of the product movements screen (met_saldos, and met_saldos2 for
// client 0464): per product and member the opening balance at the start date, the
// entries and exits of the period and, for products that accumulate, the closing
// balance. Set-based: one read of the base rows (the latest closing before the start,
// and the instances without a row at that closing) and one grouped read of the
// movements, joined here by product and member.
//
// Windows: the closing D is the latest one dated before the start day; the opening is
// its snapshot plus the movements from the day after D to the start's 00:00 (0464 too);
// the period runs from the start's 00:00 to the end's 23:59:59; the new instances are
// those without a row at D begun by the end (0464: whatever their start).
#include "DetailedMovements.h"

namespace savingsmovements {

struct BalancesRun {
    MovementRun run;
    bool newColumns = false;   // chk_columnas: one row per instance, with its start and the member's exit
};

struct Balances {
    Cursor rows;               // cur_consulta: coddeducc, nomdeducc, idaso, nomaso, saldini, entradas, salidas,
                               // cacumcuota, saldfin (null without a closing balance)
                               // [, dfechainic, dfechasali]
    // With filters that only the movements carry (user, type, origin, not posted) the
    // closing figure is no balance: it is shown only without them.
    bool closingIsBalance = true;
};

class MovementBalances {
public:
    MovementBalances(Connection& c, Installation in, Dialogs& dialogs);

    // None after "Se produjo una inconsistencia al consultar la Base de Datos" when a read
    // fails.
    std::optional<Balances> read(const BalancesRun& b);

private:
    void failed();

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsmovements
