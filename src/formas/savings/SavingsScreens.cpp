/*
 * Fills the screen registry with the savings screens and hangs their menus under the products
 * area. registerSavingsScreens sees to the area first, then to each menu before the screens placed
 * in it, and ends by calling registerMemberProductScreens for the menu of members' products. An
 * entry carries a name, an option code, the code of its menu, a caption and a function that builds
 * the screen. Nothing is built while registering: a screen comes into being when its function is
 * called, and a further call builds another one.
 */
#include "SavingsScreens.h"

#include "clases/ScreenRegistry.h"
#include "formas/savings/runs/DEFPCAMPRO.h"
#include "formas/savings/runs/DEFPGLPROD.h"
#include "formas/savings/runs/DEFPINCUOT.h"
#include "formas/savings/runs/defpredist.h"
#include "formas/savings/product/defpcarcta.h"
#include "formas/savings/product/dcfpdeducc.h"
#include "formas/savings/runs/defpconpro.h"
#include "formas/savings/product/defpctatip.h"
#include "formas/savings/member/defpdedaso2.h"
#include "formas/savings/member/defpgescob.h"
#include "formas/savings/member/defpparage.h"
#include "formas/savings/reports/defrdecsoc.h"
#include "formas/savings/movements/defrmovimi.h"
#include "formas/savings/listings/defrcuoatr.h"
#include "formas/savings/listings/defrtiptas.h"
#include "formas/savings/listings/defrvencim.h"
#include "formas/savings/listings/defrcarsal.h"
#include "formas/savings/listings/defrctaded.h"
#include "formas/savings/listings/defrdeducc.h"
#include "formas/savings/listings/defrsalsob.h"

#include <QString>

void registerSavingsScreens(ScreenRegistry& registry) {
    using namespace savings;
    // The menu codes are plain character constants in the header; they are turned into QString
    // once here, and the same value then serves the lookup, the menu and the entries below it.
    const QString area = QString::fromLatin1(kMenuProductos);
    const QString menu = QString::fromLatin1(kMenuProductosAhorro);
    // The products area's menus may come from another of its libraries first.
    if (!registry.findOption(area)) registry.addMenu(area, QString(), QStringLiteral("Productos"));
    // The menu names the area as its parent, so the area has to be dealt with first. The check
    // keeps a menu that is already there from being added again.
    if (!registry.findOption(menu)) registry.addMenu(menu, area, QStringLiteral("Productos"));
    // The function captures nothing and ignores its argument list. It hands back a plain new
    // widget, so whoever calls it has to take charge of it. The code 0402001 shares its first four
    // digits with its menu, 0402000, and the entries below follow the same pattern.
    registry.add({QStringLiteral("defpctatip"), QStringLiteral("0402001"), menu,
                  QStringLiteral("Cuenta Contable por Tipo de Movimiento"),
                  [](const QStringList&) -> QWidget* { return new defpctatip; }});
    registry.add({QStringLiteral("defpcarcta"), QStringLiteral("0402002"), menu,
                  QStringLiteral("Cuentas Contables por Tipo de Cargo"),
                  [](const QStringList&) -> QWidget* { return new defpcarcta; }});
    registry.add({QStringLiteral("dcfpdeducc"), QStringLiteral("0402003"), menu, QStringLiteral("Productos de Ahorro y Aportes"),
                  [](const QStringList&) -> QWidget* { return new dcfpdeducc; }});
    // From here on the entries go to the reports menu, 0403000, a sibling of the savings menu:
    // both name the area as parent. It is created under the same check and before the first entry
    // that refers to it.
    const QString reports = QString::fromLatin1(kMenuProductosReportes);
    if (!registry.findOption(reports)) registry.addMenu(reports, area, QStringLiteral("Reportes"));
    // The options registered in this menu run from 0403002 to 0403010. A new report needs a code
    // that is not taken yet, with the menu's prefix 0403.
    registry.add({QStringLiteral("defrdecsoc"), QStringLiteral("0403002"), reports,
                  QStringLiteral("Cartera de Productos por Asociado"),
                  [](const QStringList&) -> QWidget* { return new defrdecsoc; }});
    registry.add({QStringLiteral("defrmovimi"), QStringLiteral("0403003"), reports, QStringLiteral("Movimientos de Productos"),
                  [](const QStringList&) -> QWidget* { return new defrmovimi; }});
    registry.add({QStringLiteral("defrcuoatr"), QStringLiteral("0403004"), reports, QStringLiteral("Cuotas Atrasadas"),
                  [](const QStringList&) -> QWidget* { return new defrcuoatr; }});
    registry.add({QStringLiteral("defrvencim"), QStringLiteral("0403005"), reports, QStringLiteral("Vencimientos"),
                  [](const QStringList&) -> QWidget* { return new defrvencim; }});
    registry.add({QStringLiteral("defrtiptas"), QStringLiteral("0403006"), reports, QStringLiteral("Tipos de Tasas"),
                  [](const QStringList&) -> QWidget* { return new defrtiptas; }});
    registry.add({QStringLiteral("defrdeducc"), QStringLiteral("0403007"), reports, QStringLiteral("Intereses por Producto"),
                  [](const QStringList&) -> QWidget* { return new defrdeducc; }});
    registry.add({QStringLiteral("defrctaded"), QStringLiteral("0403008"), reports, QStringLiteral("Cuentas por Producto"),
                  [](const QStringList&) -> QWidget* { return new defrctaded; }});
    registry.add({QStringLiteral("defrsalsob"), QStringLiteral("0403009"), reports, QStringLiteral("Saldos de Sobregiros"),
                  [](const QStringList&) -> QWidget* { return new defrsalsob; }});
    registry.add({QStringLiteral("defrcarsal"), QStringLiteral("0403010"), reports,
                  QStringLiteral("Saldos de Productos a una Fecha"),
                  [](const QStringList&) -> QWidget* { return new defrcarsal; }});
    // The last step covers the third menu. A caller of this function must not also call
    // registerMemberProductScreens, or its eight screens would be handed to the registry twice.
    registerMemberProductScreens(registry);
}

