#pragma once
// The summarised listing of the product movements report (met_resumido, curHistResum):
// per group the opening principal, the deposits, the withdrawals (negative), the interest
// and the charges (negative for withdrawals). With one currency the server groups; with
// "Todo en Local" every movement is read, converted at its day's rate and grouped here.
// Groupings 3 to 7 chain their openings: each group opens where the one before closed.
#include "DetailedMovements.h"

namespace savingsmovements {

// The eight groupings of the summarised order list (vpbc_orden "1" to "8").
enum class Grouping { Product = 1, Member, MovementType, Origin, Day, EntryType, Employer, IdentityAndName };

// The group caption of a grouping ("Producto", "Codigo del asociado", ...).
QString groupCaption(Grouping g);

class SummarisedMovements {
public:
    SummarisedMovements(Connection& c, Installation in, Dialogs& dialogs);

    // curHistResum for the run and grouping; none after its message when a read fails,
    // nothing is found in the one-currency form, or a rate is missing.
    std::optional<Cursor> met_resumido(const MovementRun& run, Grouping g);

    // The opening principal of every scope of the grouping (product, member or all) and
    // currency: the latest closing snapshot before the start, plus the movements after
    // that closing's day and before the start ("+" add, "-" take away, principal above 0
    // only). Keyed by scope + currency. None when a read fails.
    std::optional<QHash<QString, Decimal>> openings(const MovementRun& run, Grouping g);

private:
    std::optional<Cursor> oneCurrency(const MovementRun& run, Grouping g);
    std::optional<Cursor> allInLocal(const MovementRun& run, Grouping g);
    void failed(const QString& what);

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsmovements
