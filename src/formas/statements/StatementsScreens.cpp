#include "StatementsScreens.h"

#include "clases/ScreenRegistry.h"

void registerStatementsScreens(ScreenRegistry& /*registry*/) {
    // No screen of the area is registered yet.
}
