#pragma once
// Opening a screen of the menu as the signed-in user does, for the screen tests of each
// area: the option found in the registry (the area's screens registered when missing),
// then launched through the launcher. The caller grants the option's rights in between.
// Header only: the tests that use it link the application shell.
#include "app/OptionLauncher.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"

#include <QWidget>

namespace menulaunch {

// The option of `screen`, with `registerArea` run first when the registry lacks it.
inline const ScreenInfo* option(const QString& screen, void (*registerArea)(ScreenRegistry&)) {
    ScreenRegistry& registry = ScreenRegistry::instance();
    if (!registry.find(screen)) registerArea(registry);
    return registry.find(screen);
}

// The screen opened from its option; null when it did not open.
template <class Screen>
Screen* launch(const ScreenInfo& info) {
    OptionLauncher launcher(ScreenHost::instance());
    const auto result =
        launcher.launch(QStringLiteral("A") + info.optionCode + QStringLiteral("    "), info.name, info.caption);
    if (result != OptionLauncher::Result::Opened) return nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (w->objectName() == info.name) return qobject_cast<Screen*>(w);
    return nullptr;
}

}  // namespace menulaunch
