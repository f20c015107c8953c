#pragma once
// The menus and screens of the banks area: "Bancos" (1300000) and its "Configuración"
// menu (1301000) with the bank set-up screens; "Movimientos" (1302000) with the bank
// movements and the transfers to and from the temporary investments; "Reportes"
// (1309000) with the report of bank documents; "Conciliación" (1303000) with the entry of
// the bank-statement lines.
class ScreenRegistry;

namespace banks {
inline constexpr const char* kMenuBancos = "1300000";
inline constexpr const char* kMenuConfiguracion = "1301000";
inline constexpr const char* kMenuMovimientos = "1302000";
inline constexpr const char* kMenuReportes = "1309000";
inline constexpr const char* kMenuConciliacion = "1303000";
inline constexpr const char* kMenuCheques = "1304000";
}  // namespace banks

void registerBanksScreens(ScreenRegistry& registry);
