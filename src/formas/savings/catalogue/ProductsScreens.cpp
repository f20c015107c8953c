/*
 * Registers the product catalogue screens, which share one menu under the products area. The area
 * and the menu are added first because each entry refers to the menu by its code. One listing is
 * registered without a menu, to be opened by name. Screens are built only when their function is
 * called.
 */
#include "ProductsScreens.h"

#include "dcfpctacon.h"
#include "defpcargos.h"
#include "defpdercar.h"
#include "defpdermov.h"
#include "defpgruded.h"
#include "defptipmov.h"
#include "defptiptas.h"
#include "ProductListings.h"

#include "clases/ScreenRegistry.h"

#include <QString>

void registerProductsScreens(ScreenRegistry& registry) {
    using namespace products;
    const QString catalogues = QString::fromLatin1(kMenuCatalogos);
    // Both menus are added without looking for them first, unlike in registerSavingsScreens, which
    // adds the area only if it is missing. This function should therefore run once, and before
    // that one.
    registry.addMenu(QString::fromLatin1(kMenuProductos), QString(), QStringLiteral("Productos"));
    registry.addMenu(catalogues, QString::fromLatin1(kMenuProductos), QStringLiteral("Catálogos"));
    // The codes run from 0401001 to 0401007 in the order of the entries; a new screen needs a free
    // one. The functions ignore their arguments and return a new widget for the caller to take
    // over.
    registry.add({QStringLiteral("defptipmov"), QStringLiteral("0401001"), catalogues, QStringLiteral("Tipos de Movimientos"),
                  [](const QStringList&) -> QWidget* { return new defptipmov; }});
    registry.add({QStringLiteral("defpdercar"), QStringLiteral("0401002"), catalogues, QStringLiteral("Cargos por Producto"),
                  [](const QStringList&) -> QWidget* { return new defpdercar; }});
    registry.add({QStringLiteral("defpdermov"), QStringLiteral("0401003"), catalogues,
                  QStringLiteral("Movimientos por Producto"), [](const QStringList&) -> QWidget* { return new defpdermov; }});
    registry.add({QStringLiteral("defpgruded"), QStringLiteral("0401004"), catalogues, QStringLiteral("Grupos de Productos"),
                  [](const QStringList&) -> QWidget* { return new defpgruded; }});
    registry.add({QStringLiteral("dcfpctacon"), QStringLiteral("0401005"), catalogues,
                  QStringLiteral("Cuentas Contables de Productos"),
                  [](const QStringList&) -> QWidget* { return new dcfpctacon; }});
    registry.add({QStringLiteral("defpcargos"), QStringLiteral("0401006"), catalogues, QStringLiteral("Cargos de Productos"),
                  [](const QStringList&) -> QWidget* { return new defpcargos; }});
    registry.add({QStringLiteral("defptiptas"), QStringLiteral("0401007"), catalogues,
                  QStringLiteral("Tipos de Tasa por Producto"), [](const QStringList&) -> QWidget* { return new defptiptas; }});
    // The movement types' listing, opened by name from the accounts per movement type.
    registry.addUnlisted({QStringLiteral("defrtipmov"), QString(), QString(), QStringLiteral("Listado de Tipos de Movimientos"),
                          [](const QStringList&) -> QWidget* { return new defrtipmov; }});
}
