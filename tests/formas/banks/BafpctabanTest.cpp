// The bank-account screen bafpctaban.
#include "BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/banks/bafpctaban.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Opens the bank-account screen under three installation codes and checks that no caption is cut
// off. The fixture signs in with the screen's option and stores two banks, an account in each and
// an entry type before the screen is started. The test then shows the screen and measures its
// visible labels and buttons against the window and their own text.
class BafpctabanTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        // A return inside the base SetUp does not stop this one, so a skip or fatal failure there
        // has to be checked before more rows are written.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301002", "bafpctaban", "Cuentas Bancarias");
        addBank("0001", "Banco Uno", "S");
        addBank("0002", "Banco Dos");
        addAccount("0001", "100-1");
        addAccount("0002", "200-1");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec) VALUES ('010', 'Bancos', 'S', 'S')");
    }
    std::unique_ptr<bafpctaban> open() {
        auto s = std::make_unique<bafpctaban>();
        EXPECT_TRUE(s->start());
        return s;
    }
};

TEST_P(BafpctabanTest, LayoutKeepsEveryCaptionWhole) {
    for (const char* client : {"0381", "0008", "0163"}) {
        setClient(client);
        auto s = open();
        s->show();
        // Pending layout events are run first, since sizes and positions are read right after.
        QApplication::processEvents();
        const QRect window(QPoint(0, 0), s->size());
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
            // A wrapping label may be narrower than its text on one line, so the width check does
            // not apply to it.
            if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
            EXPECT_TRUE(window.contains(QRect(w->mapTo(s.get(), QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
            // A push button may be narrower than its size hint; it needs its text plus 8 pixels,
            // so a 40-pixel caption requires a width of at least 48.
            if (auto* b = qobject_cast<QPushButton*>(w))   // a narrow search button: its text fits
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << w->objectName().toStdString();
            else
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
        if (!isPg() && qstrcmp(client, "0381") == 0) saveScreenshot(s.get(), "bafpctaban");
    }
}

VELNOR_DB_TEST_SUITE(BafpctabanTest);

}  // namespace
