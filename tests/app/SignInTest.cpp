// Sign-in against geadminusu.
#include "support/ScriptedDialogs.h"
#include "ScriptedPrompt.h"
#include "support/TestDb.h"
#include "app/SignIn.h"
#include "services/Passwords.h"

namespace {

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
        const passwords::Hashed h = passwords::hashPassword(password, 1000);
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cclavehash,"
                                               " cclavesalt, nclaveiter) VALUES (?, ?, ?, ?, ?, ?)"),
                                {code, name, status, h.hash, h.salt, h.iterations}))
            << conn().lastError().toStdString();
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

VELNOR_DB_TEST_SUITE(SignInTest);

}  // namespace
