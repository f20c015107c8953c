/*
 * Builds the banks branch of the screen registry: one root menu, five submenus and the screens
 * filed under them. Each screen goes in as a record of name, option code, menu code, caption and
 * factory, and the windows are built inside the factories, not by this function. The codes come
 * from the constants in namespace banks, and each menu is added before the screens that name it.
 * One screen is registered outside the menus and takes its data from the opening arguments.
 */
#include "BanksScreens.h"

#include "documents/bafprefere.h"
#include "investments/bafpmovtra.h"
#include "movements/bafpmovban.h"
#include "reconciliation/bafpajuste.h"
#include "reconciliation/bafpconcil.h"
#include "reconciliation/bafrconcil.h"
#include "reconciliation/bafpconcim.h"
#include "reconciliation/bafpliajus.h"
#include "reports/bafrcompro.h"
#include "reports/bafrctaafe.h"
#include "reports/bafremiban.h"
#include "reports/bafrlibcon.h"
#include "reports/bafrlibros.h"
#include "cheques/bafpemicks.h"
#include "delivery/bafpcktran.h"
#include "reprint/bafpreimpr.h"
#include "renumbering/bafprenume.h"
#include "requests/bafpordene.h"
#include "runs/bafpaplord.h"
#include "runs/bafporden.h"
#include "setup/bafpbancos.h"
#include "setup/bafpconban.h"
#include "setup/bafpctaban.h"
#include "setup/bafpctacon.h"
#include "setup/bafpsegban.h"
#include "clases/ScreenRegistry.h"

#include <QString>

