// A box whose check refuses to be left holds the action that was leaving it: a click on
// a tool-bar button (which takes no focus), on a menu action, on a check box, on another
// box or a push button, and a shortcut, each show the box's one message and run nothing;
// the focus stays on the box. The amount box's message names no box, so its second line
// is the box's caption. Once the box holds a good value the same actions run, once. A
// cancel is let through unchecked.
#include "Keys.h"
#include "ScriptedDialogs.h"

#include "clases/controls/txtdetalle.h"
#include "clases/forms/FieldValid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

struct GuardWindow : QMainWindow {
    txtdetalle* txtnmonto;
    QCheckBox* chkactivo;
    QLineEdit* txtdetalle2;
    QPushButton* cmdaceptar;
    QPushButton* cmdcancelar;
    QAction* actguardar;
    QAction* actprocesar;
    QMenu* archivo;
    QToolBar* bar;
    int saved = 0;
    int processed = 0;
    int accepted = 0;
    int cancelled = 0;

    GuardWindow() {
        bar = addToolBar(QStringLiteral("Barra"));
        actguardar = bar->addAction(QStringLiteral("Guardar"));
        actguardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        connect(actguardar, &QAction::triggered, this, [this] { ++saved; });
        archivo = menuBar()->addMenu(QStringLiteral("Archivo"));
        actprocesar = archivo->addAction(QStringLiteral("Procesar"));
        connect(actprocesar, &QAction::triggered, this, [this] { ++processed; });

        auto* central = new QWidget(this);
        auto* form = new QFormLayout(central);
        txtnmonto = new txtdetalle(QStringLiteral("999,999.99"), central);
        txtnmonto->setObjectName(QStringLiteral("txtnmonto"));
        form->addRow(QStringLiteral("&Monto del crédito:"), txtnmonto);
        chkactivo = new QCheckBox(QStringLiteral("Activo"), central);
        form->addRow(chkactivo);
        txtdetalle2 = new QLineEdit(central);
        form->addRow(QStringLiteral("Detalle:"), txtdetalle2);
        cmdaceptar = new QPushButton(QStringLiteral("Aceptar"), central);
        connect(cmdaceptar, &QPushButton::clicked, this, [this] { ++accepted; });
        form->addRow(cmdaceptar);
        cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), central);
        markDiscardsEdit(cmdcancelar);
        connect(cmdcancelar, &QPushButton::clicked, this, [this] { ++cancelled; });
        form->addRow(cmdcancelar);
        setCentralWidget(central);
        resize(420, 260);
    }
    int actionsRun() const { return saved + processed + accepted; }
};

class FormsLeaveGuardTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    std::unique_ptr<GuardWindow> w;

    void SetUp() override {
        w = std::make_unique<GuardWindow>();
        if (!activateWindow(w.get())) GTEST_SKIP() << "the platform gives no window the focus";
    }

    // The amount box focused as the user leaves it, holding `text`.
    void typeInBox(const QString& text) {
        w->txtnmonto->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w->txtnmonto->selectAll();
        typeOnFocus(text);
        dialogs.clear();
    }
};

using Leave = std::function<void(GuardWindow&)>;

void clickMenuAction(GuardWindow& w, QAction* a) {
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.archivo->menuAction()).center());
    QApplication::processEvents();
    ASSERT_TRUE(w.archivo->isVisible());
    QTest::mouseClick(w.archivo, Qt::LeftButton, {}, w.archivo->actionGeometry(a).center());
    QApplication::processEvents();
}

