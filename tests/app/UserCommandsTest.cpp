// The user commands of the command line: a user added with a password typed twice signs
// in through the sign-in as any user does; refusals change nothing.
#include "support/ScriptedDialogs.h"
#include "ScriptedPrompt.h"
#include "support/TestDb.h"
#include "app/CommandLine.h"
#include "app/SignIn.h"
#include "app/TerminalPassword.h"
#include "app/UserCommands.h"
#include "services/Passwords.h"

#include <QByteArray>

#include <atomic>
#include <deque>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kAdminPassword = QStringLiteral("Clave-Admin-1");

// The passwords a user would type, in order; none left: the input ended.
class ScriptedEntry : public PasswordEntry {
public:
    explicit ScriptedEntry(std::initializer_list<QString> typed) : m_typed(typed) {}
    bool read(const QString& prompt, QString* password) override {
        prompts << prompt;
        if (m_typed.empty()) return false;
        *password = m_typed.front();
        m_typed.pop_front();
        return true;
    }
    QStringList prompts;

private:
    std::deque<QString> m_typed;
};

class UserCommandsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cclavehash) VALUES (?, ?, ?)"),
                                {QStringLiteral("ADMIN"), QStringLiteral("Administrador"), passwords::hash(kAdminPassword)}));
    }
    // The sign-in as the program runs it, with one pair typed.
    SignIn::Outcome signInWith(const QString& user, const QString& password) {
        ScriptedPrompt prompt;
        prompt.addSignIn(user, password);
        return SignIn::run(conn(), prompt);
    }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

TEST_P(UserCommandsTest, AnAddedUserSignsInAndAWrongPasswordIsRefusedAsAny) {
    ScriptedEntry entry{QStringLiteral("Cajera-Nueva-7"), QStringLiteral("Cajera-Nueva-7")};
    const usercommands::Outcome added = usercommands::addUser(conn(), QStringLiteral(" caja01 "), QStringLiteral("Ana Mora"), entry);
    ASSERT_TRUE(added.ok) << added.message.toStdString();
    EXPECT_EQ(added.message, "Se creó el usuario CAJA01 (Ana Mora), activo y sin derechos asignados.");
    EXPECT_EQ(entry.prompts, QStringList({"Contraseña: ", "Repita la contraseña: "}));

    // Active, with no option and no right level; the password kept only as its hash.
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT cnomusuari, cstatususu, cclavehash, cclavesalt, nclaveiter FROM geadminusu"
                            " WHERE ccodigousu = 'CAJA01'", {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "Ana Mora");
    EXPECT_EQ(row.value(0, 1).toString(), "A");
    EXPECT_TRUE(row.value(0, 2).toString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(passwords::needsRehash(row.value(0, 2).toString()));
    EXPECT_EQ(row.value(0, 4).toInt(), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gederechos WHERE ccodigousu = 'CAJA01'").toInt(), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM geopcusuar WHERE ccodigousu = 'CAJA01'").toInt(), 0);
    EXPECT_FALSE(testdb::snapshot(conn()).contains(QStringLiteral("Cajera-Nueva-7")));

    const SignIn::Outcome in = signInWith(QStringLiteral("caja01"), QStringLiteral("Cajera-Nueva-7"));
    ASSERT_TRUE(in.accepted());
    EXPECT_EQ(in.user, "CAJA01");
    EXPECT_EQ(in.name, "Ana Mora");
    EXPECT_TRUE(dialogs.empty());

    EXPECT_FALSE(signInWith(QStringLiteral("CAJA01"), QStringLiteral("Cajera-Nueva-8")).accepted());
    EXPECT_EQ(dialogs.texts(), QStringList{SignIn::refusalMessage()});
}

TEST_P(UserCommandsTest, SetPasswordReplacesTheOneThatSignsIn) {
    ScriptedEntry entry{QStringLiteral("Otra-Clave-22"), QStringLiteral("Otra-Clave-22")};
    const usercommands::Outcome set = usercommands::setPassword(conn(), QStringLiteral("admin"), entry);
    ASSERT_TRUE(set.ok) << set.message.toStdString();
    EXPECT_EQ(set.message, "Se cambió la contraseña del usuario ADMIN.");
    EXPECT_FALSE(signInWith(QStringLiteral("ADMIN"), kAdminPassword).accepted());
    EXPECT_TRUE(signInWith(QStringLiteral("ADMIN"), QStringLiteral("Otra-Clave-22")).accepted());
}

