#pragma once
// The menus and screens of the savings-products area: "Productos" (0400000) and its
// "Catálogos" (0401000) with the product catalogue's screens.
class ScreenRegistry;

namespace products {
inline constexpr const char* kMenuProductos = "0400000";
inline constexpr const char* kMenuCatalogos = "0401000";
}  // namespace products

void registerProductsScreens(ScreenRegistry& registry);
