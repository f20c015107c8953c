#include "CreditScreens.h"

#include "clases/ScreenRegistry.h"
#include "clases/forms/ScreenForm.h"
#include "crfpanalis.h"
#include "crfpcargos.h"
#include "crfpclasli.h"
#include "crfpconcep.h"
#include "crfpgescob.h"
#include "crfplineas.h"
#include "crfpfuerec.h"
#include "crfpgarant.h"
#include "crfpnivcre.h"
#include "crfpparcon.h"
#include "crfprequis.h"
#include "crfpstacre.h"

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
    registry.add({QStringLiteral("crfpcargos"), QStringLiteral("0501002"), menu, QStringLiteral("Tipos de Cargos"),
                  make<crfpcargos>()});
    registry.add({QStringLiteral("crfpgescob"), QStringLiteral("0501003"), menu,
                  QStringLiteral("Gestiones de Cobro de Credito"), make<crfpgescob>()});
    registry.add({QStringLiteral("crfpconcep"), QStringLiteral("0501004"), menu, QStringLiteral("Conceptos de Crédito"),
                  make<crfpconcep>()});
    registry.add({QStringLiteral("crfpparcon"), QStringLiteral("0501005"), menu, QStringLiteral("Cuentas de Conceptos"),
                  make<crfpparcon>()});
    registry.add({QStringLiteral("crfpgarant"), QStringLiteral("0501006"), menu, QStringLiteral("Tipos de Garantía"),
                  make<crfpgarant>()});
    registry.add({QStringLiteral("crfpnivcre"), QStringLiteral("0501007"), menu, QStringLiteral("Niveles de Crédito"),
                  make<crfpnivcre>()});
    registry.add({QStringLiteral("crfprequis"), QStringLiteral("0501008"), menu, QStringLiteral("Requisitos de Crédito"),
                  make<crfprequis>()});
    registry.add({QStringLiteral("crfpanalis"), QStringLiteral("0501009"), menu, QStringLiteral("Analistas por Grupo"),
                  make<crfpanalis>()});
    registry.add({QStringLiteral("crfpfuerec"), QStringLiteral("0501010"), menu, QStringLiteral("Fuentes de Recursos"),
                  make<crfpfuerec>()});
    registry.add({QStringLiteral("crfpstacre"), QStringLiteral("0501011"), menu, QStringLiteral("Estatus de Crédito"),
                  make<crfpstacre>()});
    registry.add({QStringLiteral("crfpclasli"), QStringLiteral("0501012"), menu,
                  QStringLiteral("Grupos de Líneas de Crédito"), make<crfpclasli>()});
    const QString lines = QStringLiteral("0502000");
    registry.addMenu(lines, QString::fromLatin1(kMenuCredito), QStringLiteral("Líneas de Crédito"));
    registry.add({QStringLiteral("crfplineas"), QStringLiteral("0502001"), lines, QStringLiteral("Líneas de Crédito"),
                  make<crfplineas>()});
}
