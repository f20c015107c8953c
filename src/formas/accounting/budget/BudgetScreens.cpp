#include "BudgetScreens.h"

#include "prfpcompro.h"
#include "prfpmanpre.h"
#include "clases/ScreenRegistry.h"

void registerBudgetScreens(ScreenRegistry& registry) {
    const QString menu = QString::fromLatin1(budget::kMenuPresupuesto);
    const QString reports = QString::fromLatin1(budget::kMenuReportes);
    registry.addMenu(menu, QString(), QStringLiteral("Presupuesto"));
    registry.addMenu(QString::fromLatin1(budget::kMenuMantenimiento), menu, QStringLiteral("Mantenimiento"));
    registry.addMenu(reports, menu, QStringLiteral("Reportes"));
    registry.add({prfpmanpre::kScreen, prfpmanpre::kOption, QString::fromLatin1(budget::kMenuMantenimiento),
                  QStringLiteral("Mantenimiento de Presupuesto"), [](const QStringList&) -> QWidget* { return new prfpmanpre; }});
    registry.add({prfpcompro::kScreen, prfpcompro::kOption, reports, QStringLiteral("Reporte de Compromisos"),
                  [](const QStringList&) -> QWidget* { return new prfpcompro; }});
}
