// Sign-in against geadminusu.
#include "support/ScriptedDialogs.h"
#include "ScriptedPrompt.h"
#include "support/TestDb.h"
#include "app/SignIn.h"
#include "services/Passwords.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

namespace {

void addUserRow(Connection& c, const QString& code, const QString& name, const QString& status, const QString& hash,
                const QString& salt, int iterations) {
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cclavehash,"
                                      " cclavesalt, nclaveiter) VALUES (?, ?, ?, ?, ?, ?)"),
                       {code, name, status, hash, salt, iterations}))
        << c.lastError().toStdString();
}

const QString kAdminPassword = QStringLiteral("Clave-Correcta-1");
const QString kInactivePassword = QStringLiteral("Clave-Inactivo-2");

class SignInTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        addUser(QStringLiteral("ADMIN"), QStringLiteral("Administrador"), QStringLiteral("A"), kAdminPassword);
        addUser(QStringLiteral("INACTIVO"), QStringLiteral("Usuario Inactivo"), QStringLiteral("I"), kInactivePassword);
    }
    void addUser(const QString& code, const QString& name, const QString& status, const QString& password) {
        addUserRow(conn(), code, name, status, passwords::hash(password), QString(), 0);
    }
    // A user whose row still holds a hash of the earlier scheme (PBKDF2, hex salt, count).
    void addLegacyUser(const QString& code, const QString& password) {
        const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        addUserRow(conn(), code, code, QStringLiteral("A"),
                   QString::fromLatin1(passwords::pbkdf2Sha256(password.toUtf8(), salt, 1000).toHex()),
                   QString::fromLatin1(salt.toHex()), 1000);
    }
    Cursor storedHash(const QString& code) {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                                {code}, &r));
        return r;
    }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ScriptedPrompt prompt;
};

// Only an active user with the right password gets in; the code is found whatever its
// case and surrounding blanks, the password must be exact.
TEST_P(SignInTest, ChecksUserStatusAndPassword) {
    struct Case {
        const char* user;
        QString password;
        bool accepted;
    } cases[] = {
        {"ADMIN", kAdminPassword, true},
        {" admin ", kAdminPassword, true},
        {"NADIE", kAdminPassword, false},
        {"ADMIN", QStringLiteral("clave-correcta-1"), false},
        {"ADMIN", kAdminPassword + u' ', false},
        {"ADMIN", QString(), false},
        {"INACTIVO", kInactivePassword, false},
        {"", QString(), false},
    };
    for (const Case& c : cases) {
        const SignIn::Outcome o = SignIn::check(conn(), QString::fromUtf8(c.user), c.password);
        EXPECT_EQ(o.accepted(), c.accepted) << c.user << " / " << c.password.toStdString();
        EXPECT_NE(o.kind, SignIn::Outcome::Kind::Failed);
        if (c.accepted) {
            EXPECT_EQ(o.user, "ADMIN");
            EXPECT_EQ(o.name, "Administrador");
        }
    }
}

// A wrong user, a wrong password and an inactive user read the same message, and no
// message repeats what was typed.
TEST_P(SignInTest, EveryRefusalReadsTheSame) {
    prompt.addSignIn(QStringLiteral("NADIE"), kAdminPassword);
    prompt.addSignIn(QStringLiteral("ADMIN"), QStringLiteral("Clave-Errada-7"));
    prompt.addSignIn(QStringLiteral("INACTIVO"), kInactivePassword);
    const SignIn::Outcome o = SignIn::run(conn(), prompt);
    EXPECT_FALSE(o.accepted());
    ASSERT_EQ(dialogs.count(), 3);
    EXPECT_EQ(dialogs.shown()[0].message.text, SignIn::refusalMessage());
    EXPECT_EQ(dialogs.shown()[1].message.text, SignIn::refusalMessage());
    EXPECT_EQ(dialogs.shown()[2].message.text, SignIn::refusalMessage() + u'\n' + SignIn::tooManyMessage());
    for (const QString& typed : {kAdminPassword, QStringLiteral("Clave-Errada-7"), kInactivePassword})
        EXPECT_FALSE(dialogs.anyContains(typed));
    EXPECT_EQ(dialogs.shown()[0].message.title, dialogs.shown()[1].message.title);
}

