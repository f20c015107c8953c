#pragma once
// The menus and screens of the cash-desk area: "Cajas" (1500000) and its "Configuración"
// menu (1501000): the desks, the cashiers and what each may use (setup/), then the
// cash-desk catalogues and parameters (catalogues/).
class ScreenRegistry;

namespace cashdesk {
inline constexpr const char* kMenuCajas = "1500000";
inline constexpr const char* kMenuConfiguracion = "1501000";
inline constexpr const char* kMenuProcesos = "1502000";
}  // namespace cashdesk

void registerCashdeskScreens(ScreenRegistry& registry);
// The desks, the cashiers and their detail rights screens (setup/SetupScreens.cpp).
void registerCashdeskSetupScreens(ScreenRegistry& registry);
// The cash-desk catalogues and parameters (catalogues/CatalogueScreens.cpp).
void registerCashdeskCatalogueScreens(ScreenRegistry& registry);
// "Procesos": the sign-in to a desk and the cashier window (window/WindowScreens.cpp).
void registerCashdeskWindowScreens(ScreenRegistry& registry);
// The moves of cash and documents the cashier window opens (moves/MoveScreens.cpp).
void registerCashdeskMoveScreens(ScreenRegistry& registry);
