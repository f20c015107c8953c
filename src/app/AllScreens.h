#pragma once
// Every area's menus and screens, registered as the application does at start-up. An
// area joins by adding its registerXxxScreens call here; main() and the test that opens
// every screen both call this one function.
class ScreenRegistry;

void registerAllScreens(ScreenRegistry& registry);
