// The first run of a new database and the seeding of menu options at every start.
#include "support/ScriptedDialogs.h"
#include "ScriptedPrompt.h"
#include "support/TestDb.h"
#include "app/FirstRun.h"
#include "app/MenuSeeder.h"
#include "clases/ScreenRegistry.h"
#include "formas/accounting/AccountingScreens.h"
#include "services/Passwords.h"

namespace {


ScreenInfo screen(const QString& name, const QString& code, const QString& parent, const QString& caption) {
    return ScreenInfo{name, code, parent, caption, nullptr};
}

void fillRegistry(ScreenRegistry& r) {
    registerAccountingScreens(r);
    r.add(screen(QStringLiteral("cofptipasi"), QStringLiteral("0101001"), QStringLiteral("0101000"),
                 QStringLiteral("Tipos de Asiento")));
}

class FirstRunTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        fillRegistry(registry);
    }
    int count(const QString& sql, const Params& p = {}) { return int(conn().scalar(sql, p).toInt()); }

    ScreenRegistry registry;
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ScriptedPrompt prompt;
};

// A new database asks for the administrator's password until the two entries are
// acceptable, and keeps only a salted hash of it.
TEST_P(FirstRunTest, CreatesTheAdministratorWithAHashAndEveryOption) {
    QString error;
    ASSERT_TRUE(FirstRun::needed(conn(), &error)) << error.toStdString();
    const QString password = QStringLiteral("Clave-del-Admin-9");
    prompt.addNewPassword(QStringLiteral("corta1"), QStringLiteral("corta1"));
    prompt.addNewPassword(QStringLiteral("abcdefgh1"), QStringLiteral("abcdefgh2"));
    prompt.addNewPassword(password, password);

    ASSERT_TRUE(FirstRun::run(conn(), registry, prompt));

    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("La contraseña debe tener al menos 8 caracteres."),
                                            QStringLiteral("Las dos contraseñas no coinciden.")}));
    EXPECT_FALSE(FirstRun::needed(conn(), &error));
    Cursor admin;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM geadminusu"), {}, &admin));
    ASSERT_EQ(admin.rowCount(), 1);
    EXPECT_EQ(admin.value("ccodigousu").toString(), "ADMIN");
    EXPECT_EQ(admin.value("cnomusuari").toString(), "Administrador");
    EXPECT_EQ(admin.value("cstatususu").toString(), "A");
    EXPECT_TRUE(admin.value("cclavehash").toString().startsWith("$argon2id$"));
    EXPECT_EQ(admin.value("cclavesalt").toString(), "");
    EXPECT_EQ(admin.value("nclaveiter").toInt(), 0);
    EXPECT_TRUE(passwords::verify(password, admin.value("cclavehash").toString()));

    // No column of any table holds any of the typed passwords.
    const QString all = testdb::snapshot(conn());
    for (const char* typed : {"Clave-del-Admin-9", "corta1", "abcdefgh1", "abcdefgh2"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(typed), Qt::CaseInsensitive)) << typed;

    const int options = int(registry.all().size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM geopciones")), options);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM geopcusuar WHERE ccodigousu = 'ADMIN'")), options);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gederechos WHERE ccodigousu = 'ADMIN'")), options * 6);
    for (const ScreenInfo& info : registry.all())
        for (int level = 1; level <= 6; ++level)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gederechos WHERE ccodigousu = 'ADMIN'"
                                           " AND ccodopcion = ? AND nnivelder = ?"),
                            {info.optionCode, level}),
                      1)
                << info.optionCode.toStdString() << " level " << level;
}

