// The product screen with the keyboard alone: in new mode each page is walked with Tab
// from its first box (the code and name typed on the way, as a new product needs them), and
// every box the user may edit on it is reached once, none refusing to be left; a box whose
// leave rule refuses keeps the focus.
#include "ProductScreenFixture.h"

#include "Keys.h"

#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/product/dcfpdeducc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

namespace {

class ProductPagesKeyboardTest : public ProductScreenTest {
protected:
    std::unique_ptr<dcfpdeducc> open() {
        auto s = std::make_unique<dcfpdeducc>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    // The boxes of a page a user can reach: shown, enabled and taking the Tab focus.
    static QSet<QWidget*> reachable(QWidget* page) {
        QSet<QWidget*> out;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
            if (w->focusProxy()) continue;
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) continue;
            out.insert(w);
        }
        return out;
    }
};
VELNOR_DB_TEST_SUITE(ProductPagesKeyboardTest);

TEST_P(ProductPagesKeyboardTest, EachPageWalkedWithTab) {
    addProduct("0001", "Ahorro a la vista", {{"cprefijopr", "AHOR"}});
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "no focus on this platform";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    // What the user types on reaching a box that may not be left empty.
    const QHash<QString, QString> typed{{"txtcoddedu", "7"}, {"txtcoddescr", "Ahorro escolar"},
                                        {"txtcprefijopr", "ESCU"}};
    QTabWidget* pages = s->pages();
    for (int index = 0; index < pages->count(); ++index) {
        SCOPED_TRACE(pages->tabText(index).toStdString());
        pages->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = pages->widget(index);
        const QSet<QWidget*> boxes = reachable(page);
        ASSERT_FALSE(boxes.isEmpty());
        // The first box in the page's tab order.
        QWidget* first = nullptr;
        for (QWidget* w = s->nextInFocusChain(); w && w != s.get(); w = w->nextInFocusChain())
            if (boxes.contains(w)) { first = w; break; }
        ASSERT_TRUE(first);
        // Round the page once from its first box, until the focus comes back to it. A rule
        // may send the focus on (the liquidity percentage to the save button), so the boxes
        // behind such a jump are reached going back with Shift+Tab from the first box.
        QSet<QWidget*> seen;
        QStringList order;
        auto round = [&](Qt::KeyboardModifiers direction) {
            first->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QSet<QWidget*> thisRound;
            for (int step = 0; step < 4 * boxes.size(); ++step) {
                QWidget* f = QApplication::focusWidget();
                ASSERT_TRUE(f);
                if (step > 0 && f == first) break;
                if (!boxes.contains(f)) {
                    order << ("(" + f->objectName() + ")");
                } else {
                    // Going back, the liquidity box sends the focus forward again: a box met
                    // a second time closes the round.
                    if (direction != Qt::NoModifier && thisRound.contains(f)) break;
                    EXPECT_FALSE(thisRound.contains(f)) << "visited twice in one round: " << f->objectName().toStdString()
                                                        << " after " << order.join(' ').toStdString();
                    thisRound.insert(f);
                    seen.insert(f);
                    order << f->objectName();
                    if (direction == Qt::NoModifier && typed.contains(f->objectName()))
                        typeOnFocus(typed.value(f->objectName()));
                }
                dialogs.clear();
                pressOnFocus(Qt::Key_Tab, direction);
                ASSERT_NE(QApplication::focusWidget(), f)
                    << f->objectName().toStdString() << " kept the focus: " << dialogs.texts().join(" / ").toStdString();
            }
        };
        round(Qt::NoModifier);
        order << "|";
        round(Qt::ShiftModifier);
        QStringList missed;
        for (QWidget* w : boxes) {
            if (seen.contains(w)) continue;
            // Tab enters an option group at its chosen option; the arrows move inside it.
            if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                bool groupSeen = false;
                for (QWidget* other : seen)
                    groupSeen = groupSeen || (qobject_cast<QRadioButton*>(other) && other->parentWidget() == radio->parentWidget());
                if (groupSeen) continue;
            }
            missed << w->objectName();
        }
        EXPECT_TRUE(missed.isEmpty()) << "never reached with Tab: " << missed.join(' ').toStdString()
                                      << "\nthe round: " << order.join(' ').toStdString();
    }
}

// On page 1 the prefix typed with the keyboard is checked on leaving: one another product
// uses is refused and the focus stays in the box; a free one lets the focus move on.
TEST_P(ProductPagesKeyboardTest, PrefixRefusedOnLeavingKeepsTheFocus) {
    addProduct("0001", "Ahorro a la vista", {{"cprefijopr", "AHOR"}});
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "no focus on this platform";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    s->pages()->setCurrentIndex(0);
    QApplication::processEvents();
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus("Ahorro escolar");
    pressOnFocus(Qt::Key_Tab);
    auto* prefix = s->findChild<QWidget*>("txtcprefijopr");
    ASSERT_TRUE(prefix);
    prefix->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtcprefijopr");
    typeOnFocus("ahor");
    dialogs.clear();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtcprefijopr");
    EXPECT_EQ(s->surface().value("txtcprefijopr").toString(), "AHOR") << "typed in upper case";

    for (int i = 0; i < 4; ++i) pressOnFocus(Qt::Key_Backspace);
    typeOnFocus("escu");
    dialogs.clear();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_NE(QApplication::focusWidget()->objectName(), "txtcprefijopr");
    EXPECT_EQ(s->surface().value("txtcprefijopr").toString(), "ESCU");
}

}  // namespace
