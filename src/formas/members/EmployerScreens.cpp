/*
 * Enters the two employer catalogue screens in the registry under the members' configuration menu,
 * first creating that menu and its parent if they are not there yet.
 */
#include "EmployerScreens.h"

#include "asfpcondla.h"
#include "asfpinstra.h"

#include "clases/ScreenRegistry.h"

void registerEmployerScreens(ScreenRegistry& registry) {
    using namespace members;
    // The members' menus are shared with the other member catalogues: whichever registers
    // first names them.
    if (!registry.findOption(QString::fromLatin1(kMenuAsociados)))
        registry.addMenu(QString::fromLatin1(kMenuAsociados), QString(), QStringLiteral("Asociados"));
    // Comes after the check for kMenuAsociados, because the new entry names that menu as its
    // parent.
    if (!registry.findOption(QString::fromLatin1(kMenuConfiguracion)))
        registry.addMenu(QString::fromLatin1(kMenuConfiguracion), QString::fromLatin1(kMenuAsociados),
                         QStringLiteral("Configuración"));
    // The factory ignores its arguments and returns a new widget without a parent, so its caller
    // has to take ownership.
    registry.add({QStringLiteral("asfpinstra"), QStringLiteral("0301013"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Instituciones de Trabajo"), [](const QStringList&) -> QWidget* { return new asfpinstra; }});
    registry.add({QStringLiteral("asfpcondla"), QStringLiteral("0301014"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Condiciones Laborales"), [](const QStringList&) -> QWidget* { return new asfpcondla; }});
}
