/*
 * Adds the two priority screens and the bank transfer screen to the payroll menus. The priority
 * screens go under the maintenance menu, whose code comes from PayrollScreens.h and which
 * registerPayrollScreens adds before calling here.
 */
#include "PriorityTransferScreens.h"

#include "PayrollScreens.h"
#include "priorities/plpriorida.h"
#include "priorities/plprioraso.h"
#include "transfers/cbfptransf.h"
#include "clases/ScreenRegistry.h"

namespace payroll {

void registerPriorityTransferScreens(ScreenRegistry& registry) {
    const QString maintenance = QString::fromLatin1(kMenuMantenimientos);
    const QString processes = QString::fromLatin1(kMenuProcesosPlanilla);
    registry.addMenu(processes, QString::fromLatin1(kMenuPlanillas), QStringLiteral("Procesos"));
    registry.add({QStringLiteral("plpriorida"), QString::fromLatin1(kOptionPrioridadesInstitucion), maintenance,
                  QStringLiteral("Prioridades de Aplicación por Institución"),
                  [](const QStringList&) -> QWidget* { return new plpriorida; }});
    registry.add({QStringLiteral("plprioraso"), QString::fromLatin1(kOptionPrioridadesAsociado), maintenance,
                  QStringLiteral("Prioridades de Aplicación por Asociado"),
                  [](const QStringList&) -> QWidget* { return new plprioraso; }});
    registry.add({QStringLiteral("cbfptransf"), QString::fromLatin1(kOptionTransferencias), processes,
                  QStringLiteral("Transferencias Bancarias"), [](const QStringList& args) -> QWidget* {
                      // A missing or blank first argument means that no member is known yet, so
                      // openFromMenu takes over. Otherwise the argument is passed on as received;
                      // trimming serves only the test.
                      return args.isEmpty() || args.first().trimmed().isEmpty() ? cbfptransf::openFromMenu()
                                                                                 : new cbfptransf(args.first());
                  }});
}

}  // namespace payroll
