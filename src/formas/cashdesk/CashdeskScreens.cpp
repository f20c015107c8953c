/*
 * Registers the "Cajas" menu with its two submenus and their screens; a parent menu is added
 * before its submenus, and each submenu before the registrar calls that follow it, so the order of
 * these calls matters.
 */
#include "CashdeskScreens.h"

#include "clases/ScreenRegistry.h"
#include "formas/cashdesk/views/ViewScreens.h"

#include <QString>

void registerCashdeskScreens(ScreenRegistry& registry) {
    using namespace cashdesk;
    registry.addMenu(QString::fromLatin1(kMenuCajas), QString(), QStringLiteral("Cajas"));
    registry.addMenu(QString::fromLatin1(kMenuConfiguracion), QString::fromLatin1(kMenuCajas), QStringLiteral("Configuración"));
    registerCashdeskSetupScreens(registry);
    registerCashdeskCatalogueScreens(registry);
    registry.addMenu(QString::fromLatin1(kMenuProcesos), QString::fromLatin1(kMenuCajas), QStringLiteral("Procesos"));
    registerCashdeskWindowScreens(registry);
    registerCashdeskMoveScreens(registry);
    registerCashdeskViewScreens(registry);
}
