// The banks area's menus and options: "Bancos" > "Configuración" with the five set-up
// screens in order, each option creating its screen.
#include "clases/ScreenRegistry.h"
#include "formas/banks/BanksScreens.h"
#include "formas/banks/setup/bafpbancos.h"
#include "formas/banks/setup/bafpconban.h"
#include "formas/banks/setup/bafpctaban.h"
#include "formas/banks/setup/bafpctacon.h"
#include "formas/banks/setup/bafpsegban.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace {

// Fills an empty registry with the banks area and checks the menu tree and its five options. The
// two menu levels are looked up by option code, the screens by name, and every screen must hang
// from the set-up menu. Each option's factory is then run to prove that it builds the expected
// class under the expected object name.
TEST(BanksScreens, MenusAndOptionsInOrder) {
    ScreenRegistry registry;
    registerBanksScreens(registry);
    const ScreenInfo* top = registry.findOption(banks::kMenuBancos);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->caption, "Bancos");
    EXPECT_TRUE(top->parentCode.isEmpty());
    const ScreenInfo* setup = registry.findOption(banks::kMenuConfiguracion);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->caption, "Configuración");
    EXPECT_EQ(setup->parentCode, banks::kMenuBancos);
    const struct { const char* code; const char* screen; std::function<bool(QWidget*)> is; } options[] = {
        {"1301001", "bafpbancos", [](QWidget* w) { return dynamic_cast<bafpbancos*>(w) != nullptr; }},
        {"1301002", "bafpctaban", [](QWidget* w) { return dynamic_cast<bafpctaban*>(w) != nullptr; }},
        {"1301003", "bafpconban", [](QWidget* w) { return dynamic_cast<bafpconban*>(w) != nullptr; }},
        {"1301004", "bafpctacon", [](QWidget* w) { return dynamic_cast<bafpctacon*>(w) != nullptr; }},
        {"1301005", "bafpsegban", [](QWidget* w) { return dynamic_cast<bafpsegban*>(w) != nullptr; }},
    };
    // Starting at -1 lets an option at index 0 pass the first comparison.
    int previous = -1;
    for (const auto& o : options) {
        const ScreenInfo* info = registry.find(o.screen);
        ASSERT_TRUE(info) << o.screen;
        EXPECT_EQ(info->optionCode, o.code);
        EXPECT_EQ(info->parentCode, banks::kMenuConfiguracion);
        EXPECT_FALSE(info->caption.isEmpty());
        // The subtraction gives the entry's index, which holds only because find returns a pointer
        // into the same contiguous storage as all(). Comparing it with the previous index proves
        // the order, while other entries may still lie between two options.
        const int position = int(info - registry.all().data());
        EXPECT_GT(position, previous) << o.screen << " in menu order";
        previous = position;
        // The test owns the widget the factory returns, so it is destroyed before the next option.
        std::unique_ptr<QWidget> w(info->factory({}));
        EXPECT_TRUE(o.is(w.get())) << o.screen;
        EXPECT_EQ(w->objectName(), o.screen);
    }
}

}  // namespace
