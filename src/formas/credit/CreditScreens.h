#pragma once
// The menus and screens of the credit area: the menu "Crédito" with its "Mantenimientos"
// (options 0501001 to 0501003 are the credit parameters, the credit charges and the
// collection actions; the catalogues follow).
class ScreenRegistry;

namespace credit {
inline constexpr const char* kMenuCredito = "0500000";
inline constexpr const char* kMenuMantenimientos = "0501000";
}  // namespace credit

void registerCreditScreens(ScreenRegistry& registry);
