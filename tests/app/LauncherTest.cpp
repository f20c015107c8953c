// The option launcher: its checks, in the system's order, before a screen opens.
#include "ForwardingConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "app/OptionLauncher.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "services/GlobalState.h"
#include "clases/forms/ExitConfirmation.h"
#include "clases/forms/frmsimplenor.h"
#include "support/Keys.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

const QString kScreen = QStringLiteral("tstventana");
const QString kKey = QStringLiteral("A0999001    ");
const QString kCaption = QStringLiteral("Ventana de Prueba");
const QDate kStale(2001, 1, 1);

struct Opened {
    int count = 0;
    QStringList args;
} g_opened;

class LauncherTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("ADMIN"));
        g_opened = {};
        ScreenRegistry::instance().add(ScreenInfo{kScreen, QStringLiteral("0999001"), QString(), kCaption,
                                                  [](const QStringList& args) -> QWidget* {
                                                      ++g_opened.count;
                                                      g_opened.args = args;
                                                      auto* w = new QWidget();
                                                      w->setObjectName(kScreen);
                                                      return w;
                                                  }});
        GlobalState& g = globalsForUpdate();
        g.vpbdfechahoy = kStale;
        g.vpbc_codiopcion = QStringLiteral("anterior");
        g.vpbc_detaaplica = QStringLiteral("anterior");
        g.vpbcnomfor = QStringLiteral("anterior");
    }
    void TearDown() override {
        ScreenHost::instance().closeAll();
        // Closed screens go with the deferred deletion an event loop would run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globalsForUpdate().vpbn_conexionqx = &conn();
        DbTest::TearDown();
    }
    OptionLauncher::Result launch(const QString& screen = kScreen + QStringLiteral(" uno dos")) {
        OptionLauncher l(ScreenHost::instance());
        return l.launch(kKey, screen, kCaption);
    }
    int audits(const QString& action) {
        return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?"), {action}).toInt());
    }
    // Nothing of the option was set and nothing opened.
    void expectUntouched() {
        EXPECT_EQ(g_opened.count, 0);
        EXPECT_FALSE(ScreenHost::instance().isOpen(kScreen));
        EXPECT_EQ(globals().vpbdfechahoy, kStale);
        EXPECT_EQ(globals().vpbc_codiopcion, "anterior");
        EXPECT_EQ(globals().vpbcnomfor, "anterior");
    }

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// A transaction left open by the last process must be found before another screen
// works on the same connection.
TEST_P(LauncherTest, AnOpenTransactionRefusesBeforeAnythingElse) {
    ASSERT_TRUE(conn().begin());
    EXPECT_EQ(launch(), OptionLauncher::Result::TransactionPending);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text,
              "Existe alguna transacción pendiente del último proceso ejecutado.\n"
              "Favor identificar la opción que ejecutó anteriormente y reportarlo a Tarvix Tecnología.");
    expectUntouched();
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(audits(QStringLiteral("6")), 0);
}

// The engine's answers that stop the launcher: an unreadable count and an unreadable clock.
TEST_P(LauncherTest, UnreadableServerAnswersRefuse) {
    struct Case {
        std::optional<int> count;
        bool clockFails;
        OptionLauncher::Result result;
        QString text;
    } cases[] = {
        {-1, false, OptionLauncher::Result::TransactionsUnknown,
         QStringLiteral("Hubo problemas para determinar el número de Transacciones abiertas.\n"
                        "Por favor contacte con su Proveedor.")},
        {0, true, OptionLauncher::Result::ClockUnreadable, QStringLiteral("No se pudo leer la fecha del servidor.")},
    };
    for (const Case& c : cases) {
        ForwardingConnection fake(conn());
        fake.openTransactions = c.count;
        fake.clockFails = c.clockFails;
        globalsForUpdate().vpbn_conexionqx = &fake;
        dialogs.clear();
        EXPECT_EQ(launch(), c.result);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_TRUE(dialogs.last().text.startsWith(c.text)) << dialogs.last().text.toStdString();
        expectUntouched();
        globalsForUpdate().vpbn_conexionqx = &conn();
    }
    EXPECT_EQ(audits(QStringLiteral("6")), 0);
}