// Three failures end the attempts: a fourth pair is never asked for.
TEST_P(SignInTest, ThreeFailuresEndTheApplication) {
    for (int i = 0; i < 4; ++i) prompt.addSignIn(QStringLiteral("ADMIN"), QStringLiteral("mala-%1").arg(i));
    EXPECT_FALSE(SignIn::run(conn(), prompt).accepted());
    EXPECT_EQ(prompt.signInAsked(), SignIn::kMaxAttempts);
    EXPECT_TRUE(dialogs.last().text.contains(SignIn::tooManyMessage()));
}

TEST_P(SignInTest, ASecondAttemptMayStillSucceed) {
    prompt.addSignIn(QStringLiteral("ADMIN"), QStringLiteral("mala"));
    prompt.addSignIn(QStringLiteral("admin"), kAdminPassword);
    const SignIn::Outcome o = SignIn::run(conn(), prompt);
    ASSERT_TRUE(o.accepted());
    EXPECT_EQ(o.user, "ADMIN");
    EXPECT_EQ(dialogs.texts(), QStringList{SignIn::refusalMessage()});
}

// Giving up at the box is no failure to report.
TEST_P(SignInTest, GivingUpShowsNothing) {
    EXPECT_FALSE(SignIn::run(conn(), prompt).accepted());
    EXPECT_TRUE(dialogs.empty());
}

// A row of the earlier PBKDF2 scheme signs in once with its password and is then an
// Argon2id hash of the same password; a wrong password is refused before and after, and
// changes nothing.
TEST_P(SignInTest, OldHashSignsInAndIsRehashed) {
    const QString pw = QStringLiteral("Clave-Antigua-3");
    addLegacyUser(QStringLiteral("VIEJO"), pw);
    EXPECT_FALSE(SignIn::check(conn(), QStringLiteral("VIEJO"), QStringLiteral("otra")).accepted());
    EXPECT_EQ(storedHash(QStringLiteral("VIEJO")).value(0, 2).toInt(), 1000) << "a refusal rehashes nothing";

    ASSERT_TRUE(SignIn::check(conn(), QStringLiteral("viejo"), pw).accepted());
    const Cursor now = storedHash(QStringLiteral("VIEJO"));
    EXPECT_TRUE(now.value(0, 0).toString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(now.value(0, 1).toString(), QString());
    EXPECT_EQ(now.value(0, 2).toInt(), 0);
    EXPECT_FALSE(passwords::needsRehash(now.value(0, 0).toString()));

    EXPECT_TRUE(SignIn::check(conn(), QStringLiteral("VIEJO"), pw).accepted());
    EXPECT_FALSE(SignIn::check(conn(), QStringLiteral("VIEJO"), QStringLiteral("otra")).accepted());
    EXPECT_EQ(storedHash(QStringLiteral("VIEJO")).value(0, 0).toString(), now.value(0, 0).toString())
        << "an up-to-date hash is left as it is";
}

// Every attempt leaves an audit line: the user's code, the workstation, the server's time
// and the outcome. A code no user has is logged as an unknown user's without its text:
// the first ten characters of the box were kept, so a password typed there by mistake was
// stored. No line and no other row holds a password or an unknown code typed.
TEST_P(SignInTest, EveryAttemptIsAudited) {
    addUser(QStringLiteral("Doble"), QStringLiteral("Mayúsculas"), QStringLiteral("A"), kAdminPassword);
    addUser(QStringLiteral("DOBLE"), QStringLiteral("Minúsculas"), QStringLiteral("A"), kAdminPassword);
    const QDateTime before = conn().serverNow().addSecs(-1);
    struct Case { const char* user; QString password; const char* code; const QString& action; };
    const Case cases[] = {
        {"nadie", kAdminPassword, "", SignIn::kAuditRefused},
        {"Clave-En-Usuario-5", QString(), "", SignIn::kAuditRefused},
        {"ADMIN", QStringLiteral("Clave-Errada-7"), "ADMIN", SignIn::kAuditRefused},
        {"INACTIVO", kInactivePassword, "INACTIVO", SignIn::kAuditRefused},
        {"doble", kAdminPassword, "", SignIn::kAuditRefused},   // two codes differ only in case
        {" admin ", kAdminPassword, "ADMIN", SignIn::kAuditAccepted},
    };
    for (const Case& c : cases) SignIn::check(conn(), QString::fromUtf8(c.user), c.password);
    Cursor lines;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccodusuari, cdetallesi, dfechaapli, caccioneje, cformasist, cvaloranter"
                                           " FROM gebitacora ORDER BY nidbitaco"),
                            {}, &lines));
    ASSERT_EQ(lines.rowCount(), int(std::size(cases)));
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Case& c = cases[r];
        EXPECT_EQ(lines.value(r, 0).toString(), c.code) << r;
        EXPECT_EQ(lines.value(r, 3).toString(), c.action) << r;
        const QString outcome = c.action == SignIn::kAuditAccepted ? QStringLiteral("Ingreso al sistema aceptado. Estación: ")
                                : *c.code ? QStringLiteral("Ingreso al sistema rechazado. Estación: ")
                                          : QStringLiteral("Ingreso al sistema rechazado, usuario desconocido. Estación: ");
        EXPECT_EQ(lines.value(r, 1).toString(), outcome + SignIn::workstation()) << r;
        EXPECT_EQ(lines.value(r, 4).toString(), "ingreso");
        EXPECT_GE(lines.value(r, 2).toDateTime(), before);
        EXPECT_LE(lines.value(r, 2).toDateTime(), conn().serverNow().addSecs(1));
    }
    const QString all = testdb::snapshot(conn());
    for (const QString& typed : {kAdminPassword, QStringLiteral("Clave-Errada-7"), kInactivePassword,
                                 QStringLiteral("Clave-En-"), QStringLiteral("CLAVE-EN-")})
        EXPECT_FALSE(all.contains(typed, Qt::CaseInsensitive)) << typed.toStdString();
}

