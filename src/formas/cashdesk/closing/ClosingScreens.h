#pragma once
// Registers the desk's closing (cafpcierre) and the day's transactions report
// (cafrtransa) by name; the cashier window opens them, not the menu.
class ScreenRegistry;
void registerDeskClosingScreens(ScreenRegistry& registry);
