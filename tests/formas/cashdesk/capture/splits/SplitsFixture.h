#pragma once
// The splits' reads on both engines: member "100", scripted message boxes, a private error
// log and a forwarding connection that fails the statements a test names.
#include "ForwardingConnection.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "services/ErrorLog.h"

#include <QDate>
#include <QTemporaryDir>

class SplitsFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("ANA"));
        failing = std::make_unique<ForwardingConnection>(conn());
        errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
        installed = std::make_unique<DialogsInstaller>(dialogs);
    }
    void TearDown() override {
        installed.reset();
        errorlog::setPath({});
        failing.reset();
        DbTest::TearDown();
    }

    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << sql << ": " << conn().lastError().toStdString();
    }
    // The connection that fails the statements matching `pattern`.
    Connection& failingOn(const char* pattern) {
        failing->failing = QRegularExpression(QString::fromLatin1(pattern));
        return *failing;
    }

    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<DialogsInstaller> installed;
    std::unique_ptr<ForwardingConnection> failing;
};
