/*
 * Registers the cash desk's screens by name, each with a factory that makes a new widget, and lets
 * the cash-count and desk-closing modules add theirs. Only cafpentrar is given a menu code and
 * menu here.
 */
#include "formas/cashdesk/CashdeskScreens.h"

#include "cafpcajero.h"
#include "cafpentrar.h"
#include "cafpfirmas.h"
#include "clases/ScreenRegistry.h"
#include "formas/cashdesk/closing/ClosingScreens.h"
#include "formas/cashdesk/payments/frmdesgmoneda.h"

#include <QString>

void registerCashdeskWindowScreens(ScreenRegistry& registry) {
    using namespace cashdesk;
    registry.add({QStringLiteral("cafpentrar"), QStringLiteral("1502001"), QString::fromLatin1(kMenuProcesos),
                  QStringLiteral("Entrar a caja"), [](const QStringList&) -> QWidget* { return new cafpentrar; }});
    // Opened by the sign-in and by the window's header, not from the menu.
    registry.addUnlisted({QStringLiteral("cafpcajero"), QString(), QString(), QStringLiteral("Cajero"),
                          [](const QStringList&) -> QWidget* { return new cafpcajero; }});
    registry.addUnlisted({QStringLiteral("cafpfirmas"), QString(), QString(), QStringLiteral("Firmas"),
                          [](const QStringList&) -> QWidget* { return new cafpfirmas; }});
    registerCashCountScreen(registry);
    registerDeskClosingScreens(registry);
}
