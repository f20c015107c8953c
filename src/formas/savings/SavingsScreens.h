#pragma once
// The menus and screens of the savings products ("Productos" of the products area).
//
// Option codes: "04" the products area, "02" its savings-products menu; the product
// screen dcfpdeducc is 0402003. "09" the menu of members' products: a member's
// products (0409001), the collection procedures (0409002) and the products-area
// parameters (0409003). "03" the reports menu: products per member (0403002).
class ScreenRegistry;

namespace savings {
inline constexpr const char* kMenuProductos = "0400000";
inline constexpr const char* kMenuProductosAhorro = "0402000";
inline constexpr const char* kMenuProductosAsociado = "0409000";
inline constexpr const char* kMenuProductosReportes = "0403000";
}  // namespace savings

void registerSavingsScreens(ScreenRegistry& registry);
// The menu of members' products (registerSavingsScreens calls it).
void registerMemberProductScreens(ScreenRegistry& registry);