const struct {
    const char* name;
    Leave leave;
} kLeaves[] = {
    {"tool-bar button", [](GuardWindow& w) { QTest::mouseClick(w.bar->widgetForAction(w.actguardar), Qt::LeftButton); }},
    {"menu action", [](GuardWindow& w) { clickMenuAction(w, w.actprocesar); }},
    {"menu action by the keyboard",
     [](GuardWindow& w) {
         QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, w.menuBar()->actionGeometry(w.archivo->menuAction()).center());
         QApplication::processEvents();
         w.archivo->setActiveAction(w.actprocesar);
         QTest::keyClick(w.archivo, Qt::Key_Return);
     }},
    {"check box",
     [](GuardWindow& w) { QTest::mouseClick(w.chkactivo, Qt::LeftButton, {}, QPoint(6, w.chkactivo->height() / 2)); }},
    {"another box", [](GuardWindow& w) { QTest::mouseClick(w.txtdetalle2, Qt::LeftButton); }},
    {"push button", [](GuardWindow& w) { QTest::mouseClick(w.cmdaceptar, Qt::LeftButton); }},
    {"shortcut", [](GuardWindow& w) { QTest::keyClick(w.txtnmonto, Qt::Key_G, Qt::ControlModifier); }},
};

TEST_F(FormsLeaveGuardTest, ARefusedBoxHoldsTheActionThatWasLeavingIt) {
    for (const auto& c : kLeaves) {
        SCOPED_TRACE(c.name);
        typeInBox(QStringLiteral("abc25"));
        c.leave(*w);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("El valor digitado no es un número válido\nMonto del crédito")});
        EXPECT_EQ(w->actionsRun(), 0);
        EXPECT_FALSE(w->chkactivo->isChecked());
        EXPECT_FALSE(w->archivo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->txtnmonto);
        EXPECT_EQ(w->txtnmonto->text(), QStringLiteral("abc25"));
        // Nothing of the click is left over: the next click on the check box is the user's own.
        if (QString::fromLatin1(c.name) == QStringLiteral("check box")) {
            typeInBox(QStringLiteral("25"));
            QTest::mouseClick(w->chkactivo, Qt::LeftButton, {}, QPoint(6, w->chkactivo->height() / 2));
            EXPECT_TRUE(w->chkactivo->isChecked());
            w->chkactivo->setChecked(false);
        }
    }
}

// A good value lets every one of them go ahead exactly once, with no message: the check
// the guard ran is not asked again when the focus then leaves the box.
TEST_F(FormsLeaveGuardTest, AnAcceptedBoxLetsTheActionRunOnce) {
    int checks = 0;
    w->txtnmonto->setValid([&checks] {
        ++checks;
        return true;
    });
    const struct {
        const char* name;
        int GuardWindow::*counter;
    } counted[] = {{"tool-bar button", &GuardWindow::saved}, {"menu action", &GuardWindow::processed},
                   {"menu action by the keyboard", &GuardWindow::processed}, {"push button", &GuardWindow::accepted},
                   {"shortcut", &GuardWindow::saved}};
    for (const auto& c : counted) {
        SCOPED_TRACE(c.name);
        typeInBox(QStringLiteral("25"));
        checks = 0;
        const int before = (*w).*c.counter;
        for (const auto& l : kLeaves)
            if (QString::fromLatin1(l.name) == QString::fromLatin1(c.name)) l.leave(*w);
        QApplication::processEvents();
        EXPECT_EQ((*w).*c.counter, before + 1);
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    }
}

// A cancel gives the edit up: clicking it leaves the refused box unchecked, with no
// message, and runs.
TEST_F(FormsLeaveGuardTest, ACancelLeavesTheBoxUnchecked) {
    typeInBox(QStringLiteral("abc25"));
    QTest::mouseClick(w->cmdcancelar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->cancelled, 1);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST(FormsFieldCaptionTest, TheCaptionIsTheBuddyLabelsTextWithoutMarkAndColon) {
    QWidget w;
    auto* form = new QFormLayout(&w);
    auto* named = new QLineEdit(&w);
    auto* unnamed = new QLineEdit(&w);
    form->addRow(QStringLiteral("&Fecha de corte: "), named);
    form->addRow(unnamed);
    EXPECT_EQ(fieldCaption(named), QStringLiteral("Fecha de corte"));
    EXPECT_EQ(withFieldCaption(QStringLiteral("Texto"), named), QStringLiteral("Texto\nFecha de corte"));
    EXPECT_EQ(withFieldCaption(QStringLiteral("Texto"), unnamed), QStringLiteral("Texto"));
}

}  // namespace
