// A control that refuses the focus until an earlier one is filled: the keyboard and the
// mouse are turned back with the message, focus moved by code is not asked, and a box
// that refuses to be left keeps the focus without the control behind it speaking.
#include "Keys.h"
#include "ScriptedDialogs.h"

#include "clases/controls/FocusVeto.h"
#include "clases/controls/txttexcarc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Window {
    QWidget w;
    txttexcarc* number = new txttexcarc(&w);
    QComboBox* type = new QComboBox(&w);
    txttexcarc* last = new txttexcarc(&w);
    int asked = 0;
    Window() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(number);
        l->addWidget(type);
        l->addWidget(last);
        type->addItems({"01", "02"});
        type->setFocusPolicy(Qt::StrongFocus);
        installFocusVeto(type, [this]() -> std::optional<FocusRefusal> {
            ++asked;
            if (!number->value().isEmpty()) return std::nullopt;
            return FocusRefusal{number, "El Número de Cuenta no puede quedar vacío", "Mensaje del sistema"};
        });
    }
};

TEST(FocusVeto, RefusesTheUserUntilTheEarlierBoxIsFilled) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    Window win;
    if (!activateWindow(&win.w)) GTEST_SKIP() << "the platform gives no window the focus";
    win.number->setFocus();
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), win.number);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "El Número de Cuenta no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);

    // The mouse is turned back the same way, the list's drop-down closed.
    QTest::mouseClick(win.type, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(win.type->view()->isVisible());
    EXPECT_EQ(win.w.focusWidget(), win.number);
    EXPECT_EQ(dialogs.count(), 2);
    ASSERT_TRUE(activateWindow(&win.w));

    // Filled, the control takes the focus.
    win.number->setFocus();
    typeOnFocus("123");
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), win.type);
    EXPECT_EQ(dialogs.count(), 2);

    // Focus moved by code is not asked.
    win.number->clear();
    const int asked = win.asked;
    win.type->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), win.type);
    EXPECT_EQ(win.asked, asked);
}

// The box before refuses to be left: it keeps the focus and the control behind it, which
// had the focus only for a moment, says nothing.
TEST(FocusVeto, ABoxThatRefusesToBeLeftComesFirst) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    Window win;
    if (!activateWindow(&win.w)) GTEST_SKIP() << "the platform gives no window the focus";
    win.number->setValid([&] {
        Dialogs::current().message("El número es obligatorio", "Validación");
        return false;
    });
    win.number->setFocus();
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), win.number);
    EXPECT_EQ(dialogs.texts(), QStringList{"El número es obligatorio"});
}

}  // namespace
