#include "AllScreens.h"

#include "formas/accounting/AccountingScreens.h"

void registerAllScreens(ScreenRegistry& registry) { registerAccountingScreens(registry); }
