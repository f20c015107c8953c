/*
 * Builds the budget branch of the application menu and attaches its five screens to it. The root
 * menu is added first with an empty parent, the three submenus name it as theirs, and each screen
 * is then added under a submenu with its own kScreen and kOption.
 */
#include "BudgetScreens.h"

#include "prfpciemes.h"
#include "prfpciepre.h"
#include "prfpcompro.h"
#include "prfpmanpre.h"
#include "prfpmatpar.h"
#include "clases/ScreenRegistry.h"

void registerBudgetScreens(ScreenRegistry& registry) {
    const QString menu = QString::fromLatin1(budget::kMenuPresupuesto);
    const QString reports = QString::fromLatin1(budget::kMenuReportes);
    registry.addMenu(menu, QString(), QStringLiteral("Presupuesto"));
    registry.addMenu(QString::fromLatin1(budget::kMenuMantenimiento), menu, QStringLiteral("Mantenimiento"));
    const QString processes = QString::fromLatin1(budget::kMenuProcesos);
    registry.addMenu(processes, menu, QStringLiteral("Procesos"));
    registry.addMenu(reports, menu, QStringLiteral("Reportes"));
    // The lambda is only a factory: no widget is built during registration. Each call ignores its
    // arguments and returns a new screen without a parent, so whoever calls it must take care of
    // its lifetime.
    registry.add({prfpmanpre::kScreen, prfpmanpre::kOption, QString::fromLatin1(budget::kMenuMantenimiento),
                  QStringLiteral("Mantenimiento de Presupuesto"), [](const QStringList&) -> QWidget* { return new prfpmanpre; }});
    registry.add({prfpmatpar::kScreen, prfpmatpar::kOption, processes, QStringLiteral("Transferencias de Presupuesto"),
                  [](const QStringList&) -> QWidget* { return new prfpmatpar; }});
    registry.add({prfpciemes::kScreen, prfpciemes::kOption, processes, QStringLiteral("Cierre Mensual de Presupuesto"),
                  [](const QStringList&) -> QWidget* { return new prfpciemes; }});
    registry.add({prfpciepre::kScreen, prfpciepre::kOption, processes, QStringLiteral("Cierre Anual de Presupuesto"),
                  [](const QStringList&) -> QWidget* { return new prfpciepre; }});
    registry.add({prfpcompro::kScreen, prfpcompro::kOption, reports, QStringLiteral("Reporte de Compromisos"),
                  [](const QStringList&) -> QWidget* { return new prfpcompro; }});
}
