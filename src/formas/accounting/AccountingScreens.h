#pragma once
// The menus and screens of the accounting area.
//
// Option codes have seven digits: two for the area ("01" accounting), two for the menu
// inside the area and three for the option inside the menu; "000" in the last three
// digits is the menu itself. So "0100000" is the area's top menu, "0101000" its
// "Configuración" menu and "0101001" the first screen under it.
class ScreenRegistry;

namespace accounting {
inline constexpr const char* kMenuContabilidad = "0100000";
inline constexpr const char* kMenuConfiguracion = "0101000";
}  // namespace accounting

void registerAccountingScreens(ScreenRegistry& registry);
