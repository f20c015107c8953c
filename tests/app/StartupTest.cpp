// The start of the program: arguments, opening the database, first run and sign-in.
#include "support/ScriptedDialogs.h"
#include "ScriptedPrompt.h"
#include "support/TestDb.h"
#include "app/CommandLine.h"
#include "app/DatabaseOpener.h"
#include "app/Startup.h"
#include "clases/ScreenRegistry.h"
#include "formas/accounting/AccountingScreens.h"
#include "services/GlobalState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QString kPassword = QStringLiteral("Clave-Primera-1");

TEST(CommandLineTest, ReadsTheDatabaseOrSaysWhatIsWrong) {
    struct Case {
        QStringList args;
        QString database;
        QString errorPart;   // empty when the arguments are fine
    } cases[] = {
        {{"velnor"}, "", ""},
        {{"velnor", "--db", "/tmp/a.db"}, "/tmp/a.db", ""},
        {{"velnor", "--db=postgresql://u@h/b"}, "postgresql://u@h/b", ""},
        {{"velnor", "--db"}, "", "Falta la base de datos"},
        {{"velnor", "--db="}, "", "Falta la base de datos"},
        {{"velnor", "--base", "x"}, "", "Argumento no reconocido: --base"},
        {{"velnor", "--db", "a", "--db", "b"}, "", "más de una vez"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(cl.ok(), c.errorPart.isEmpty());
        if (cl.ok()) { EXPECT_EQ(cl.database, c.database); }
        else EXPECT_TRUE(cl.error.contains(c.errorPart)) << cl.error.toStdString();
    }
}

class StartupFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        registerAccountingScreens(registry);
    }
    QStringList listing() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    // Runs the start with `db` and expects it to end with one message containing `part`.
    void expectRefused(const QString& db, const QString& part) {
        dialogs.clear();
        Startup s(prompt, registry);
        auto c = s.run({QStringLiteral("velnor"), QStringLiteral("--db"), db});
        EXPECT_FALSE(c);
        ASSERT_EQ(dialogs.count(), 1) << db.toStdString();
        EXPECT_TRUE(dialogs.last().text.contains(part)) << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(prompt.signInAsked() + prompt.newPasswordAsked(), 0);
        EXPECT_EQ(globals().vpbn_conexionqx, nullptr);
    }

    QTemporaryDir dir;
    ScreenRegistry registry;
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ScriptedPrompt prompt;
};

// A file that is not a database is left exactly as it was, with nothing beside it.
TEST_F(StartupFailures, AGarbageFileIsNoDatabase) {
    const QString path = dir.filePath(QStringLiteral("velnor.db"));
    QByteArray garbage;
    for (int i = 0; i < 200; ++i) garbage += "esto no es una base de datos\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    const QStringList before = listing();
    expectRefused(path, QStringLiteral("no es una base de datos"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
    EXPECT_EQ(listing(), before);
}

TEST_F(StartupFailures, PlacesThatCannotHoldADatabase) {
    expectRefused(dir.filePath(QStringLiteral("no-existe/velnor.db")), QStringLiteral("no existe"));
    expectRefused(dir.path(), QStringLiteral("es una carpeta"));
    EXPECT_TRUE(listing().isEmpty());
}

// A URI without a server behind it; the message never shows the URI's password.
TEST_F(StartupFailures, AServerThatDoesNotAnswer) {
    expectRefused(QStringLiteral("postgresql://velnor:secreto@127.0.0.1:1/nada"), QStringLiteral("No se pudo conectar"));
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("secreto")));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(DatabaseOpener::displayName(QStringLiteral("postgresql://u:secreto@h/b?password=otro&sslmode=disable")),
              "postgresql://u@h/b?sslmode=disable");
}

