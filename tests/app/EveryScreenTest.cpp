// Every screen the application registers at start-up, opened through the launcher as the
// administrator on a new database with the rows of a first run: each one opens, lets the
// event loop run and closes, or refuses with a message of its own. None may crash, hang
// on a modal window, or leave a transaction open on the shared connection. A later area
// joins by registering its screens in registerAllScreens; this test walks what is there.
#include "support/ScriptedDialogs.h"
#include "ScreenTestHelpers.h"
#include "support/TestDb.h"
#include "NewInstallation.h"
#include "app/OptionLauncher.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <iostream>

namespace {


class EveryScreenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signInToNewInstallation(conn());
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        closeAllScreens();
        globalsForUpdate().vpbn_conexionqx = &conn();
        DbTest::TearDown();
    }
};

TEST_P(EveryScreenTest, EachOpensAndClosesOrRefusesWithItsOwnMessage) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    // A modal window a screen opens on its way in or out runs its own event loop: it is
    // closed from here and named, so that the test goes on instead of waiting for a user.
    QStringList modals;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&modals] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        modals << QString::fromLatin1(w->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    closer.start();

    const Cursor arbol = globals().arbol;
    int screens = 0;
    for (int row = 0; row < arbol.rowCount(); ++row) {
        const QString cformasist = arbol.value(row, QStringLiteral("cformasist")).toString().trimmed();
        if (cformasist.isEmpty()) continue;   // a menu
        const QString screen = cformasist.section(u' ', 0, 0);
        SCOPED_TRACE(cformasist.toStdString());
        ++screens;
        dialogs.clear();
        modals.clear();
        OptionLauncher launcher(ScreenHost::instance());
        const OptionLauncher::Result result = launcher.launch(arbol, row);
        runEvents(100);
        if (result == OptionLauncher::Result::Opened) {
            // A modal screen has been shown and closed by the timer by the time the
            // launcher returns.
            EXPECT_TRUE(ScreenHost::instance().isOpen(screen) || !modals.isEmpty());
        } else {
            EXPECT_EQ(result, OptionLauncher::Result::NotOpened);
            EXPECT_FALSE(dialogs.empty()) << "refused without a word";
            EXPECT_FALSE(dialogs.anyContains(QStringLiteral("no está disponible en esta versión")));
        }
        ScreenHost::instance().closeAll();
        runEvents(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(ScreenHost::instance().isOpen(screen));
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(conn().serverOpenTransactions(), 0);
        EXPECT_EQ(globals().vpbn_conexionqx, &conn());
        if (!modals.isEmpty()) std::cout << cformasist.toStdString() << ": closed " << modals.join(u',').toStdString() << '\n';
        if (result != OptionLauncher::Result::Opened)
            std::cout << cformasist.toStdString() << ": " << dialogs.texts().join(u'|').toStdString() << '\n';
    }
    int registered = 0;
    for (const ScreenInfo& info : ScreenRegistry::instance().all())
        if (info.factory) ++registered;
    EXPECT_EQ(screens, registered) << "every registered screen is in the administrator's menu";
    EXPECT_GT(screens, 0);
}

VELNOR_DB_TEST_SUITE(EveryScreenTest);

}  // namespace
