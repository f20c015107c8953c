#pragma once
// The menus and screens of the credit area: the menu "Crédito" with its "Mantenimientos"
// (option 0501001 is the credit parameters', 0501002 and 0501003 the credit charges and
// the collection actions; the catalogues follow).
class ScreenRegistry;

namespace credit {
inline constexpr const char* kMenuCredito = "0500000";
inline constexpr const char* kMenuMantenimientos = "0501000";
}  // namespace credit

void registerCreditScreens(ScreenRegistry& registry);
