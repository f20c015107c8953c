#include "AccountingScreens.h"

#include "clases/ScreenRegistry.h"

#include <QString>

void registerAccountingScreens(ScreenRegistry& registry) {
    using namespace accounting;
    registry.addMenu(QString::fromLatin1(kMenuContabilidad), QString(), QStringLiteral("Contabilidad"));
    registry.addMenu(QString::fromLatin1(kMenuConfiguracion), QString::fromLatin1(kMenuContabilidad),
                     QStringLiteral("Configuración"));
}
