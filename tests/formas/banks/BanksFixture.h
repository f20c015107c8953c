#pragma once
// What the tests of the bank screens share: a signed-in user with the rights of an
// option, a few banks and accounts, the screens opened from the menu as a user opens
// them, and small readers of what the tables hold.
#include "SignedInTest.h"

#include "MenuLaunch.h"
#include "formas/banks/BanksScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class BanksTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')");
    }

    void addBank(const QString& code, const QString& name, const QString& isDefault = QStringLiteral("N")) {
        exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, ccodformba) VALUES (?, ?, ?, 'TRF01')",
             {code, name, isDefault});
    }
    void addAccount(const QString& bank, const QString& account, const QString& name = QStringLiteral("Asociación")) {
        exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, cctabcacom) VALUES (?, ?, '001', ?, ?)",
             {bank, account, name, QStringLiteral("CR") + account});
    }
    void addPostingAccount(const QString& account, const QString& description, const QString& posting = QStringLiteral("S")) {
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)", {account, description, posting});
    }

    // Opens the screen of a menu option as the signed-in user does: the option in the
    // user's tree with its rights, through the launcher. Null when it did not open.
    template <class Screen>
    Screen* openFromMenu(const QString& screen) {
        const ScreenInfo* info = menulaunch::option(screen, registerBanksScreens);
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
    // A column of a bank account as stored.
    QString accountColumn(const char* column, const QString& account) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = ?").arg(QLatin1String(column)),
                             {account}).toString();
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
};
