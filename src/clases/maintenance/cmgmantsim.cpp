#include "cmgmantsim.h"

#include "services/Runners.h"

#include <QPushButton>

cmgmantsim::cmgmantsim(QWidget* parent) : MaintenanceGroup(parent) {
    setObjectName(QStringLiteral("cmgmantsim1"));
    for (int i = First; i <= Print; ++i) setButtonVisible(i, optionAvailable(i));
    updateButtons();
}

bool cmgmantsim::optionAvailable(int option) const {
    return option == Modify || option == Cancel || option == Save || option == Exit;
}

bool cmgmantsim::readInitial() {
    Cursor c;
    bool found = false;
    if (!fetch(Seek::First, {}, c, &found)) return false;
    show(std::move(c));
    return true;
}

bool cmgmantsim::reshowCurrent() {
    if (readInitial()) return true;
    prc_menerrorsql();
    return false;
}
