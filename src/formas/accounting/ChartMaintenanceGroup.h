#pragma once
// The maintenance group of the chart-of-accounts screen: cmgmantenimie with the two
// steps the chart needs beyond the plain group.
//  - Work of the screen's own inside the delete's transaction, just before the row
//    itself is deleted (its mirror in the parallel database and its parent's switch
//    back to a posting account), so that the account, its mirror and its parent change
//    together or not at all.
//  - A step after the group has carried out a button, whatever its outcome (the
//    system's Valid of the group): the chart starts the next new account from there, or
//    shows the parent of a deleted account.
#include "clases/maintenance/cmgmantenimie.h"

#include <functional>

class ChartMaintenanceGroup : public cmgmantenimie {
    Q_OBJECT
public:
    using cmgmantenimie::cmgmantenimie;

    // False rolls the delete back; the group then shows the connection's last error.
    std::function<bool(Connection&)> inDeleteTransaction;
    std::function<void(int option)> afterEachButton;

protected:
    bool deleteDetails(Connection& c, const SaveStatement& s) override;
    void afterButton(int option) override;
};
