#pragma once
// The base of the screen tests of an area: a signed-in user (SignedInTest), the area's
// screens opened from the menu as the user opens them (every right on the option, through
// the launcher) or started directly, and what the user does to a screen: a control found
// by its objectName, a box's text replaced with real key events, a button pressed with the
// mouse. The fixture names its area's registration once, in its constructor.
#include "SignedInTest.h"

#include "MenuLaunch.h"
#include "clases/ScreenRegistry.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

class ScreenDriver : public SignedInTest {
protected:
    using RegisterArea = void (*)(ScreenRegistry&);
    explicit ScreenDriver(RegisterArea registerArea) : m_registerArea(registerArea) {}

    // The screen of a menu option, opened as the signed-in user does; null when it did not
    // open.
    template <class Screen>
    Screen* openFromMenu(const QString& screen) {
        const ScreenInfo* info = menulaunch::option(screen, m_registerArea);
        if (!info) return nullptr;
        grantRights(globals().vpbc_codusuario, info->optionCode, {1, 2, 3, 4, 5, 6});
        return menulaunch::launch<Screen>(*info);
    }
    // A screen of the area started as its option starts it (without the launcher).
    template <class Screen>
    std::unique_ptr<Screen> openScreen() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // A control of a screen by its objectName (a failure when it has none).
    template <class W>
    static W* get(QWidget& screen, const char* name) {
        auto* w = screen.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Focus on a window, for typing with real keys; false when the platform gives none.
    static bool activate(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
    // Types into the box (after emptying it) as a user does.
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // The user clicks the screen's button of that name.
    static void press(QWidget& screen, const char* button) {
        auto* b = get<QPushButton>(screen, button);
        if (b) QTest::mouseClick(b, Qt::LeftButton);
    }

private:
    RegisterArea m_registerArea;
};
