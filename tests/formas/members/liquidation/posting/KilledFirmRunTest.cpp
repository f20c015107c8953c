// A day of firm liquidations killed at any moment: liquidation_probe liquidates the
// resigned members one after another on its own connection and is killed with SIGKILL,
// at a seeded random moment or while it waits inside a run's transaction (the member just
// made "L", nothing committed). After each kill every member is either liquidated whole
// ("L", one "LF" record, his product paid out with its movement) or still resigned with
// nothing of the run, the member in flight included, and the invariants hold; the day
// resumed liquidates every member exactly once.
#include "FirmRunFixture.h"

#include "LiquidationInvariants.h"
#include "ProbeProcess.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr int kMembers = 20;

QString memberId(int i) { return QString::number(100 + i); }

}  // namespace

class KilledFirmRunTest : public FirmRunTest {
protected:
    void SetUp() override {
        FirmRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i = 1; i < kMembers; ++i) resigned(qPrintable(memberId(i)));
    }
    std::unique_ptr<ProbeProcess> probe(bool pauseInside) {
        QStringList args{scratch().spec, today.toString(Qt::ISODate)};
        if (pauseInside) args << QStringLiteral("--pause-inside");
        auto p = ProbeProcess::start(QStringLiteral(VELNOR_LIQUIDATION_PROBE), args);
        EXPECT_TRUE(p) << "liquidation_probe did not start";
        return p;
    }
    QString status(const QString& id) {
        return conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = ?"), {id}).toString().trimmed();
    }
    // Each member whole or untouched.
    void expectWholeOrUntouched() {
        for (int i = 0; i < kMembers; ++i) {
            const QString id = memberId(i);
            SCOPED_TRACE(id.toStdString());
            const int records = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ascopaliqu WHERE cidasociad = ?"), {id}).toInt();
            const int movements = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dehistosoc WHERE cidasociad = ?"), {id}).toInt();
            const Decimal balance = conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND"
                                                                 " ccoddeducc = '0001'"),
                                                  {id})
                                        .toDecimal();
            if (status(id) == u"L") {
                EXPECT_EQ(records, 1);
                EXPECT_EQ(movements, 1);
                EXPECT_EQ(balance, Decimal());
            } else {
                EXPECT_EQ(status(id), QStringLiteral("R"));
                EXPECT_EQ(records, 0);
                EXPECT_EQ(movements, 0);
                EXPECT_EQ(balance, Decimal(100));
            }
        }
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
    int resignedLeft() { return int(counter("SELECT COUNT(*) FROM asmaestras WHERE cestasocio = 'R'")); }
};

TEST_P(KilledFirmRunTest, EachMemberWholeOrUntouchedAndTheDayResumedOnce) {
    const quint32 seed = qEnvironmentVariableIsSet("VELNOR_CRASH_SEED") ? quint32(qEnvironmentVariableIntValue("VELNOR_CRASH_SEED"))
                                                                       : QRandomGenerator::global()->generate();
    std::printf("liquidation probe seed %u (VELNOR_CRASH_SEED repeats it)\n", seed);
    RecordProperty("seed", int(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int round = 0; round < 6 && resignedLeft() > 1; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds kill inside a run's transaction; even ones at a random moment once
        // the probe has begun a member.
        const bool inside = round % 2 == 1;
        auto p = probe(inside);
        ASSERT_TRUE(p);
        ASSERT_FALSE(p->waitFor(QStringLiteral("begin ")).isEmpty()) << p->p.readAllStandardError().toStdString();
        if (inside) {
            const int nth = int(random.bounded(1, 3));
            for (int i = 0; i < nth; ++i) ASSERT_FALSE(p->waitFor(QStringLiteral("inside ")).isEmpty());
        } else {
            QThread::msleep(random.bounded(5, 120));
        }
        p->kill();
        // The server ends the dead session's transaction once it sees the socket close.
        if (isPg()) QThread::msleep(300);
        for (const QString& line : p->lines) EXPECT_FALSE(line.startsWith(QLatin1String("failed"))) << line.toStdString();
        const QString flying = p->lastAfter(QStringLiteral("begin "));
        ASSERT_FALSE(flying.isEmpty()) << p->lines.join(u'\n').toStdString();
        // Killed while it waited inside: the member in flight is still resigned, untouched.
        if (inside && p->lastAfter(QStringLiteral("inside ")) == flying && p->lastAfter(QStringLiteral("liquidated ")) != flying)
            EXPECT_EQ(status(flying), QStringLiteral("R")) << flying.toStdString();
        expectWholeOrUntouched();
    }
    // The day resumed to its end.
    auto rest = probe(false);
    ASSERT_TRUE(rest);
    ASSERT_TRUE(rest->p.waitForFinished(120000));
    rest->read();
    EXPECT_EQ(rest->lines.value(rest->lines.size() - 1), QStringLiteral("done")) << rest->lines.join(u'\n').toStdString();
    for (const QString& line : rest->lines) EXPECT_FALSE(line.startsWith(QLatin1String("failed"))) << line.toStdString();
    EXPECT_EQ(resignedLeft(), 0);
    expectWholeOrUntouched();
    EXPECT_EQ(counter("SELECT COUNT(*) FROM ascopaliqu WHERE cstaliquid = 'LF'"), kMembers);
    EXPECT_EQ(counter("SELECT COUNT(DISTINCT cconsectut) FROM ascopaliqu"), kMembers);
    EXPECT_EQ(counter("SELECT CAST(cconsliqui AS INTEGER) FROM asparamete"), 41 + kMembers);
}

VELNOR_DB_TEST_SUITE(KilledFirmRunTest);
