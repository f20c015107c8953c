#include "formas/cashdesk/CashdeskScreens.h"

void registerCashdeskCatalogueScreens(ScreenRegistry&) {}
