// The transient notice: shown below a box without taking the focus or stopping the
// user, gone at the next key or click, one at a time.
#include "clases/controls/TransientNotice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Window {
    QWidget w;
    QLineEdit* a = new QLineEdit(&w);
    QLineEdit* b = new QLineEdit(&w);
    Window() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        w.show();
        QApplication::setActiveWindow(&w);
        a->setFocus();
    }
};

TEST(TransientNotice, GoesAtTheNextKeyOrClickAndKeepsTheFocus) {
    Window win;
    if (!QTest::qWaitForWindowActive(&win.w)) GTEST_SKIP() << "the platform gives no window the focus";
    for (const char* how : {"key", "click"}) {
        QPointer<TransientNotice> n = TransientNotice::show(win.a, "El monto debe ser mayor a 0 ");
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(TransientNotice::current(), n.data());
        EXPECT_EQ(n->text(), "El monto debe ser mayor a 0 ");
        EXPECT_GT(n->pos().y(), win.a->mapToGlobal(QPoint(0, 0)).y()) << "below its box";
        EXPECT_EQ(QApplication::focusWidget(), win.a) << "the notice takes no focus";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (QString(how) == "key") {
            QTest::keyClicks(win.a, "7");
            EXPECT_EQ(win.a->text(), "7") << "the key still does its work";
        } else {
            QTest::mouseClick(win.b, Qt::LeftButton);
        }
        QApplication::processEvents();
        EXPECT_EQ(TransientNotice::current(), nullptr) << how;
        QTest::qWait(1);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(n.isNull()) << how;
    }
}

// A release (of the key that left the box) does not take it away; a second notice
// replaces the first.
TEST(TransientNotice, ReleaseKeepsItAndANewOneReplacesIt) {
    Window win;
    TransientNotice* first = TransientNotice::show(win.a, "uno");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(win.a, &release);
    EXPECT_EQ(TransientNotice::current(), first);
    QPointer<TransientNotice> old = first;
    TransientNotice* second = TransientNotice::show(win.b, "dos");
    EXPECT_EQ(TransientNotice::current(), second);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    QTest::keyClick(win.b, Qt::Key_Escape);
    EXPECT_EQ(TransientNotice::current(), nullptr);
}

}  // namespace
