#pragma once
// The menus and screens of the account-statement area. The statement screen and its menu
// option join here when they are built; the area's record and member selection, which
// they run on, are plain classes of record/ and selection/.
class ScreenRegistry;

void registerStatementsScreens(ScreenRegistry& registry);
