#include "CreditScreens.h"

#include "clases/ScreenRegistry.h"
#include "clases/forms/ScreenForm.h"
#include "crfpconcep.h"

#include <QString>
#include <functional>

namespace {

template <class Screen>
std::function<QWidget*(const QStringList&)> make() {
    return [](const QStringList&) -> QWidget* { return new Screen; };
}

}  // namespace

void registerCreditScreens(ScreenRegistry& registry) {
    using namespace credit;
    const QString menu = QString::fromLatin1(kMenuMantenimientos);
    registry.addMenu(QString::fromLatin1(kMenuCredito), QString(), QStringLiteral("Crédito"));
    registry.addMenu(menu, QString::fromLatin1(kMenuCredito), QStringLiteral("Mantenimientos"));
    registry.add({QStringLiteral("crfpconcep"), QStringLiteral("0501004"), menu, QStringLiteral("Conceptos de Crédito"),
                  make<crfpconcep>()});
}