// Every refusal says why and leaves the users as they were.
TEST_P(UserCommandsTest, RefusalsChangeNothing) {
    const QString good = QStringLiteral("Clave-Buena-3");
    struct Case {
        const char* name;
        bool adding;
        const char* code;
        const char* userName;
        std::initializer_list<QString> typed;
        const char* says;
    } cases[] = {
        {"an existing code, in another case", true, "admin", "Otro", {good, good},
         "Ya existe un usuario con el código ADMIN; no se creó otro."},
        {"a code too wide", true, "CAJERO-0001", "Otro", {good, good}, "El código del usuario debe tener de 1 a 10"},
        {"a code with a blank", true, "CA JA", "Otro", {good, good}, "El código del usuario debe tener de 1 a 10"},
        {"no name", true, "CAJA02", " ", {good, good}, "El nombre del usuario debe tener de 1 a 60"},
        {"two entries that differ", true, "CAJA02", "Luis", {good, QStringLiteral("Clave-Buena-4")},
         "Las dos contraseñas no coinciden. No se cambió nada."},
        {"too short", true, "CAJA02", "Luis", {QStringLiteral("corta"), QStringLiteral("corta")},
         "La contraseña debe tener al menos 8 caracteres."},
        {"the input ends", true, "CAJA02", "Luis", {good}, "No se indicó la contraseña; no se cambió nada."},
        {"a missing code", false, "NADIE", "", {good, good}, "No existe un usuario con el código NADIE."},
        {"entries that differ on set", false, "ADMIN", "", {good, QStringLiteral("Clave-Buena-4")},
         "Las dos contraseñas no coinciden."},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEntry entry(c.typed);
        const usercommands::Outcome o =
            c.adding ? usercommands::addUser(conn(), QString::fromUtf8(c.code), QString::fromUtf8(c.userName), entry)
                     : usercommands::setPassword(conn(), QString::fromUtf8(c.code), entry);
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(o.message.startsWith(QString::fromUtf8(c.says))) << o.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    EXPECT_TRUE(signInWith(QStringLiteral("ADMIN"), kAdminPassword).accepted());
}

// On a database without users the first run creates the administrator: a user added
// before it would leave nobody to grant rights.
TEST_P(UserCommandsTest, ANewDatabaseWaitsForItsFirstRun) {
    ASSERT_TRUE(conn().exec("DELETE FROM geadminusu"));
    ScriptedEntry entry{kAdminPassword, kAdminPassword};
    const usercommands::Outcome o = usercommands::addUser(conn(), QStringLiteral("CAJA01"), QStringLiteral("Ana"), entry);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.startsWith(QString::fromUtf8("La base de datos aún no tiene usuarios"))) << o.message.toStdString();
    EXPECT_TRUE(entry.prompts.isEmpty()) << "refused before any password is asked";
}

VELNOR_DB_TEST_SUITE(UserCommandsTest);

TEST(UserCommandLine, ReadsTheCommandsOrSaysWhatIsWrong) {
    struct Case {
        QStringList args;
        CommandLine::Action action;
        QString code, name, database;
        QString errorPart;
    } cases[] = {
        {{"velnor", "--add-user", "CAJA01", "Ana Mora"}, CommandLine::Action::AddUser, "CAJA01", "Ana Mora", "", ""},
        {{"velnor", "--db", "/tmp/a.db", "--set-password", "ADMIN"}, CommandLine::Action::SetPassword, "ADMIN", "", "/tmp/a.db", ""},
        {{"velnor", "--set-password", "ADMIN", "--db=/tmp/b.db"}, CommandLine::Action::SetPassword, "ADMIN", "", "/tmp/b.db", ""},
        {{"velnor", "--add-user", "CAJA01"}, CommandLine::Action::Run, "", "", "", "Falta el código o el nombre"},
        {{"velnor", "--add-user", "CAJA01", ""}, CommandLine::Action::Run, "", "", "", "Falta el código o el nombre"},
        {{"velnor", "--set-password"}, CommandLine::Action::Run, "", "", "", "Falta el código del usuario"},
        {{"velnor", "--set-password", "A", "--add-user", "B", "C"}, CommandLine::Action::Run, "", "", "", "una sola orden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.ok(), c.errorPart.isEmpty());
        if (!cl.ok()) {
            EXPECT_TRUE(cl.error.contains(c.errorPart)) << cl.error.toStdString();
            continue;
        }
        EXPECT_EQ(cl.action, c.action);
        EXPECT_EQ(cl.userCode, c.code);
        EXPECT_EQ(cl.userName, c.name);
        EXPECT_EQ(cl.database, c.database);
    }
}

// On a terminal the password is read with the echo off, and the terminal's settings are
// put back after the line: what was typed never comes back to the screen.
TEST(TerminalPasswordTest, ReadsWithoutEchoAndRestoresTheTerminal) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal here";
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    std::FILE* prompts = std::tmpfile();
    ASSERT_TRUE(prompts);

    QString read;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        TerminalPassword(slave, prompts).read(QStringLiteral("Contraseña: "), &read);
        done = true;
    });
    // The line is typed once the echo is off, as a user types after the prompt.
    termios now{};
    for (int i = 0; i < 500; ++i) {
        tcgetattr(slave, &now);
        if (!(now.c_lflag & ECHO)) break;
        usleep(2000);
    }
    EXPECT_FALSE(now.c_lflag & ECHO);
    ASSERT_EQ(::write(master, "secreto-9\n", 10), 10);
    reader.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(read, "secreto-9");

    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    // Nothing typed came back through the terminal.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    char echoed[64] = {};
    const ssize_t n = ::read(master, echoed, sizeof echoed - 1);
    EXPECT_FALSE(n > 0 && QByteArray(echoed, int(n)).contains("secreto")) << echoed;
    std::fclose(prompts);
    close(master);
    close(slave);
}

// A pipe is read a line at a time, as it comes.
TEST(TerminalPasswordTest, APipeIsReadALineAtATime) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "uno-1\r\ndos-2\n", 13), 13);
    close(fds[1]);
    TerminalPassword entry(fds[0]);
    QString a, b, c;
    EXPECT_TRUE(entry.read(QStringLiteral("x"), &a));
    EXPECT_TRUE(entry.read(QStringLiteral("x"), &b));
    EXPECT_FALSE(entry.read(QStringLiteral("x"), &c));
    EXPECT_EQ(a, "uno-1");
    EXPECT_EQ(b, "dos-2");
    close(fds[0]);
}

}  // namespace
