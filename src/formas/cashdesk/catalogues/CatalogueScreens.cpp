/*
 * Registers the cash-desk catalogue screens, each with its name, numeric code, parent menu, title
 * and a function that builds it. The setup screens hang from the configuration menu, while the
 * authorised persons report hangs from a reports menu added here. Nothing is built during
 * registration: a widget comes into being when its function is called.
 */
#include "formas/cashdesk/CashdeskScreens.h"

#include "CashdeskCatalogue.h"
#include "cafpautre1.h"
#include "cafpconext.h"
#include "cafpefetra.h"
#include "cafpinsban.h"
#include "cafpparame.h"
#include "cafpparcex.h"
#include "cafppereti.h"
#include "cafrautret.h"

#include "clases/ScreenRegistry.h"

#include <QString>

void registerCashdeskCatalogueScreens(ScreenRegistry& registry) {
    using namespace cashdesk;
    // The parent code ties an entry to its menu, so the screens below share this one value.
    const QString setup = QString::fromLatin1(kMenuConfiguracion);
    // The factory ignores its string arguments and returns a new widget on each call, passing it
    // no parent, so ownership is left to the caller.
    registry.add({QStringLiteral("cafpconext"), QStringLiteral("1501008"), setup, QStringLiteral("Conceptos Extraordinarios"),
                  [](const QStringList&) -> QWidget* { return new cafpconext; }});
    registry.add({QStringLiteral("cafpparcex"), QStringLiteral("1501009"), setup,
                  QStringLiteral("Parámetros de Conceptos Extraordinarios"),
                  [](const QStringList&) -> QWidget* { return new cafpparcex; }});
    registry.add({QStringLiteral("cafpparame"), QStringLiteral("1501010"), setup, QStringLiteral("Parámetros Generales de Cajas"),
                  [](const QStringList&) -> QWidget* { return new cafpparame; }});
    registry.add({QStringLiteral("cafppereti"), QStringLiteral("1501011"), setup, QStringLiteral("Periodos de Retiro"),
                  [](const QStringList&) -> QWidget* { return new cafppereti; }});
    registry.add({QStringLiteral("cafpinsban"), QStringLiteral("1501012"), setup, QStringLiteral("Entidades Emisoras"),
                  [](const QStringList&) -> QWidget* { return new cafpinsban; }});
    registry.add({QStringLiteral("cafpautre1"), QStringLiteral("1501013"), setup, QStringLiteral("Autorizados para Retiros"),
                  [](const QStringList&) -> QWidget* { return new cafpautre1; }});
    registry.add({QStringLiteral("cafpefetra"), QStringLiteral("1501014"), setup,
                  QStringLiteral("Cuentas de Efectivo en Tránsito"),
                  [](const QStringList&) -> QWidget* { return new cafpefetra; }});
    // The reports menu is added under the cash-desk menu before the report that names it as
    // parent; both use the same code, 1509000.
    const QString reports = QString::fromLatin1(kMenuReportes);
    registry.addMenu(reports, QString::fromLatin1(kMenuCajas), QStringLiteral("Reportes"));
    registry.add({QStringLiteral("cafrautret"), QStringLiteral("1509001"), reports,
                  QStringLiteral("Reporte de Autorizados para Retiros"),
                  [](const QStringList&) -> QWidget* { return new cafrautret; }});
}
