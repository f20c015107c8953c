// A workstation killed while it applies receipts: cashapply_probe applies generated
// receipts in a loop and is killed with SIGKILL, at a seeded random moment or while it
// waits inside a receipt's transaction. After every kill the database is reopened and the
// cash invariants hold whole, the receipt in flight is there whole or not at all, and the
// probe resumed with the same capture applies it once or is refused by its key.
#include "CashApplyData.h"
#include "CashInvariants.h"
#include "ProbeProcess.h"
#include "TestDb.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

// Enough members that no receipt of the rounds pays a loan a second time.
// Receipt k pays member (k mod kMembers) + 1's loans with lines computed at the same stamp;
// a second receipt of one member would be refused as computed before his loan changed. The
// members are many more than the receipts four rounds apply on a fast, idle machine.
constexpr int kMembers = 1000;

class CrashProbe : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cashapplydata::Options o;
        o.members = kMembers;
        QString error;
        ASSERT_TRUE(cashapplydata::seed(conn(), o, &error)) << error.toStdString();
    }

    // The probe from receipt `first` on.
    struct Probe : ProbeProcess {
        // The serial of the last capture it began.
        int inFlight() const {
            const QString serial = lastAfter(QStringLiteral("begin "));
            return serial.isEmpty() ? -1 : serial.toInt();
        }
    };
    std::unique_ptr<Probe> start(int first, int count, bool pauseInside) {
        auto probe = std::make_unique<Probe>();
        QStringList args{scratch().spec, QString::number(kMembers), QString::number(first), QString::number(count)};
        if (pauseInside) args << QStringLiteral("--pause-inside");
        probe->p.start(QStringLiteral(VELNOR_CASHAPPLY_PROBE), args);
        EXPECT_TRUE(probe->p.waitForStarted(10000));
        return probe;
    }
    void kill(Probe& probe) { probe.kill(); }
    qint64 receiptsWithKey(int serial) {
        return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE capplykey = ?"),
                             {QStringLiteral("probe-%1").arg(serial)})
            .toInt();
    }
    // Every receipt whole: its five lines, its form of payment, its entry, its two product
    // movements and its two loan transactions.
    QStringList partialReceipts() {
        Cursor r;
        EXPECT_TRUE(conn().exec(
            QStringLiteral("SELECT r.cnumrecibo FROM caenctrans r WHERE (SELECT COUNT(*) FROM catransacc l"
                           " WHERE l.cnumrecibo = r.cnumrecibo AND l.ccodigocaj = r.ccodigocaj) <> 5"
                           " OR (SELECT COUNT(*) FROM capagotran p WHERE p.cnumrecibo = r.cnumrecibo"
                           " AND p.ccodigocaj = r.ccodigocaj) <> 1"
                           " OR (SELECT COUNT(*) FROM dehistosoc h WHERE h.cnumrecibo = r.cnumrecibo) <> 2"
                           " OR (SELECT COUNT(*) FROM crregitran t WHERE t.cnumrecibo = r.cnumrecibo) <> 2"
                           " OR NOT EXISTS (SELECT 1 FROM codesgnoapli d WHERE d.ctipasient = r.ctipasient"
                           " AND d.cnumasient = r.cnumasient)"),
            {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
        return out;
    }
    // No movement, loan transaction, backed-up instalment or entry without its receipt.
    qint64 orphans() {
        return conn().scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM dehistosoc h WHERE NOT EXISTS (SELECT 1 FROM caenctrans r"
                                            " WHERE r.cnumrecibo = h.cnumrecibo)) + (SELECT COUNT(*) FROM crregitran t"
                                            " WHERE NOT EXISTS (SELECT 1 FROM caenctrans r WHERE r.cnumrecibo = t.cnumrecibo))"
                                            " + (SELECT COUNT(*) FROM casaldopla b WHERE NOT EXISTS (SELECT 1 FROM caenctrans r"
                                            " WHERE r.cnumrecibo = b.cllavereci)) + (SELECT COUNT(*) FROM coasientos a"
                                            " WHERE NOT EXISTS (SELECT 1 FROM caenctrans r WHERE r.ctipasient = a.ctipasient"
                                            " AND r.cnumasient = a.cnumasient))"))
            .toInt();
    }
    void expectWhole(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_EQ(partialReceipts().join(u',').toStdString(), "");
        EXPECT_EQ(orphans(), 0);
    }
};

TEST_P(CrashProbe, KilledWhileApplyingLeavesEveryReceiptWholeAndResumesOnce) {
    const quint32 seed = qEnvironmentVariableIsSet("VELNOR_CRASH_SEED") ? quint32(qEnvironmentVariableIntValue("VELNOR_CRASH_SEED"))
                                                                       : QRandomGenerator::global()->generate();
    std::printf("crash probe seed %u (VELNOR_CRASH_SEED repeats it)\n", seed);
    RecordProperty("seed", int(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);

    int next = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds kill inside a receipt's transaction; even ones at a random moment.
        const bool inside = round % 2 == 1;
        auto probe = start(next, 100000, inside);
        ASSERT_FALSE(probe->waitFor(QStringLiteral("begin ")).isEmpty()) << probe->p.readAllStandardError().toStdString();
        if (inside) {
            const int nth = int(random.bounded(1, 4));
            for (int i = 0; i < nth; ++i) ASSERT_FALSE(probe->waitFor(QStringLiteral("inside ")).isEmpty());
        } else {
            QThread::msleep(random.bounded(5, 150));
        }
        kill(*probe);
        const int flying = probe->inFlight();
        ASSERT_GE(flying, next) << probe->lines.join(u'\n').toStdString();
        for (const QString& line : probe->lines) EXPECT_FALSE(line.startsWith(QLatin1String("failed"))) << line.toStdString();

        expectWhole("after the kill");
        const qint64 before = receiptsWithKey(flying);
        if (inside) EXPECT_EQ(before, 0) << "a receipt killed inside its transaction left rows";
        EXPECT_LE(before, 1);

        // Resumed with the capture in flight: applied now, or refused as applied.
        auto resumed = start(flying, 2, false);
        ASSERT_TRUE(resumed->p.waitForFinished(30000));
        resumed->read();
        ASSERT_EQ(resumed->lines.size(), 4) << resumed->lines.join(u'\n').toStdString()
                                            << resumed->p.readAllStandardError().toStdString();
        EXPECT_TRUE(resumed->lines[1].startsWith(before == 1 ? QStringLiteral("refused %1").arg(flying)
                                                             : QStringLiteral("applied %1 ").arg(flying)))
            << resumed->lines[1].toStdString();
        EXPECT_TRUE(resumed->lines[3].startsWith(QStringLiteral("applied %1 ").arg(flying + 1))) << resumed->lines[3].toStdString();
        EXPECT_EQ(receiptsWithKey(flying), 1);
        EXPECT_EQ(receiptsWithKey(flying + 1), 1);
        expectWhole("after the probe resumed");
        next = flying + 2;
        ASSERT_LT(next, kMembers) << "the probe went round the members: a second receipt of one loan would be refused";
    }
    // Every capture begun was applied exactly once.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM caenctrans")).toInt(),
              conn().scalar(QStringLiteral("SELECT COUNT(DISTINCT capplykey) FROM caenctrans")).toInt());
}

VELNOR_DB_TEST_SUITE(CrashProbe);

}  // namespace
