#include "PayrollScreens.h"

#include "plpartidas.h"
#include "run/plcalcinte.h"
#include "clases/ScreenRegistry.h"

#include <QString>

void registerPayrollScreens(ScreenRegistry& registry) {
    using namespace payroll;
    const QString maintenance = QString::fromLatin1(kMenuMantenimientos);
    registry.addMenu(QString::fromLatin1(kMenuPlanillas), QString(), QStringLiteral("Planillas"));
    registry.addMenu(maintenance, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Mantenimientos"));
    registry.add({QStringLiteral("plpartidas"), QStringLiteral("1001001"), maintenance,
                  QStringLiteral("Partidas Presupuestarias"), [](const QStringList&) -> QWidget* { return new plpartidas; }});
    for (const char* alias : {"plpartida1", "plpartida2", "plpartida3"})
        registry.addAlias(QString::fromLatin1(alias), QStringLiteral("plpartidas"));

    // The payroll run.
    const QString processes = QString::fromLatin1(kMenuProcesos);
    registry.addMenu(processes, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Procesos"));
    registry.add({QStringLiteral("plcalcinte"), QStringLiteral("1002001"), processes,
                  QStringLiteral("Proyección de Movimientos"), [](const QStringList&) -> QWidget* { return new plcalcinte; }});
}
