/*
 * Builds the credit branch of the menu tree and ties each option to a factory for its screen. Each
 * menu is added before the entries that name it as parent, and the screens registered by the three
 * helper functions are slotted in once their menus exist. No screen is constructed here; that
 * happens when a factory is called.
 */
#include "CreditScreens.h"

#include "clases/ScreenRegistry.h"
#include "clases/forms/ScreenForm.h"
#include "formas/credit/catalogues/crfpanalis.h"
#include "formas/credit/charges/crfpcargos.h"
#include "formas/credit/catalogues/crfpclasli.h"
#include "formas/credit/catalogues/crfpconcep.h"
#include "formas/credit/parameters/crfpdisglo.h"
#include "formas/credit/charges/crfpgescob.h"
#include "formas/credit/lines/crfplineas.h"
#include "formas/credit/catalogues/crfpfuerec.h"
#include "formas/credit/catalogues/crfpgarant.h"
#include "formas/credit/catalogues/crfpnivcre.h"
#include "formas/credit/parameters/crfpparame.h"
#include "formas/credit/custody/crfpopefin.h"
#include "formas/credit/catalogues/crfpparcon.h"
#include "formas/credit/catalogues/crfprequis.h"
#include "formas/credit/catalogues/crfpstacre.h"
#include "formas/credit/custody/crfpubicac.h"
#include "formas/credit/reports/crfrsolxst.h"

#include <QString>
#include <functional>

namespace {

// Wraps a screen class in a factory. Every call makes a new, parentless screen and hands the raw
// pointer to the caller, who has to take care of its lifetime. The argument list is ignored, so a
// screen that needs opening arguments in its constructor cannot use this.
template <class Screen>
std::function<QWidget*(const QStringList&)> make() {
    return [](const QStringList&) -> QWidget* { return new Screen; };
}

}  // namespace

void registerCreditScreens(ScreenRegistry& registry) {
    using namespace credit;
    // The menu codes are const char* constants, which QStringLiteral cannot take, so they are
    // converted at run time.
    const QString menu = QString::fromLatin1(kMenuMantenimientos);
    registry.addMenu(QString::fromLatin1(kMenuCredito), QString(), QStringLiteral("Crédito"));
    registry.addMenu(menu, QString::fromLatin1(kMenuCredito), QStringLiteral("Mantenimientos"));
    // Each entry gives the screen's name, its option code, the parent menu, the caption and the
    // factory. The name repeats the class name as text; the compiler checks the class in make but
    // not the string, so a rename has to change both. The options of this menu run from 0501001 to
    // 0501012 without a gap, and each code is used once.
    registry.add({QStringLiteral("crfpparame"), QStringLiteral("0501001"), menu, QStringLiteral("Parámetros Globales"),
                  make<crfpparame>()});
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

    const QString lines = QString::fromLatin1(kMenuLineas), custody = QString::fromLatin1(kMenuCustodia),
                  reports = QString::fromLatin1(kMenuReportes);
    // This menu has to exist before the two line helpers below run, because they add their screens
    // to it.
    registry.addMenu(lines, QString::fromLatin1(kMenuCredito), QStringLiteral("Líneas de Crédito"));
    registry.add({QStringLiteral("crfplineas"), QString::fromLatin1(kOptionLineas), lines, QStringLiteral("Líneas de Crédito"),
                  make<crfplineas>()});
    // The class lives in the parameters folder but its option belongs to the lines menu: the
    // parent passed here, not the source folder, decides where a screen appears.
    registry.add({QStringLiteral("crfpdisglo"), QString::fromLatin1(kOptionDisponibilidad), lines,
                  QStringLiteral("Disponibilidad Global por Producto"), make<crfpdisglo>()});
    // The codes these two calls use continue the 0502 series after the two options above, so a new
    // line option must avoid the constants reserved for them in the header.
    registerLineRangeScreens(registry);
    registerLineItemScreens(registry);
    registry.addMenu(custody, QString::fromLatin1(kMenuCredito), QStringLiteral("Custodia de Garantías"));
    registry.add({QStringLiteral("crfpubicac"), QString::fromLatin1(kOptionUbicaciones), custody,
                  QStringLiteral("Ubicaciones"), make<crfpubicac>()});
    registry.add({QStringLiteral("crfpopefin"), QString::fromLatin1(kOptionOperaciones), custody,
                  QStringLiteral("Operaciones Financieras"), make<crfpopefin>()});
    registry.addMenu(reports, QString::fromLatin1(kMenuCredito), QStringLiteral("Reportes"));
    registry.add({QStringLiteral("crfrsolxst"), QString::fromLatin1(kOptionSolicitudes), reports,
                  QStringLiteral("Solicitudes x Status"), make<crfrsolxst>()});
    // Runs last because it adds to two menus, the ledger accounts of a line to the lines and the
    // rest to custody, and both must already be there.
    registerCustodyDocumentScreens(registry);
}