// Each factory returns a new window and passes it no parent, so whoever calls the factory takes
// charge of it. The menu screens leave the argument list unnamed because they use nothing from it.
void registerBanksScreens(ScreenRegistry& registry) {
    using namespace banks;
    // The same code is the menu's own key and the menu code of its screens. Holding it in one
    // variable keeps the two equal; a mismatch would file the screens under another menu.
    const QString setup = QString::fromLatin1(kMenuConfiguracion);
    // The empty parent makes "Bancos" the top of the branch; the five submenus give its code as
    // their parent.
    registry.addMenu(QString::fromLatin1(kMenuBancos), QString(), QStringLiteral("Bancos"));
    registry.addMenu(setup, QString::fromLatin1(kMenuBancos), QStringLiteral("Configuración"));
    // Option codes share their first four digits with their menu: 1301001 to 1301005 belong to
    // 1301000. The menus below follow the same pattern.
    registry.add({QStringLiteral("bafpbancos"), QStringLiteral("1301001"), setup, QStringLiteral("Bancos"),
                  [](const QStringList&) -> QWidget* { return new bafpbancos; }});
    // The name and the class in the factory are written separately, and the compiler cannot check
    // that they agree. bafpctaban, bafpconban and bafpctacon are easily swapped.
    registry.add({QStringLiteral("bafpctaban"), QStringLiteral("1301002"), setup, QStringLiteral("Cuentas Bancarias"),
                  [](const QStringList&) -> QWidget* { return new bafpctaban; }});
    registry.add({QStringLiteral("bafpconban"), QStringLiteral("1301003"), setup,
                  QStringLiteral("Consecutivos y Opciones de Cuentas Bancarias"),
                  [](const QStringList&) -> QWidget* { return new bafpconban; }});
    registry.add({QStringLiteral("bafpctacon"), QStringLiteral("1301004"), setup,
                  QStringLiteral("Cuentas Contables de Cuentas Bancarias"),
                  [](const QStringList&) -> QWidget* { return new bafpctacon; }});
    registry.add({QStringLiteral("bafpsegban"), QStringLiteral("1301005"), setup,
                  QStringLiteral("Parámetros de Seguridad Bancaria"),
                  [](const QStringList&) -> QWidget* { return new bafpsegban; }});

    const QString movements = QString::fromLatin1(kMenuMovimientos);
    registry.addMenu(movements, QString::fromLatin1(kMenuBancos), QStringLiteral("Movimientos"));
    registry.add({QStringLiteral("bafpmovban"), QStringLiteral("1302001"), movements, QStringLiteral("Movimientos Bancarios"),
                  [](const QStringList&) -> QWidget* { return new bafpmovban; }});
    registry.add({QStringLiteral("bafpmovtra"), QStringLiteral("1302002"), movements,
                  QStringLiteral("Movimientos de Inversiones Temporales"),
                  [](const QStringList&) -> QWidget* { return new bafpmovtra; }});
    // One letter separates this screen from bafporden under "Cheques": bafpordene is 1302003,
    // bafporden is 1304001. Both headers are included, so a slip would compile and open the other
    // window.
    registry.add({QStringLiteral("bafpordene"), QStringLiteral("1302003"), movements, QStringLiteral("Solicitudes de Pago"),
                  [](const QStringList&) -> QWidget* { return new bafpordene; }});

    // The menus are not added in the order of their codes: 1304000 comes here, then 1309000, then
    // 1303000.
    const QString cheques = QString::fromLatin1(kMenuCheques);
    registry.addMenu(cheques, QString::fromLatin1(kMenuBancos), QStringLiteral("Cheques"));
    registry.add({QStringLiteral("bafporden"), QStringLiteral("1304001"), cheques, QStringLiteral("Autorización de Solicitudes"),
                  [](const QStringList&) -> QWidget* { return new bafporden; }});
    registry.add({QStringLiteral("bafpaplord"), QStringLiteral("1304002"), cheques, QStringLiteral("Aplicación de Solicitudes a Cheques"),
                  [](const QStringList&) -> QWidget* { return new bafpaplord; }});
    registry.add({QStringLiteral("bafpemicks"), QStringLiteral("1304003"), cheques, QStringLiteral("Emisión de Cheques"),
                  [](const QStringList&) -> QWidget* { return new bafpemicks; }});
    registry.add({QStringLiteral("bafpcktran"), QStringLiteral("1304004"), cheques, QStringLiteral("Cheques en Transito"),
                  [](const QStringList&) -> QWidget* { return new bafpcktran; }});
    registry.add({QStringLiteral("bafpreimpr"), QStringLiteral("1304005"), cheques, QStringLiteral("Reimpresión de Cheques"),
                  [](const QStringList&) -> QWidget* { return new bafpreimpr; }});
    registry.add({QStringLiteral("bafprenume"), QStringLiteral("1304006"), cheques, QStringLiteral("Renumeración de Cheques"),
                  [](const QStringList&) -> QWidget* { return new bafprenume; }});

    // Resolves to banks::kMenuReportes, 1309000. The ledger's reports have a constant of the same
    // name with another value in accountingreports, so a second using-directive for that namespace
    // would make this name ambiguous.
    const QString reports = QString::fromLatin1(kMenuReportes);
    registry.addMenu(reports, QString::fromLatin1(kMenuBancos), QStringLiteral("Reportes"));
    registry.add({QStringLiteral("bafrcompro"), QStringLiteral("1309001"), reports, QStringLiteral("Reporte de Documentos Bancarios"),
                  [](const QStringList&) -> QWidget* { return new bafrcompro; }});
    registry.add({QStringLiteral("bafremiban"), QStringLiteral("1309002"), reports, QStringLiteral("Saldos de Cuentas Bancarias"),
                  [](const QStringList&) -> QWidget* { return new bafremiban; }});
    registry.add({QStringLiteral("bafrctaafe"), QStringLiteral("1309003"), reports,
                  QStringLiteral("Cuentas Contables Afectadas por Documentos Bancarios"),
                  [](const QStringList&) -> QWidget* { return new bafrctaafe; }});
    registry.add({QStringLiteral("bafrlibros"), QStringLiteral("1309004"), reports, QStringLiteral("Emisión de Libros de Bancos"),
                  [](const QStringList&) -> QWidget* { return new bafrlibros; }});
    registry.add({QStringLiteral("bafrlibcon"), QStringLiteral("1309005"), reports,
                  QStringLiteral("Libro de Bancos por Mes de Conciliación"),
                  [](const QStringList&) -> QWidget* { return new bafrlibcon; }});

    const QString reconciliation = QString::fromLatin1(kMenuConciliacion);
    registry.addMenu(reconciliation, QString::fromLatin1(kMenuBancos), QStringLiteral("Conciliación"));
    registry.add({QStringLiteral("bafpconcim"), QStringLiteral("1303001"), reconciliation,
                  QStringLiteral("Movimientos del Estado de Cuenta Bancario"),
                  [](const QStringList&) -> QWidget* { return new bafpconcim; }});
    registry.add({QStringLiteral("bafpajuste"), QStringLiteral("1303002"), reconciliation, QStringLiteral("Ajustes de Conciliación"),
                  [](const QStringList&) -> QWidget* { return new bafpajuste; }});
    // One class serves two options, told apart by its constructor argument: 0 opens the
    // preliminary reconciliation, 1 the firm one.
    registry.add({QStringLiteral("bafpconcil"), QStringLiteral("1303003"), reconciliation,
                  QStringLiteral("Conciliación Bancaria Preliminar"), [](const QStringList&) -> QWidget* { return new bafpconcil(0); }});
    // The registered name contains a blank and the digit, which keeps it distinct from the plain
    // "bafpconcil". The name, the option code and the argument 1 have to change together.
    registry.add({QStringLiteral("bafpconcil 1"), QStringLiteral("1303004"), reconciliation,
                  QStringLiteral("Conciliación Bancaria en Firme"), [](const QStringList&) -> QWidget* { return new bafpconcil(1); }});
    // The report bafrconcil differs from the process bafpconcil by one letter, and it takes no
    // mode.
    registry.add({QStringLiteral("bafrconcil"), QStringLiteral("1303005"), reconciliation,
                  QStringLiteral("Reporte de Conciliación Bancaria"), [](const QStringList&) -> QWidget* { return new bafrconcil; }});
    registry.add({QStringLiteral("bafpliajus"), QStringLiteral("1303006"), reconciliation,
                  QStringLiteral("Liquidación de Ajustes de Conciliación"), [](const QStringList&) -> QWidget* { return new bafpliajus; }});
    // Opened by name (the cashier window's bank reference) with the reference, the bank,
    // the account and the document type.
    registry.addUnlisted({QStringLiteral("bafprefere"), QString(), QString(), QStringLiteral("Documentos con la referencia bancaria"),
                          [](const QStringList& a) -> QWidget* {
                              // QStringList::value gives an empty string for a position that does
                              // not exist, so a short list is accepted: with two arguments, the
                              // account and the document type arrive empty. The order is fixed by
                              // position.
                              return new bafprefere(a.value(0), a.value(1), a.value(2), a.value(3));
                          }});
}
