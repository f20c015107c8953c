/*
 * Holds the menu keys as plain strings and declares the single function that fills a
 * ScreenRegistry with them.
 */
#pragma once
// The "Presupuesto" menu (2900000) and its screens.
class ScreenRegistry;

namespace budget {
inline constexpr const char* kMenuPresupuesto = "2900000";
inline constexpr const char* kMenuMantenimiento = "2901000";
inline constexpr const char* kMenuProcesos = "2902000";
inline constexpr const char* kMenuReportes = "2909000";
}

void registerBudgetScreens(ScreenRegistry& registry);