// A PostgreSQL database named for the first time: created with its schema when the user
// may create databases; otherwise refused with the way to create it, and nothing created.
TEST(PostgresFirstUse, CreatesTheDatabaseOrSaysHowToCreateIt) {
    const QString server = qEnvironmentVariable("VELNOR_TEST_PG");
    if (server.isEmpty()) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
    const QString suffix = QString::number(QCoreApplication::applicationPid()) + QStringLiteral("_") +
                           QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000);
    QString error;
    auto admin = Connection::open(server, &error);
    ASSERT_TRUE(admin) << error.toStdString();
    auto withDatabase = [&](const QString& user, const QString& name) {
        QUrl url(server);
        if (!user.isEmpty()) url.setUserName(user);
        url.setPath(QStringLiteral("/") + name);
        return url.toString();
    };
    auto exists = [&](const QString& name) {
        return admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt() == 1;
    };

    const QString fresh = QStringLiteral("velnor_nueva_") + suffix;
    {
        DatabaseOpener::Result r = DatabaseOpener::open(withDatabase(QString(), fresh));
        ASSERT_TRUE(r.connection) << r.message.toStdString();
        EXPECT_TRUE(r.connection->tableExists(QStringLiteral("coparametr")));
    }
    EXPECT_TRUE(exists(fresh));
    EXPECT_TRUE(admin->exec(QStringLiteral("DROP DATABASE \"%1\"").arg(fresh))) << admin->lastError().toStdString();

    const QString role = QStringLiteral("velnor_sin_permiso_") + suffix;
    const QString refused = QStringLiteral("velnor_negada_") + suffix;
    ASSERT_TRUE(admin->exec(QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB").arg(role))) << admin->lastError().toStdString();
    {
        DatabaseOpener::Result r = DatabaseOpener::open(withDatabase(role, refused));
        EXPECT_FALSE(r.connection);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("La base de datos ") + withDatabase(role, refused) +
                                         QStringLiteral(" no existe y no se pudo crear en el servidor.\n")))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("createdb -O %1 %2").arg(role, refused))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("permission denied"))) << "the server's reason below ours";
    }
    EXPECT_FALSE(exists(refused));
    EXPECT_TRUE(admin->exec(QStringLiteral("DROP ROLE %1").arg(role)));
}

TEST_F(StartupFailures, ArgumentsNotUnderstood) {
    Startup s(prompt, registry);
    EXPECT_FALSE(s.run({QStringLiteral("velnor"), QStringLiteral("--base")}));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("Uso: velnor")));
}

// The embedded default lives in the user's data folder, which is created with it.
TEST(DefaultDatabase, IsCreatedInTheDataFolder) {
    QStandardPaths::setTestModeEnabled(true);
    const QString path = DatabaseOpener::defaultPath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir(folder).removeRecursively();
    {
        DatabaseOpener::Result r = DatabaseOpener::open(QString());
        ASSERT_TRUE(r.connection) << r.message.toStdString();
        EXPECT_TRUE(r.connection->tableExists(QStringLiteral("geadminusu")));
    }
    EXPECT_TRUE(path.endsWith(QStringLiteral("/velnor.db")));
    EXPECT_TRUE(QFile::exists(path));
    QDir(folder).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

// The whole start on each engine: a new database, its administrator, the sign-in and
// the global state; the next start asks only for the sign-in.
class StartupRun : public ::testing::TestWithParam<testdb::Engine> {};

TEST_P(StartupRun, ANewDatabaseFromFirstRunToSignIn) {
    if (!testdb::available(GetParam())) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
    auto scratch = testdb::make(GetParam(), /*withSchema=*/false);
    ASSERT_TRUE(scratch->conn);
    const QString spec = scratch->spec;

    ScreenRegistry registry;
    registerAccountingScreens(registry);
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    {
        ScriptedPrompt prompt;
        prompt.addNewPassword(kPassword, kPassword);
        prompt.addSignIn(QStringLiteral("ADMIN"), kPassword);
        Startup s(prompt, registry);
        auto c = s.run({QStringLiteral("velnor"), QStringLiteral("--db"), spec});
        ASSERT_TRUE(c) << dialogs.last().text.toStdString();
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(globals().vpbn_conexionqx, c.get());
        EXPECT_EQ(globals().vpbc_codusuario, "ADMIN");
        EXPECT_EQ(globals().vpbc_nomusuario, "Administrador");
        EXPECT_EQ(globals().arbol.rowCount(), int(registry.all().size()));
        EXPECT_FALSE(testdb::snapshot(*c).contains(kPassword));
        globalsForUpdate().vpbn_conexionqx = nullptr;
    }
    {
        ScriptedPrompt prompt;
        prompt.addSignIn(QStringLiteral("ADMIN"), kPassword);
        Startup s(prompt, registry);
        auto c = s.run({QStringLiteral("velnor"), QStringLiteral("--db"), spec});
        ASSERT_TRUE(c) << dialogs.last().text.toStdString();
        EXPECT_EQ(prompt.newPasswordAsked(), 0);
        EXPECT_EQ(prompt.signInAsked(), 1);
        globalsForUpdate().vpbn_conexionqx = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StartupRun, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return std::string(testdb::engineName(info.param)); });

}  // namespace
