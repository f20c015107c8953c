/*
 * Registers the payroll menus and screens, so that the rest of the program can open them by name.
 * Menus are added before the screens placed under them, and each screen comes with a function that
 * creates it on request. The priority and transfer screens are delegated to
 * registerPriorityTransferScreens.
 */
#include "PayrollScreens.h"

#include "plpartidas.h"
#include "run/plcalcinte.h"
#include "risinginstalments/CRFPAjuPla.h"
#include "PriorityTransferScreens.h"
#include "inquiry/plenvitran.h"
#include "inquiry/plfpcompro.h"
#include "report/plfrplaenv.h"
#include "clases/ScreenRegistry.h"

#include <QString>

// Declared outside the payroll namespace; the using directive gives it the menu constants and the
// delegated function without a prefix.
void registerPayrollScreens(ScreenRegistry& registry) {
    using namespace payroll;
    const QString maintenance = QString::fromLatin1(kMenuMantenimientos);
    registry.addMenu(QString::fromLatin1(kMenuPlanillas), QString(), QStringLiteral("Planillas"));
    registry.addMenu(maintenance, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Mantenimientos"));
    // The lambda builds the widget when it is called, not at registration, and ignores the
    // arguments. The widget has no parent yet, so whoever calls it has to take care of it.
    registry.add({QStringLiteral("plpartidas"), QStringLiteral("1001001"), maintenance,
                  QStringLiteral("Partidas Presupuestarias"), [](const QStringList&) -> QWidget* { return new plpartidas; }});
    // The three names lead to the single plpartidas entry, so a change to that entry serves them
    // too.
    for (const char* alias : {"plpartida1", "plpartida2", "plpartida3"})
        registry.addAlias(QString::fromLatin1(alias), QStringLiteral("plpartidas"));

    // The payroll run.
    const QString processes = QString::fromLatin1(kMenuProcesos);
    registry.addMenu(processes, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Procesos"));
    registry.add({QStringLiteral("plcalcinte"), QStringLiteral("1002001"), processes,
                  QStringLiteral("Proyección de Movimientos"), [](const QStringList&) -> QWidget* { return new plcalcinte; }});
    registerPriorityTransferScreens(registry);
    // Opened by the run when its payroll has loan items of rising-instalment lines.
    registry.addUnlisted({QStringLiteral("CRFPAjuPla"), QString(), QString(), QStringLiteral("Ajuste de Cuotas Crecientes"),
                          [](const QStringList&) -> QWidget* { return new CRFPAjuPla; }});

    const QString inquiries = QString::fromLatin1(kMenuConsultas);
    registry.addMenu(inquiries, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Consultas y Reportes"));
    registry.add({QStringLiteral("plenvitran"), QStringLiteral("1003001"), inquiries,
                  QStringLiteral("Consulta Planilla Histórica"), [](const QStringList&) -> QWidget* { return new plenvitran; }});
    registry.add({QStringLiteral("plfpcompro"), QStringLiteral("1003002"), inquiries,
                  QStringLiteral("Compromisos en Planilla"), [](const QStringList&) -> QWidget* { return new plfpcompro; }});
    registry.add({QStringLiteral("plfrplaenv"), QStringLiteral("1003003"), inquiries,
                  QStringLiteral("Reporte de Planillas Enviadas"), [](const QStringList&) -> QWidget* { return new plfrplaenv; }});
}
