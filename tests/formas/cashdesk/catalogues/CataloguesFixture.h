#pragma once
// What the tests of the cash-desk catalogues share: a signed-in user, the screens opened
// from the menu as a user opens them, keyboard helpers and small readers of rows.
#include "SignedInTest.h"

#include "MenuLaunch.h"
#include "formas/cashdesk/CashdeskScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class CataloguesTest : public SignedInTest {
protected:
    template <class Screen>
    Screen* openFromMenu(const QString& screen) {
        const ScreenInfo* info = menulaunch::option(screen, registerCashdeskScreens);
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
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // A row as its columns' texts joined by "|".
    QString row(const QString& sql, const Params& params = {}) {
        Cursor r;
        conn().exec(sql, params, &r);
        if (r.isEmpty()) return {};
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c) cells << r.value(0, c).toString();
        return cells.join('|');
    }
    void addPostingAccount(const QString& account, const QString& description, const QString& posting = QStringLiteral("S"),
                           const QString& currency = QStringLiteral("001")) {
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES (?, ?, ?, ?)",
             {account, description, posting, currency});
    }
};
