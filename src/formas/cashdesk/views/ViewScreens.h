#pragma once
// Registers by name the screens the cashier window opens and the menu does not: the
// member's holdings (cbfpgirocr, cbfpgiropr), the large-transaction alert (cafpalerta) and
// the voucher's e-mail address (cbfpcorreo).
class ScreenRegistry;
void registerCashdeskViewScreens(ScreenRegistry& registry);
