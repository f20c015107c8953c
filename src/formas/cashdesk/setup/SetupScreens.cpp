#include "formas/cashdesk/CashdeskScreens.h"

void registerCashdeskSetupScreens(ScreenRegistry&) {}