// Registers the screens of the members' products menu. It repeats the check on the area, so it
// does not depend on registerSavingsScreens having run before it and can be called alone.
void registerMemberProductScreens(ScreenRegistry& registry) {
    using namespace savings;
    const QString area = QString::fromLatin1(kMenuProductos);
    const QString menu = QString::fromLatin1(kMenuProductosAsociado);
    // This adds the area only when the function is the first to need it; coming from
    // registerSavingsScreens, the same check has already been made.
    if (!registry.findOption(area)) registry.addMenu(area, QString(), QStringLiteral("Productos"));
    if (!registry.findOption(menu)) registry.addMenu(menu, area, QStringLiteral("Productos del Asociado"));
    registry.add({QStringLiteral("defpdedaso2"), QStringLiteral("0409001"), menu, QStringLiteral("Deducciones del Asociado"),
                  [](const QStringList&) -> QWidget* { return new defpdedaso2; }});
    registry.add({QStringLiteral("defpgescob"), QStringLiteral("0409002"), menu, QStringLiteral("Gestiones de Cobro"),
                  [](const QStringList&) -> QWidget* { return new defpgescob; }});
    registry.add({QStringLiteral("defpparage"), QStringLiteral("0409003"), menu,
                  QStringLiteral("Parámetros Generales de Productos"),
                  [](const QStringList&) -> QWidget* { return new defpparage; }});
    registry.add({QStringLiteral("defpconpro"), QStringLiteral("0409004"), menu, QStringLiteral("Congelación de Productos"),
                  [](const QStringList&) -> QWidget* { return new defpconpro; }});
    // This name and the next two are in capitals, like their classes, while the others are in
    // lower case. QString compares with case by default, so code that refers to a screen by name
    // should keep the exact spelling.
    registry.add({QStringLiteral("DEFPCAMPRO"), QStringLiteral("0409005"), menu, QStringLiteral("Cambio de Productos"),
                  [](const QStringList&) -> QWidget* { return new DEFPCAMPRO; }});
    registry.add({QStringLiteral("DEFPGLPROD"), QStringLiteral("0409006"), menu, QStringLiteral("Cambio Global de Productos"),
                  [](const QStringList&) -> QWidget* { return new DEFPGLPROD; }});
    registry.add({QStringLiteral("DEFPINCUOT"), QStringLiteral("0409007"), menu, QStringLiteral("Cambio Global de Cuotas"),
                  [](const QStringList&) -> QWidget* { return new DEFPINCUOT; }});
    registry.add({QStringLiteral("defpredist"), QStringLiteral("0409008"), menu, QStringLiteral("Redistribución de Montos"),
                  [](const QStringList&) -> QWidget* { return new defpredist; }});
}
