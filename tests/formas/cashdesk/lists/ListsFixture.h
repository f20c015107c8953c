/*
 * Puts the database, the globals, the error log and the message boxes into a known state before
 * each test and takes them back afterwards. Tests build a context with context(), pass it to the
 * code under test over conn() or over the failing connection, then read the boxes from dialogs and
 * the logged statements through errorLog(). The globals and the log path outlive a test, so
 * TearDown has to reset what SetUp wrote. A derived SetUp must run this one first, because its
 * rows need the open connection.
 */
#pragma once
// The member lists of the cashier window on both engines: cashier ANA at desk "001",
// member "100" of condition "A" and employer E1, the working date 20/03/2024, the
// product parameters without the user-products switch, and a forwarding connection that
// fails the statements a test names (its failures go to a private error log).
#include "ForwardingConnection.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/cashdesk/lists/MemberLists.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

class ListsFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("ANA"));
        failing = std::make_unique<ForwardingConnection>(conn());
        errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
        exec("INSERT INTO asinttrab (cinstasoc, cconsitran) VALUES ('E1', 'N')");
        exec("INSERT INTO asmaestras (cidasociad, ccondasoci, cinstuasoc, ctipoplani) VALUES ('100', 'A', 'E1', '01')");
        // Deleting first leaves exactly one parameter row, whatever the base set-up put there.
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (cvalidausu) VALUES ('N')");
        globalsForUpdate().vpbdfechahoy = today;
        globalsForUpdate().velnor.pcodigocliente.clear();
        installed = std::make_unique<DialogsInstaller>(dialogs);
    }
    // Undoes SetUp in reverse: the forwarding connection was built over conn(), so it goes before
    // the base class tears down.
    void TearDown() override {
        installed.reset();
        errorlog::setPath({});
        globalsForUpdate().velnor.pcodigocliente.clear();
        globalsForUpdate().vpbdfechahoy = QDate();
        failing.reset();
        DbTest::TearDown();
    }

    // A failed ASSERT returns from exec only; the calling test runs on with the failure recorded.
    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << sql << ": " << conn().lastError().toStdString();
    }

    cashdesk::lists::ListsContext context(cashdesk::lists::MovementKind kind = cashdesk::lists::MovementKind::Deposit,
                                          const char* client = "") const {
        cashdesk::lists::ListsContext k;
        k.memberId = QStringLiteral("100");
        k.cstatusaso = QStringLiteral("A");
        k.employer = QStringLiteral("E1");
        k.movement = kind;
        k.currency = QStringLiteral("001");
        k.codcajero = QStringLiteral("ANA");
        k.codcaja = QStringLiteral("001");
        k.user = QStringLiteral("ANA");
        k.workingDate = today;
        k.installation = Installation::fixed(QString::fromLatin1(client));
        return k;
    }
    // The lists over the connection that fails the statements matching `pattern`.
    cashdesk::lists::MemberLists failingLists(const char* pattern, const cashdesk::lists::ListsContext& k) {
        // The pattern stays in force on the shared connection until the next one replaces it.
        failing->failing = QRegularExpression(QString::fromLatin1(pattern));
        return cashdesk::lists::MemberLists(*failing, k);
    }
    QString errorLog() const {
        QFile f(folder.filePath(QStringLiteral("errores.log")));
        // A log that cannot be opened reads as empty text, so a contains() check on it fails.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
    static QDate d(const char* dmy) { return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yyyy")); }
    static Value at(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

    const QDate today = d("20/03/2024");
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<DialogsInstaller> installed;
    std::unique_ptr<ForwardingConnection> failing;
};
