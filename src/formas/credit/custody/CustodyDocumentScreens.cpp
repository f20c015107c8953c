// The ledger accounts of a credit line ("Líneas de Crédito") and the custody entities and
// guarantee documents ("Custodia de Garantías"). The guarantee documents open from the
// menu for entities' documents; another screen opens them for a member's document with
// the arguments "2", the operation and the member.
#include "formas/credit/CreditScreens.h"

#include "crfpcamcus.h"
#include "formas/credit/lineitems/crfpctaxli.h"
#include "crfpdocume.h"
#include "crfplocali.h"

#include "clases/ScreenRegistry.h"

namespace {

template <class Screen>
std::function<QWidget*(const QStringList&)> make() {
    return [](const QStringList&) -> QWidget* { return new Screen; };
}

}  // namespace

void registerCustodyDocumentScreens(ScreenRegistry& registry) {
    using namespace credit;
    const QString lines = QString::fromLatin1(kMenuLineas), custody = QString::fromLatin1(kMenuCustodia);
    registry.add({QStringLiteral("crfpctaxli"), QString::fromLatin1(kOptionCuentasLinea), lines,
                  QStringLiteral("Cuentas Contables por Línea"), make<crfpctaxli>()});
    registry.add({QStringLiteral("crfplocali"), QString::fromLatin1(kOptionLocalidades), custody,
                  QStringLiteral("Localidades"), make<crfplocali>()});
    registry.add({QStringLiteral("crfpcamcus"), QString::fromLatin1(kOptionDocumentos), custody,
                  QStringLiteral("Documentos de Garantía"), make<crfpcamcus>()});
    registry.add({QStringLiteral("crfpdocume"), QString::fromLatin1(kOptionDocumentosExternos), custody,
                  QStringLiteral("Documentos Externos"), make<crfpdocume>()});
}
