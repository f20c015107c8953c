#include "AllScreens.h"

#include "formas/accounting/AccountingScreens.h"
#include "formas/members/EmployerScreens.h"

void registerAllScreens(ScreenRegistry& registry) {
    registerAccountingScreens(registry);
    registerEmployerScreens(registry);
}
