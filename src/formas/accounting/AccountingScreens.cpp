/*
 * Enters the accounting area's menus and screens in the registry it is given. Menus form a tree
 * through their parent codes, and a screen entry ties a name, an option code, a parent menu and a
 * title to a function that makes the widget. The widgets are made inside those functions, not
 * during registration. After its own entries, the code hands the same registry to the listings,
 * financial analysis and budget functions, and ends with two reports registered through a shared
 * helper.
 */
#include "AccountingScreens.h"

#include "clases/ScreenRegistry.h"
#include "formas/accounting/analytic/cofranalit.h"
#include "formas/accounting/chart/cofpanecue.h"
#include "formas/accounting/posting/cofpaplasi.h"
#include "formas/accounting/closings/cofpasicie.h"
#include "formas/accounting/chart/cofpaneran.h"
#include "formas/accounting/chart/cofpbuscue.h"
#include "formas/accounting/chart/cofpcatalo.h"
#include "formas/accounting/closings/cofpcierre.h"
#include "formas/accounting/reference/cofpclasie.h"
#include "formas/accounting/entries/cofpconsul.h"
#include "formas/accounting/reference/cofpdenomi.h"
#include "formas/accounting/entries/cofpediasi.h"
#include "formas/accounting/reference/cofparamet.h"
#include "formas/accounting/reference/cofpmoneda.h"
#include "formas/accounting/chart/cofprangos.h"
#include "formas/accounting/reference/cofpticamb.h"
#include "formas/accounting/chart/defptipder.h"
#include "formas/accounting/listings/ListingScreens.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "formas/accounting/ratios/FinancialAnalysisScreens.h"
#include "formas/accounting/budget/BudgetScreens.h"
#include "formas/accounting/entriesreport/cofrasient.h"

#include <QString>

