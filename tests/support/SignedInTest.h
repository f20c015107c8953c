#pragma once
// A screen test on both engines with user ANA signed in: the scripted dialogs installed,
// screens closed and the client code cleared after each test, and small readers and
// writers of rows and of the option's globals.
#include "ScriptedDialogs.h"
#include "ScreenTestHelpers.h"
#include "TestDb.h"

#include "MenuLaunch.h"
#include "services/GlobalState.h"

#include <QCoreApplication>

class SignedInTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('ANA', 'Ana Mora')");
        signIn("ANA");
    }
    void TearDown() override {
        closeAllScreens();
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }

    void exec(const QString& sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(sql, params)) << sql.toStdString() << ": " << conn().lastError().toStdString();
    }
    QString text(const QString& sql, const Params& params = {}) { return conn().scalar(sql, params).toString(); }
    qint64 number(const QString& sql, const Params& params = {}) { return conn().scalar(sql, params).toInt(); }

    // The option's globals, as the launcher sets them, and every right on it.
    void useOption(const QString& code, const QString& screen, const QString& caption) {
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = code + QStringLiteral("    ");
        g.vpbcnomfor = screen;
        g.vpbc_detaaplica = caption;
        grantRights(globals().vpbc_codusuario, code, {1, 2, 3, 4, 5, 6});
    }
    void setClient(const QString& code) { globalsForUpdate().velnor.pcodigocliente = code; }
};
