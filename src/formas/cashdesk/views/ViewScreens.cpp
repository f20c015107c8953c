/*
 * Adds four cash-desk screens to the registry by name, each with a factory that builds the window
 * when it is asked for. The names must equal the object names the screens give themselves.
 */
#include "ViewScreens.h"

#include "MemberHoldingsView.h"
#include "cafpalerta.h"
#include "cbfpcorreo.h"

#include "clases/ScreenRegistry.h"

// Each name is looked up before it is added, so calling this a second time on the same registry
// adds nothing. The factories ignore their argument list and create the widget without a parent;
// the screens read their arguments later, in load().
void registerCashdeskViewScreens(ScreenRegistry& registry) {
    using cashdesk::views::MemberHoldingsView;
    // A screen of these names registered already (an installation's own) is kept.
    if (!registry.find(QStringLiteral("cbfpgirocr")))
        registry.addUnlisted({QStringLiteral("cbfpgirocr"), QString(), QString(), QStringLiteral("Ver créditos"),
                              [](const QStringList&) -> QWidget* {
                                  // The two holdings entries differ only in this kind, which picks
                                  // the query and the columns.
                                  return new MemberHoldingsView(MemberHoldingsView::Kind::Credits);
                              }});
    if (!registry.find(QStringLiteral("cbfpgiropr")))
        registry.addUnlisted({QStringLiteral("cbfpgiropr"), QString(), QString(), QStringLiteral("Ver productos"),
                              [](const QStringList&) -> QWidget* {
                                  return new MemberHoldingsView(MemberHoldingsView::Kind::Products);
                              }});
    if (!registry.find(QStringLiteral("cafpalerta")))
        registry.addUnlisted({QStringLiteral("cafpalerta"), QString(), QString(), QStringLiteral("Alerta de transacciones"),
                              [](const QStringList&) -> QWidget* { return new cashdesk::views::cafpalerta; }});
    if (!registry.find(QStringLiteral("cbfpcorreo")))
        registry.addUnlisted({QStringLiteral("cbfpcorreo"), QString(), QString(), QStringLiteral("Email"),
                              [](const QStringList&) -> QWidget* { return new cashdesk::views::cbfpcorreo; }});
}