void registerAccountingScreens(ScreenRegistry& registry) {
    using namespace accounting;
    // The second argument is the parent menu; the area's top menu names none, while the menus
    // below pass kMenuContabilidad there. The codes are plain character constants, hence the
    // conversion with fromLatin1: QStringLiteral takes only a literal.
    registry.addMenu(QString::fromLatin1(kMenuContabilidad), QString(), QStringLiteral("Contabilidad"));
    registry.addMenu(QString::fromLatin1(kMenuConfiguracion), QString::fromLatin1(kMenuContabilidad),
                     QStringLiteral("Configuración"));
    // The pattern of the entries below: name, option code, parent menu, title and factory. The
    // factory leaves its list of texts unused and makes a new widget without a parent at each
    // call, so its caller takes charge of it.
    registry.add({QStringLiteral("cofpclasie"), QStringLiteral("0101001"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Tipos de Asiento"), [](const QStringList&) -> QWidget* { return new cofpclasie; }});
    registry.add({QStringLiteral("cofpmoneda"), QStringLiteral("0101002"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Monedas"), [](const QStringList&) -> QWidget* { return new cofpmoneda; }});
    registry.add({QStringLiteral("cofpticamb"), QStringLiteral("0101003"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Tipos de Cambio"), [](const QStringList&) -> QWidget* { return new cofpticamb; }});
    registry.add({QStringLiteral("cofprangos"), QStringLiteral("0101004"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Rangos de Cuentas"), [](const QStringList&) -> QWidget* { return new cofprangos; }});
    registry.add({QStringLiteral("cofpdenomi"), QStringLiteral("0101005"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Denominaciones de Moneda"),
                  [](const QStringList&) -> QWidget* { return new cofpdenomi; }});
    registry.add({QStringLiteral("cofpcatalo"), QStringLiteral("0101009"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Catálogo de Cuentas"), [](const QStringList&) -> QWidget* { return new cofpcatalo; }});
    registry.add({QStringLiteral("cofpbuscue"), QStringLiteral("0101013"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Búsqueda de Cuentas Contables"), [](const QStringList&) -> QWidget* {
                      // Unlike the other factories here, this one has a second step that can fail,
                      // so it may answer null and its caller must allow for that. The lambda's
                      // stated return type is needed: a cofpbuscue pointer and nullptr would not
                      // deduce to one type.
                      auto* w = new cofpbuscue;
                      if (w->init()) return w;
                      // The widget has no parent and has not been handed over yet, so it would
                      // leak if it were not deleted here.
                      delete w;  // it has shown why
                      return nullptr;
                  }});
    registry.add({QStringLiteral("cofpanecue"), QStringLiteral("0101014"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Anexos Contables de Cuentas"), [](const QStringList&) -> QWidget* { return new cofpanecue; }});
    registry.add({QStringLiteral("cofpaneran"), QStringLiteral("0101015"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Anexos Contables de Rangos"), [](const QStringList&) -> QWidget* { return new cofpaneran; }});
    registry.add({QStringLiteral("defptipder"), QStringLiteral("0101016"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Anexo de Rangos Contables"), [](const QStringList&) -> QWidget* { return new defptipder; }});
    // 0101006 comes after 0101016: codes are written out one by one and do not follow from the
    // position, so moving an entry leaves its code as it is.
    registry.add({QStringLiteral("cofparamet"), QStringLiteral("0101006"), QString::fromLatin1(kMenuConfiguracion),
                  QStringLiteral("Parámetros Especiales"), [](const QStringList&) -> QWidget* { return new cofparamet; }});
    registry.addMenu(QStringLiteral("0103000"), QString::fromLatin1(kMenuContabilidad), QStringLiteral("Consultas"));
    // The parent menu is passed on its own and not worked out from the option code, so this screen
    // goes under 0103000 although its code begins with other digits.
    registry.add({QStringLiteral("cofpconsul"), QStringLiteral("0010111"), QStringLiteral("0103000"),
                  QStringLiteral("Movimientos Contables por Asociado"),
                  [](const QStringList&) -> QWidget* { return new cofpconsul; }});
    // The posting screen in its two modes: the menu hands it the mode ("1" preliminary,
    // firm otherwise) after the screen's name.
    registry.addMenu(QStringLiteral("0102000"), QString::fromLatin1(kMenuContabilidad), QStringLiteral("Procesos"));
    registry.add({QStringLiteral("cofpaplasi"), QStringLiteral("0102001"), QStringLiteral("0102000"),
                  QStringLiteral("Aplicación de Asientos"), [](const QStringList&) -> QWidget* { return new cofpaplasi; }});
    // Same class and same factory as the entry above, and the factory drops the list it receives.
    // Only the name with its trailing 1, the code and the title tell the two entries apart, so the
    // mode has to be taken from the name.
    registry.add({QStringLiteral("cofpaplasi 1"), QStringLiteral("0102002"), QStringLiteral("0102000"),
                  QStringLiteral("Aplicación Preliminar de Asientos"),
                  [](const QStringList&) -> QWidget* { return new cofpaplasi; }});
    registry.add({QStringLiteral("cofpediasi"), QStringLiteral("0102003"), QStringLiteral("0102000"),
                  QStringLiteral("Editor de Asientos"), [](const QStringList&) -> QWidget* { return new cofpediasi; }});
    registry.add({QStringLiteral("cofpcierre"), QStringLiteral("0102010"), QStringLiteral("0102000"),
                  QStringLiteral("Cierre Mensual"), [](const QStringList&) -> QWidget* { return new cofpcierre; }});
    registry.add({QStringLiteral("cofpasicie"), QStringLiteral("0102011"), QStringLiteral("0102000"),
                  QStringLiteral("Cierre Fiscal"), [](const QStringList&) -> QWidget* { return new cofpasicie; }});
    registry.addMenu(QString::fromLatin1(accountingreports::kMenuReportes), QString::fromLatin1(kMenuContabilidad),
                     QStringLiteral("Reportes"));
    registerAccountingListings(registry);
    registerFinancialAnalysis(registry);
    registerBudgetScreens(registry);
    // Reports take their option code from the screen's own class, so it is not repeated here.
    accountingreports::registerReport(registry, QStringLiteral("cofranalit"), cofranalit::kOption,
                                      QStringLiteral("Analítico de Cuentas"), [] { return new cofranalit; });
    accountingreports::registerReport(registry, QStringLiteral("cofrasient"), cofrasient::kOption,
                                      QStringLiteral("Reporte de Asientos"), [] { return new cofrasient; });
}
