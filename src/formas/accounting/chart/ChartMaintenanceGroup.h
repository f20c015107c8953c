#pragma once
// The maintenance group of the chart-of-accounts screen: cmgmantenimie with a step after
// the group has carried out a button, whatever its outcome (the system's Valid of the
// group): the chart starts the next new account from there, or shows the parent of a
// deleted account. Both must come after the group has shown its own row and mode, which
// no callback of MaintenanceCallbacks does.
#include "clases/maintenance/cmgmantenimie.h"

#include <functional>

class ChartMaintenanceGroup : public cmgmantenimie {
    Q_OBJECT
public:
    using cmgmantenimie::cmgmantenimie;

    std::function<void(int option)> afterEachButton;

protected:
    void afterButton(int option) override;
};
