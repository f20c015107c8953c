// A day of firm liquidations killed at any moment (SIGKILL of a child process that
// liquidates the resigned members one after another on its own connection, some kills
// landing inside a run's transaction) leaves each member either liquidated whole ("L",
// one "LF" record, his product paid out with its movement) or still resigned with nothing
// of the run; the invariants hold after every kill, and the day resumed liquidates every
// member exactly once.
#include "FirmRunFixture.h"

#include "LiquidationInvariants.h"

#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "services/GlobalState.h"

#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace members::liquidation;

namespace {

constexpr int kMembers = 20;

QString memberId(int i) { return QString::number(100 + i); }

LiquidationQuestions yesToAll() {
    LiquidationQuestions q;
    q.confirm = [](const QString&, const QString&) { return true; };
    q.confirmDefaultNo = q.confirm;
    q.refuse = [](const QString&, const QString&, Dialogs::Icon) {};
    q.notice = [](const QString&) {};
    return q;
}

// The member loaded, his products ticked, projected and run in firm to the ledger account.
bool liquidate(Connection& c, const QString& id, const QDate& today) {
    LiquidationContext ctx;
    if (!c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios)) return false;
    ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    ctx.values.vpbc_cidasociad = id;
    const Installation in = Installation::fixed(QString());
    LiquidationMemberLoad loader(c, ctx, yesToAll(), in, today, QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    if (!loader.validate(id).loaded) return false;
    for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
        ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = p.ccoddeducc == u"0001" ? 1 : 0; });
    ctx.values.vpbn_genera = 4;
    ctx.values.vpbn_proyeccion = 1;
    FirmRunInputs firm;
    firm.posting.user = QStringLiteral("ANA");
    firm.posting.cmbcuenta = QStringLiteral("100-2");
    firm.posting.txtccuenconta = QStringLiteral("2200");
    firm.chkctaconta = true;
    firm.time = QStringLiteral("10:00:00");
    if (!LiquidationPosting(c, ctx, yesToAll(), in, today, firm.posting).post()) return false;
    FirmLiquidationRun run(c, ctx, yesToAll(), in, today, firm);
    run.voucher = [](const VoucherInputs&) {};
    run.entryExchangeRate = [](const QString&, const QString&) { return Decimal(1); };
    return run.run().committed;
}

}  // namespace

class KilledFirmRunTest : public FirmRunTest {
protected:
    void SetUp() override {
        FirmRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i = 1; i < kMembers; ++i) resigned(qPrintable(memberId(i)));
    }
    QStringList stillResigned() {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE cestasocio = 'R' ORDER BY cidasociad"), {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString().trimmed();
        return out;
    }
    void runKilledAfter(int delayMs) {
        const QStringList pending = stillResigned();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto own = scratch().openAnother();
            if (!own) _exit(2);
            globalsForUpdate().vpbn_conexionqx = own.get();
            for (const QString& id : pending)
                if (!liquidate(*own, id, today)) _exit(3);
            _exit(0);
        }
        QThread::msleep(ulong(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The server ends the dead session's transaction once it sees the socket close.
        if (isPg()) QThread::msleep(300);
    }
    // Each member whole or untouched.
    void expectWholeOrUntouched() {
        for (int i = 0; i < kMembers; ++i) {
            const QString id = memberId(i);
            SCOPED_TRACE(id.toStdString());
            const QString status =
                conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = ?"), {id}).toString().trimmed();
            const int records = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ascopaliqu WHERE cidasociad = ?"), {id}).toInt();
            const int movements = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dehistosoc WHERE cidasociad = ?"), {id}).toInt();
            const Decimal balance = conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND"
                                                                 " ccoddeducc = '0001'"),
                                                  {id})
                                        .toDecimal();
            if (status == u"L") {
                EXPECT_EQ(records, 1);
                EXPECT_EQ(movements, 1);
                EXPECT_EQ(balance, Decimal());
            } else {
                EXPECT_EQ(status, QStringLiteral("R"));
                EXPECT_EQ(records, 0);
                EXPECT_EQ(movements, 0);
                EXPECT_EQ(balance, Decimal(100));
            }
        }
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
};

TEST_P(KilledFirmRunTest, EachMemberWholeOrUntouchedAndTheDayResumedOnce) {
    for (int delay : {0, 15, 20, 25, 30, 40, 60, 90, 140, 200, int(QRandomGenerator::global()->bounded(300)), 400}) {
        SCOPED_TRACE(delay);
        runKilledAfter(delay);
        expectWholeOrUntouched();
        if (stillResigned().isEmpty()) break;
    }
    for (const QString& id : stillResigned()) EXPECT_TRUE(liquidate(conn(), id, today)) << id.toStdString();
    EXPECT_TRUE(stillResigned().isEmpty());
    expectWholeOrUntouched();
    EXPECT_EQ(counter("SELECT COUNT(*) FROM ascopaliqu WHERE cstaliquid = 'LF'"), kMembers);
    EXPECT_EQ(counter("SELECT CAST(cconsliqui AS INTEGER) FROM asparamete"), 41 + kMembers);
}

VELNOR_DB_TEST_SUITE(KilledFirmRunTest);
