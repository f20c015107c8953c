/*
 * Puts the account-statement option into the menu registry and gives it a function that makes a
 * new statements::defrestcue on each call. The two menus above it are added only when findOption
 * does not find them.
 */
#include "StatementsScreens.h"

#include "clases/ScreenRegistry.h"
#include "formas/statements/screen/defrestcue.h"

void registerStatementsScreens(ScreenRegistry& registry) {
    // "Productos" > "Reportes", made by whichever area registers first.
    const QString area = QStringLiteral("0400000");
    const QString reports = QStringLiteral("0403000");
    if (!registry.findOption(area)) registry.addMenu(area, QString(), QStringLiteral("Productos"));
    if (!registry.findOption(reports)) registry.addMenu(reports, area, QStringLiteral("Reportes"));
    registry.add({QStringLiteral("defrestcue"), QStringLiteral("0403001"), reports, QStringLiteral("Estados de Cuenta"),
                  [](const QStringList&) -> QWidget* { return new statements::defrestcue; }});
}
