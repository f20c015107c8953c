// Pictures of the screens of members' products, to look at how they lay out.
#include "formas/savings/MemberProductsFixture.h"
#include "Screenshots.h"

#include "formas/savings/member/defpdedaso2.h"
#include "formas/savings/member/defpgescob.h"
#include "formas/savings/member/defpparage.h"

#include <QTabWidget>

namespace {

// Opens the three screens of members' products in turn on one engine and saves pictures of them,
// four in all because the parameters screen gives one for each of two tabs. The test itself makes
// no expectations about how they look; someone has to view the saved files.
class MemberProductScreensLookTest : public MemberProductsTest {};
VELNOR_DB_TEST_SUITE(MemberProductScreensLookTest);

TEST_P(MemberProductScreensLookTest, Pictures) {
    if (isPg()) GTEST_SKIP() << "one engine is enough for a picture";
    setClient("024600");
    useOption("0409003", "defpparage", "Parámetros Generales de Productos");
    {
        auto s = openScreen<defpparage>();
        s->show();
        s->resize(s->sizeHint());
        // Layout and painting wait in the event queue, and no event loop runs here, so they are
        // processed before the picture is taken.
        QApplication::processEvents();
        saveScreenshot(s.get(), "defpparage_generales");
        // Changing the tab queues new layout and paint work, so the events must run again before
        // the second picture.
        s->pages()->setCurrentIndex(1);
        QApplication::processEvents();
        saveScreenshot(s.get(), "defpparage_otros");
    }
    useOption("0409002", "defpgescob", "Gestiones de Cobro");
    {
        auto s = openScreen<defpgescob>();
        s->show();
        QApplication::processEvents();
        saveScreenshot(s.get(), "defpgescob");
    }
    useOption("0409001", "defpdedaso2", "Deducciones del Asociado");
    {
        auto s = openScreen<defpdedaso2>();
        s->show();
        QApplication::processEvents();
        saveScreenshot(s.get(), "defpdedaso2");
    }
}

}  // namespace