TEST_P(LauncherTest, OpeningSetsTheOptionsGlobalsAndWritesOneAuditLine) {
    EXPECT_EQ(launch(), OptionLauncher::Result::Opened);
    EXPECT_TRUE(dialogs.empty()) << dialogs.last().text.toStdString();
    EXPECT_EQ(g_opened.count, 1);
    EXPECT_EQ(g_opened.args, (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
    EXPECT_TRUE(ScreenHost::instance().isOpen(kScreen));

    const GlobalState& g = globals();
    EXPECT_EQ(g.vpbc_codiopcion, "0999001    ");
    EXPECT_EQ(g.vpbc_detaaplica, kCaption);
    EXPECT_EQ(g.vpbcnomfor, kScreen);
    EXPECT_EQ(g.vpbdfechahoy, conn().serverNow().date());

    Cursor log;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccodusuari, caccioneje, cformasist FROM gebitacora"), {}, &log));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value("caccioneje").toString(), "6");
    EXPECT_EQ(log.value("cformasist").toString(), kScreen);
    EXPECT_EQ(log.value("ccodusuari").toString(), "ADMIN");
}

// A screen runs once: a second call refuses after the audit line, as the system orders
// the two.
TEST_P(LauncherTest, AScreenAlreadyOpenIsRefused) {
    ASSERT_EQ(launch(), OptionLauncher::Result::Opened);
    EXPECT_EQ(launch(), OptionLauncher::Result::AlreadyOpen);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "La Aplicación que desea llamar \nya esta Activa ");
    EXPECT_EQ(dialogs.last().title, "Cargar Formulario");
    EXPECT_EQ(g_opened.count, 1);
    EXPECT_EQ(audits(QStringLiteral("6")), 2);
}

// An option whose screen no area has built yet is named by its menu caption, never by
// the internal screen name the user does not know.
TEST_P(LauncherTest, AScreenNotBuiltIsNamedByItsCaption) {
    EXPECT_EQ(launch(QStringLiteral("zzfpnohay")), OptionLauncher::Result::NotOpened);
    EXPECT_EQ(dialogs.texts(), QStringList{"La pantalla \"Ventana de Prueba\" no está disponible en esta versión."});
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("zzfpnohay")));
}

// A menu of the tree opens nothing and writes nothing.
TEST_P(LauncherTest, AMenuIsNoScreen) {
    const QString before = testdb::snapshot(conn());
    EXPECT_EQ(launch(QString()), OptionLauncher::Result::NotAScreen);
    EXPECT_TRUE(dialogs.empty());
    expectUntouched();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two screens opened from the menu: each audit line names the screen whose window is
// active and the record that screen set, not the screen opened last; a new screen starts
// without the record of the one before; a screen that closes takes its record with it.
TEST_P(LauncherTest, AuditLinesNameTheActiveScreenAndItsRecord) {
    for (const char* name : {"tstauditua", "tstauditub"})
        ScreenRegistry::instance().add(ScreenInfo{QString::fromLatin1(name),
                                                  name[9] == 'a' ? QStringLiteral("0999002") : QStringLiteral("0999003"),
                                                  QString(), QStringLiteral("Pantalla ") + name,
                                                  [](const QStringList&) -> QWidget* { return new frmsimplenor; }});
    OptionLauncher l(ScreenHost::instance());
    ASSERT_EQ(l.launch(QStringLiteral("A0999002    "), QStringLiteral("tstauditua"), QStringLiteral("Pantalla A")),
              OptionLauncher::Result::Opened);
    QWidget* first = ScreenHost::instance().openScreens().back();
    if (!activateWindow(first)) GTEST_SKIP() << "the platform gives no window the focus";
    globalsForUpdate().vpbcvaloan = QStringLiteral("1-101-01-01 Caja");
    globalsForUpdate().vpbcvaloac = QStringLiteral("nivel 4");

    ASSERT_EQ(l.launch(QStringLiteral("A0999003    "), QStringLiteral("tstauditub"), QStringLiteral("Pantalla B")),
              OptionLauncher::Result::Opened);
    QWidget* second = ScreenHost::instance().openScreens().back();
    ASSERT_TRUE(activateWindow(second));
    EXPECT_EQ(globals().vpbcvaloan, QString()) << "a new screen starts without the last one's record";
    ASSERT_TRUE(confirmarSalida());

    ASSERT_TRUE(activateWindow(first));
    EXPECT_EQ(globals().vpbc_codiopcion, "0999002    ");
    ASSERT_TRUE(confirmarSalida());

    second->close();   // not the active one: the first keeps its record
    ASSERT_TRUE(confirmarSalida());
    first->close();
    EXPECT_EQ(globals().vpbcvaloan, QString());
    EXPECT_EQ(globals().vpbcvaloac, QString());

    Cursor log;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cformasist, cvaloranter, cdetallesi FROM gebitacora WHERE caccioneje = '7'"
                                           " ORDER BY nidbitaco"),
                            {}, &log))
        << conn().lastError().toStdString();
    ASSERT_EQ(log.rowCount(), 3);
    const QStringList expected[] = {{"tstauditub", "", ""},
                                    {"tstauditua", "1-101-01-01 Caja", "nivel 4"},
                                    {"tstauditua", "1-101-01-01 Caja", "nivel 4"}};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ((QStringList{log.value(r, 0).toString(), log.value(r, 1).toString().trimmed(),
                               log.value(r, 2).toString().trimmed()}),
                  expected[r])
            << r;
}

VELNOR_DB_TEST_SUITE(LauncherTest);

}  // namespace