// At the upgrade each bare PBKDF2 hash is wrapped in Argon2id (its salt and count stay
// beside it) and no longer holds the PBKDF2 value in the clear; the password signs in
// through the wrap and the row becomes a plain Argon2id hash; a wrong one is refused and
// changes nothing. Rows already Argon2id are left alone, and a second wrap finds nothing.
TEST_P(SignInTest, OldHashesAreWrappedThenReplaced) {
    const QString pw = QStringLiteral("Clave-Antigua-3");
    addLegacyUser(QStringLiteral("VIEJO"), pw);
    const QString bare = storedHash(QStringLiteral("VIEJO")).value(0, 0).toString();
    const QString admin = storedHash(QStringLiteral("ADMIN")).value(0, 0).toString();
    QString error;
    ASSERT_TRUE(passwords::wrapOlderHashes(conn(), &error)) << error.toStdString();
    const Cursor wrapped = storedHash(QStringLiteral("VIEJO"));
    EXPECT_TRUE(wrapped.value(0, 0).toString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(testdb::snapshot(conn()).contains(bare)) << "the PBKDF2 value is gone";
    EXPECT_EQ(wrapped.value(0, 2).toInt(), 1000);
    EXPECT_EQ(storedHash(QStringLiteral("ADMIN")).value(0, 0).toString(), admin);
    const QString afterFirst = testdb::snapshot(conn());
    ASSERT_TRUE(passwords::wrapOlderHashes(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), afterFirst);

    EXPECT_FALSE(SignIn::check(conn(), QStringLiteral("VIEJO"), QStringLiteral("otra")).accepted());
    EXPECT_EQ(storedHash(QStringLiteral("VIEJO")).value(0, 0).toString(), wrapped.value(0, 0).toString());
    ASSERT_TRUE(SignIn::check(conn(), QStringLiteral("viejo"), pw).accepted());
    const Cursor now = storedHash(QStringLiteral("VIEJO"));
    EXPECT_NE(now.value(0, 0).toString(), wrapped.value(0, 0).toString());
    EXPECT_EQ(now.value(0, 1).toString(), QString());
    EXPECT_EQ(now.value(0, 2).toInt(), 0);
    EXPECT_FALSE(passwords::needsRehash(now.value(0, 0).toString()));
    EXPECT_TRUE(SignIn::check(conn(), QStringLiteral("VIEJO"), pw).accepted());
}

VELNOR_DB_TEST_SUITE(SignInTest);

// Every refused attempt costs the same whatever the row holds: an unknown user, a wrong
// password for an Argon2id hash and one for a hash of the earlier scheme (wrapped at the
// upgrade). The older hash used to cost its PBKDF2 rounds on top (264 ms against 126 ms),
// which told who had not signed in since the upgrade; the decoy of an unknown user used to
// be hashed on first use. Measured at the production cost, with the earlier scheme's
// count, each attempt the first of its own fresh process.
TEST(SignInTiming, EveryRefusalCostsTheSame) {
    auto db = testdb::make(testdb::Engine::Sqlite);
    ASSERT_TRUE(db->conn);
    const QByteArray cost = qgetenv("VELNOR_PASSWORD_COST");
    qunsetenv("VELNOR_PASSWORD_COST");
    const QString hash = passwords::hash(kAdminPassword);
    addUserRow(*db->conn, QStringLiteral("ADMIN"), QStringLiteral("Administrador"), QStringLiteral("A"), hash, QString(), 0);
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    addUserRow(*db->conn, QStringLiteral("VIEJO"), QStringLiteral("Viejo"), QStringLiteral("A"),
               QString::fromLatin1(passwords::pbkdf2Sha256(kAdminPassword.toUtf8(), salt, 120000).toHex()),
               QString::fromLatin1(salt.toHex()), 120000);
    QString error;
    const bool wrapped = passwords::wrapOlderHashes(*db->conn, &error);
    qputenv("VELNOR_PASSWORD_COST", cost);
    ASSERT_TRUE(wrapped) << error.toStdString();
    ASSERT_TRUE(passwords::needsRehash(hash)) << "hashed at the production cost, not the tests' own";
    db->conn.reset();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VELNOR_PASSWORD_COST"));
    auto attempt = [&](const QString& user) -> double {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELNOR_SIGNIN_PROBE), {db->spec, user, QStringLiteral("Clave-Errada-7")});
        EXPECT_TRUE(p.waitForFinished(60000));
        const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).split(u' ');
        EXPECT_EQ(out.size(), 2) << p.readAllStandardError().toStdString();
        EXPECT_EQ(out.value(1).trimmed(), QString::number(int(SignIn::Outcome::Kind::Refused)));
        return out.value(0).toDouble();
    };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The suite runs tests side by side, so a trial can fall on a busy moment: up to three
    // trials of five interleaved rounds, each kind's median compared. A real difference in
    // cost shows in every trial.
    const QString kinds[] = {QStringLiteral("NADIE"), QStringLiteral("ADMIN"), QStringLiteral("VIEJO")};
    double medians[3] = {0, 0, 0}, spread = 0;
    for (int trial = 0; trial < 3; ++trial) {
        std::vector<double> times[3];
        for (int round = 0; round < 5; ++round)
            for (int k = 0; k < 3; ++k) times[(k + round) % 3].push_back(attempt(kinds[(k + round) % 3]));
        for (int k = 0; k < 3; ++k) medians[k] = median(times[k]);
        ASSERT_GT(*std::min_element(medians, medians + 3), 0);
        spread = *std::max_element(medians, medians + 3) / *std::min_element(medians, medians + 3);
        if (spread <= 1.25) break;
    }
    RecordProperty("unknown_ms", int(medians[0] / 1e6));
    RecordProperty("wrong_password_ms", int(medians[1] / 1e6));
    RecordProperty("wrong_password_old_hash_ms", int(medians[2] / 1e6));
    EXPECT_LE(spread, 1.25) << "unknown " << medians[0] / 1e6 << " ms, Argon2id " << medians[1] / 1e6 << " ms, older hash "
                            << medians[2] / 1e6 << " ms";
}

}  // namespace
