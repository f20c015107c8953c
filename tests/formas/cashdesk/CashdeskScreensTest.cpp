// The cash-desk area's menus: "Cajas" at the top with its "Configuración".
#include "clases/ScreenRegistry.h"
#include "formas/cashdesk/CashdeskScreens.h"

#include <gtest/gtest.h>

namespace {

// The registry starts empty and is filled by registerCashdeskScreens alone, so both options come
// from that call. An empty parentCode puts the first at the top; the second hangs from it by its
// code.
TEST(CashdeskScreens, TheAreaMenus) {
    ScreenRegistry registry;
    registerCashdeskScreens(registry);
    const ScreenInfo* top = registry.findOption(cashdesk::kMenuCajas);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->caption, "Cajas");
    EXPECT_TRUE(top->parentCode.isEmpty());
    const ScreenInfo* setup = registry.findOption(cashdesk::kMenuConfiguracion);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->caption, "Configuración");
    EXPECT_EQ(setup->parentCode, cashdesk::kMenuCajas);
}

}  // namespace
