/*
 * Enters the cash desk setup screens in the registry, each with its name, option code, menu, title
 * and a factory that builds the widget when called. Three screens have a class of their own; the
 * other four share CashierRightsScreen and differ only in the settings they are built from.
 */
#include "formas/cashdesk/CashdeskScreens.h"

#include "CashierRightsScreen.h"
#include "cafpdefcaj.h"
#include "cafpusrcaj.h"
#include "clases/ScreenRegistry.h"

#include <QString>

namespace {

// The factory keeps its own copy of the settings, because it is called long after the temporary
// passed in here is gone.
ScreenInfo rightsScreen(const cashdesk::RightsSettings& settings, const char* option) {
    return {settings.screen, QString::fromLatin1(option), QString::fromLatin1(cashdesk::kMenuConfiguracion), settings.title,
            [settings](const QStringList&) -> QWidget* { return new cashdesk::CashierRightsScreen(settings); }};
}

}  // namespace

void registerCashdeskSetupScreens(ScreenRegistry& registry) {
    using namespace cashdesk;
    const QString setup = QString::fromLatin1(kMenuConfiguracion);
    registry.add({QStringLiteral("cafpdefcaj"), QStringLiteral("1501001"), setup, QStringLiteral("Definición de Cajas"),
                  [](const QStringList&) -> QWidget* { return new cafpdefcaj; }});
    registry.add({QStringLiteral("cafpusrcaj"), QStringLiteral("1501002"), setup, QStringLiteral("Usuarios de Cajas"),
                  [](const QStringList&) -> QWidget* { return new cafpusrcaj; }});
    registry.add({QStringLiteral("cafpaboxco"), QStringLiteral("1501003"), setup,
                  QStringLiteral("Abonos por concepto de crédito"),
                  [](const QStringList&) -> QWidget* { return new cafpaboxco; }});
    // The settings function decides which rights the screen edits; the option code is the only
    // thing added here.
    registry.add(rightsScreen(paymentTypesOfCashier(), "1501004"));
    registry.add(rightsScreen(creditConceptsOfCashier(), "1501005"));
    registry.add(rightsScreen(extraordinaryConceptsOfCashier(), "1501006"));
    registry.add(rightsScreen(movementTypesOfCashier(), "1501007"));
}