// Giving up at the password box leaves the new database as it was.
TEST_P(FirstRunTest, GivingUpWritesNothing) {
    const QString before = testdb::snapshot(conn());
    prompt.addNewPassword(QStringLiteral("corta"), QStringLiteral("corta"));
    EXPECT_FALSE(FirstRun::run(conn(), registry, prompt));
    EXPECT_EQ(prompt.newPasswordAsked(), 2);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A workstation that finished its own first run first wins; the second one creates
// nothing and says so.
TEST_P(FirstRunTest, AnExistingUserStopsTheCreation) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('JPEREZ', 'Juan')")));
    const QString before = testdb::snapshot(conn());
    QString error;
    EXPECT_FALSE(FirstRun::createAdministrator(conn(), registry, QStringLiteral("Clave-Segura-1"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A new version brings new screens: their options are added at the next start and the
// administrator receives them with every right; what an administrator took away from
// the existing options stays taken away.
TEST_P(FirstRunTest, SeedingAddsNewOptionsAndGrantsThemToTheAdministrator) {
    QString error;
    ASSERT_TRUE(FirstRun::createAdministrator(conn(), registry, QStringLiteral("Clave-Segura-1"), &error))
        << error.toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gederechos WHERE ccodigousu = 'ADMIN' AND ccodopcion = '0101001'"
                                           " AND nnivelder = 2")));

    ScreenRegistry next;
    fillRegistry(next);
    // An option no area registers, so the test does not depend on the real menu.
    next.add(screen(QStringLiteral("cofpprueba"), QStringLiteral("0101999"), QStringLiteral("0101000"),
                    QStringLiteral("Pantalla nueva")));
    QStringList added;
    ASSERT_TRUE(MenuSeeder::seed(conn(), next, &error, &added)) << error.toStdString();
    EXPECT_EQ(added, QStringList{QStringLiteral("0101999")});

    Cursor option;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM geopciones WHERE ccodopcion = '0101999'"), {}, &option));
    ASSERT_EQ(option.rowCount(), 1);
    EXPECT_EQ(option.value("ccodpadre").toString(), "0101000");
    EXPECT_EQ(option.value("cformasist").toString(), "cofpprueba");
    EXPECT_EQ(option.value("cdetallesi").toString(), "Pantalla nueva");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM geopcusuar WHERE ccodigousu = 'ADMIN' AND ccodopcion = '0101999'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gederechos WHERE ccodigousu = 'ADMIN' AND ccodopcion = '0101999'")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gederechos WHERE ccodigousu = 'ADMIN' AND ccodopcion = '0101001'")), 5);

    // The next start finds nothing to do.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(MenuSeeder::seed(conn(), next, &error, &added));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Before the first run there is nobody to grant options to: they are only added.
TEST_P(FirstRunTest, SeedingWithoutAdministratorOnlyAddsOptions) {
    QString error;
    ASSERT_TRUE(MenuSeeder::seed(conn(), registry, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM geopciones")), int(registry.all().size()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM geopcusuar")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gederechos")), 0);
}

// An option code that is not seven digits is a mistake of the registration: the
// seeding refuses the whole set rather than store a code no screen can be found by.
TEST_P(FirstRunTest, AMalformedOptionCodeRefusesTheSeeding) {
    const QString before = testdb::snapshot(conn());
    for (const QString& bad : {QStringLiteral("123"), QStringLiteral("01010O1"), QStringLiteral("01010011")}) {
        ScreenRegistry r;
        fillRegistry(r);
        r.add(screen(QStringLiteral("cofpmalo"), bad, QString(), QStringLiteral("Mala")));
        QString error;
        EXPECT_FALSE(MenuSeeder::seed(conn(), r, &error)) << bad.toStdString();
        EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(FirstRunTest);

// The accounting area's menus: "Contabilidad" at the top with "Configuración" under it.
TEST(AccountingMenus, ContabilidadHoldsConfiguracion) {
    ScreenRegistry r;
    registerAccountingScreens(r);
    const ScreenInfo* top = r.findOption(QString::fromLatin1(accounting::kMenuContabilidad));
    const ScreenInfo* config = r.findOption(QString::fromLatin1(accounting::kMenuConfiguracion));
    ASSERT_TRUE(top && config);
    EXPECT_EQ(top->caption, "Contabilidad");
    EXPECT_TRUE(top->parentCode.isEmpty());
    EXPECT_EQ(config->caption, "Configuración");
    EXPECT_EQ(config->parentCode, top->optionCode);
    for (const ScreenInfo& i : r.all()) EXPECT_EQ(i.optionCode.size(), 7) << i.optionCode.toStdString();
}

}  // namespace
