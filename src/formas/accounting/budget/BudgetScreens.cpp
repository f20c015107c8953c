#include "BudgetScreens.h"

#include "prfpcompro.h"
#include "clases/ScreenRegistry.h"

void registerBudgetScreens(ScreenRegistry& registry) {
    const QString menu = QString::fromLatin1(budget::kMenuPresupuesto);
    const QString reports = QString::fromLatin1(budget::kMenuReportes);
    registry.addMenu(menu, QString(), QStringLiteral("Presupuesto"));
    registry.addMenu(reports, menu, QStringLiteral("Reportes"));
    registry.add({prfpcompro::kScreen, prfpcompro::kOption, reports, QStringLiteral("Reporte de Compromisos"),
                  [](const QStringList&) -> QWidget* { return new prfpcompro; }});
}
