#pragma once
// The menus and screens of the savings products ("Productos" of the products area).
//
// Option codes: "04" the products area, "02" its savings-products menu; the product
// screen dcfpdeducc is 0402003.
class ScreenRegistry;

namespace savings {
inline constexpr const char* kMenuProductos = "0400000";
inline constexpr const char* kMenuProductosAhorro = "0402000";
}  // namespace savings

void registerSavingsScreens(ScreenRegistry& registry);
