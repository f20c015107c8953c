#pragma once
// What the tests of the screens of members' products share: a signed-in user with the
// rights of the option, the screens opened from the menu as a user opens them or started
// directly, and small readers and writers of rows.
#include "ModalScript.h"
#include "SignedInTest.h"

#include "MenuLaunch.h"
#include "formas/savings/SavingsScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class MemberProductsTest : public SignedInTest {
protected:
    ModalScript script;

    void SetUp() override {
        SignedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 6, 3);
    }

    // Opens a screen of the menu as the signed-in user does, through the launcher.
    template <class Screen>
    Screen* openFromMenu(const QString& screen) {
        const ScreenInfo* info = menulaunch::option(screen, registerSavingsScreens);
        if (!info) return nullptr;
        grantRights(globals().vpbc_codusuario, info->optionCode, {1, 2, 3, 4, 5, 6});
        return menulaunch::launch<Screen>(*info);
    }
    template <class Screen>
    std::unique_ptr<Screen> openScreen() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }
    template <class W>
    static W* get(QWidget& screen, const char* name) {
        auto* w = screen.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static bool activate(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
    // Types into the box (after emptying it) as a user does.
    static void type(QWidget* box, const QString& text) {
        QApplication::setActiveWindow(box->window());
        (void)QTest::qWaitForWindowActive(box->window());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // A product of the catalogue.
    void addProduct(const QString& code, const QString& name, const QString& extra = {}, const Params& values = {}) {
        QString sql = QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc") + (extra.isEmpty() ? "" : ", " + extra)
                      + ") VALUES (?, ?";
        for (size_t i = 0; i < values.size(); ++i) sql += ", ?";
        Params p{code, name};
        p.insert(p.end(), values.begin(), values.end());
        exec(sql + ")", p);
    }
    void addMember(const QString& id, const QString& name, const QString& condition = QStringLiteral("01")) {
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso, ccedulasoc, ccondasoci) VALUES (?, ?, ?, ?)",
             {id, name, QStringLiteral("C") + id, condition});
    }
};
