// The main window: menu tree, status label, about box and leaving the application.
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "app/ExitImage.h"
#include "app/MainWindow.h"
#include "app/MenuSeeder.h"
#include "app/MenuTree.h"
#include "app/OptionLauncher.h"
#include "app/Session.h"
#include "app/acercade.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "services/GlobalState.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// File-level, so the count outlives each fixture; SetUp puts it back to zero or a test would see
// the openings of the one before.
int g_opened = 0;

// Both events go straight to the widget through sendEvent, so the handlers have finished when this
// returns and the caller can check at once. The release names the left button as its cause but
// reports no button held, as Qt does once the button is up.
void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Member order matters here: the installer takes a reference to the scripted dialogs and the
// window one to the launcher, so each is declared after what it uses and destroyed before it.
class MainWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ScreenRegistry& reg = ScreenRegistry::instance();
        reg.addMenu(QStringLiteral("0998000"), QString(), QStringLiteral("Pruebas"));
        reg.add(ScreenInfo{QStringLiteral("tstprincip"), QStringLiteral("0998001"), QStringLiteral("0998000"),
                           QStringLiteral("Pantalla de Prueba"), [](const QStringList&) -> QWidget* {
                               ++g_opened;
                               return new QWidget();
                           }});
        g_opened = 0;
        // The options are seeded from a private registry with one menu and one option. The shared
        // one may also hold screens registered by other tests of the process, and these would add
        // items to a tree expected to have a single top-level entry.
        ScreenRegistry mine;
        mine.addMenu(QStringLiteral("0998000"), QString(), QStringLiteral("Pruebas"));
        mine.add(*reg.findOption(QStringLiteral("0998001")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cconfirmas) VALUES (?, ?, ?)"),
                                {QStringLiteral("ADMIN"), QStringLiteral("Administrador"), QStringLiteral("S")}));
        QString error;
        ASSERT_TRUE(MenuSeeder::seed(conn(), mine, &error)) << error.toStdString();
        // Has to follow the seeding: the session loads the user's options into the global tree
        // cursor at this point, and rows written later would not be in it.
        ASSERT_TRUE(Session::start(conn(), QStringLiteral("ADMIN"), QStringLiteral("Administrador"), &error))
            << error.toStdString();
        window = std::make_unique<MainWindow>(launcher);
        // The lambda writes to the fixture, so the window must not outlive it; TearDown destroys
        // the window first.
        QObject::connect(window.get(), &MainWindow::left, [this] { ++left; });
        window->show();
    }
    void TearDown() override {
        window.reset();
        ScreenHost::instance().closeAll();
        // Closed screens go with the deferred deletion an event loop would run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }
    // Counts the audit lines written on leaving, action '7'; a refused exit must add none and a
    // completed one exactly one.
    int leftLines() {
        return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '7'")).toInt());
    }

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    OptionLauncher launcher{ScreenHost::instance()};
    std::unique_ptr<MainWindow> window;
    int left = 0;
};

TEST_P(MainWindowTest, TheTreeFollowsTheParentsAndEnterOpensAnOption) {
    MenuTree* tree = window->menuTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* menu = tree->topLevelItem(0);
    EXPECT_EQ(menu->text(0), "Pruebas");
    ASSERT_EQ(menu->childCount(), 1);
    EXPECT_EQ(menu->child(0)->text(0), "Pantalla de Prueba");

    // Enter on a menu opens nothing.
    tree->setCurrentItem(menu);
    // The same event serves both halves of the test. It is delivered synchronously, so the counter
    // can be read right after each send.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    EXPECT_EQ(g_opened, 0);

    tree->setCurrentItem(menu->child(0));
    QApplication::sendEvent(tree, &enter);
    EXPECT_EQ(g_opened, 1);
    EXPECT_TRUE(ScreenHost::instance().isOpen(QStringLiteral("tstprincip")));
    // The code is padded with blanks to eleven characters: "0998001" has seven, so four follow.
    EXPECT_EQ(globals().vpbc_codiopcion, "0998001    ");
}

// Screens that change the accounting month rewrite the label without knowing the window.
TEST_P(MainWindowTest, TheStatusLabelShowsTheDateAndTheAccountingMonth) {
    // Taken from the session's date and not from the local clock, which may differ from the
    // server's.
    const QString date = globals().vpbdfechahoy.toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmesconact = '04'")));
    window->refreshStatusLabel();
    EXPECT_TRUE(window->statusLabel()->text().contains(date));
    EXPECT_TRUE(window->statusLabel()->text().endsWith(QStringLiteral("Mes Contable  04")))
        << window->statusLabel()->text().toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmesconact = '05'")));
    // Calls by name through the global object, as a screen would. A renamed or no longer invokable
    // method compiles all the same and fails only here, when invokeMethod returns false. On the
    // window's own thread the call is direct, so the label is already rewritten at the next line.
    ASSERT_TRUE(QMetaObject::invokeMethod(globals().velnor.objprincipal, "refreshStatusLabel"));
    EXPECT_TRUE(window->statusLabel()->text().endsWith(QStringLiteral("Mes Contable  05")));
}

// Leaving the window asks the user's exit confirmation; Cancel keeps it.
TEST_P(MainWindowTest, LeavingAsksTheExitConfirmation) {
    // Answers are queued before the close that consumes them. With Cancel, close() returns false,
    // the window stays visible, and neither the signal nor the audit line appears.
    dialogs.answer(Dialogs::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(leftLines(), 0);
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(left, 1);
    // Not cleared between the attempts, so two means one question for the cancelled close and one
    // for the accepted close.
    EXPECT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.last().text, "¿ Esta Totalmente Seguro de Salir de la Aplicación ?");
    EXPECT_EQ(leftLines(), 1);
}

// Leaving through the about box's exit image ends the application with the box's own
// question and audit line, not a second one of the window's.
TEST_P(MainWindowTest, TheAboutBoxExitEndsTheApplicationOnce) {
    // Looked up by object name, so renaming the action breaks this test without a compile error.
    QAction* about = window->findChild<QAction*>(QStringLiteral("actacercade"));
    ASSERT_TRUE(about);
    about->trigger();
    acercade* box = window->aboutBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // No answer is queued, so the exit goes through on the scripted dialogs' default reply. One
    // dialog and one audit line after it show that the window closed without asking or logging
    // again.
    click(box->exitImage());
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(leftLines(), 1);
}

VELNOR_DB_TEST_SUITE(MainWindowTest);

}  // namespace
