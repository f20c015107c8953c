// The area's menu and its screens: every option under "Productos" > "Catálogos" opens on a
// new database, and looks right (the screenshots are looked at by a person).
#include "formas/savings/ProductsTestSupport.h"

#include "clases/ScreenRegistry.h"
#include "formas/savings/catalogue/ProductsScreens.h"
#include "clases/forms/ScreenForm.h"

#include <memory>

namespace {

// Walks the menu registry from "Productos" down to the seven catalogue screens and takes each
// through the same steps: look up the option, open it, build the widget with the registered
// factory, start it and show it, with the recorded dialogs checked after the last one.
class ProductsScreensTest : public ProductsTest {};
VELNOR_DB_TEST_SUITE(ProductsScreensTest);

TEST_P(ProductsScreensTest, MenuOpensEveryCatalogueScreen) {
    ScreenRegistry registry;
    registerProductsScreens(registry);
    ASSERT_NE(registry.findOption("0400000"), nullptr);
    EXPECT_EQ(registry.findOption("0400000")->caption, "Productos");
    EXPECT_EQ(registry.findOption("0401000")->caption, "Catálogos");
    EXPECT_EQ(registry.findOption("0401000")->parentCode, "0400000");
    const char* screens[] = {"defptipmov", "defpdercar", "defpdermov", "defpgruded", "dcfpctacon", "defpcargos", "defptiptas"};
    for (int i = 0; i < 7; ++i) {
        // The place in the list gives the option code: i = 0 makes "0401001" for defptipmov and i
        // = 6 makes "0401007" for defptiptas, so reordering the names breaks the match.
        const QString option = QString("040100%1").arg(i + 1);
        const ScreenInfo* info = registry.findOption(option);
        ASSERT_NE(info, nullptr) << option.toStdString();
        EXPECT_EQ(info->name, screens[i]);
        EXPECT_EQ(info->parentCode, "0401000");
        openOption(option, info->name, info->caption);
        // The test owns this widget, so it is destroyed before the next turn builds its own.
        std::unique_ptr<QWidget> w(info->factory({}));
        auto* form = dynamic_cast<ScreenForm*>(w.get());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->start()) << screens[i] << " " << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(w->windowTitle(), info->caption);
        w->show();
        QApplication::processEvents();
        if (!isPg()) saveScreenshot(w.get(), screens[i]);
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
}

}  // namespace
