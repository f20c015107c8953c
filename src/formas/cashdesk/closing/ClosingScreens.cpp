/*
 * Registers factories for the closing and the transactions report. The closing's factory walks the
 * open screens, takes the request of one that implements ClosingHost and builds the closing from
 * it; the report's factory ignores its arguments.
 */
#include "ClosingScreens.h"

#include "ClosingHost.h"
#include "cafpcierre.h"
#include "cafrtransa.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"

void registerDeskClosingScreens(ScreenRegistry& registry) {
    using namespace cashdesk::closing;
    // A screen of these names registered already (an installation's own) is kept.
    // The closing takes its request from the open cashier window of the desk named.
    if (!registry.find(QStringLiteral("cafpcierre")))
        registry.addUnlisted({QStringLiteral("cafpcierre"), QString(), QString(), QStringLiteral("Cierre de Caja"),
                              [](const QStringList& args) -> QWidget* {
                                  for (QWidget* w : ScreenHost::instance().openScreens())
                                      if (auto* host = dynamic_cast<const ClosingHost*>(w)) {
                                          ClosingRequest request = host->closingRequest();
                                          // Both codes are trimmed, so "01 " matches "01". Without
                                          // an argument the first host found is used.
                                          if (!args.isEmpty() && args[0].trimmed() != request.codcaja.trimmed()) continue;
                                          return new cafpcierre(std::move(request));
                                      }
                                  // Reached when no open window is a host for the desk asked for,
                                  // so callers must expect a null widget.
                                  return nullptr;
                              }});
    if (!registry.find(QStringLiteral("cafrtransa")))
        registry.addUnlisted({QStringLiteral("cafrtransa"), QString(), QString(), QStringLiteral("Reporte de Transacciones"),
                              [](const QStringList&) -> QWidget* { return new cafrtransa; }});
}
