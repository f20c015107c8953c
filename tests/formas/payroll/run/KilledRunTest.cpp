// A run killed at any point (SIGKILL of a child process that runs it on its own
// connection) leaves the employer either complete (interest, items, header and next date)
// or exactly as it was: the employer's writes, its items and summary among them, are one
// transaction.
#include "KilledChild.h"
#include "RunFixture.h"

#include "formas/payroll/run/PayrollItems.h"

#include "services/GlobalState.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

using namespace payroll::run;

// Checks, by killing a child process at varying moments, that a payroll run is seen by another
// connection either finished or not begun. SetUp builds an employer with 300 members and the
// set-up rows the run reads, then the test takes a snapshot of the database. In each round
// runKilledAfter starts the run in the child, and the parent then reads the tables through its own
// connection. The header's presence selects which set of figures must hold. The round then undoes
// what it found, because the next one compares with the same snapshot.
class KilledRunTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the statements below would still run.
        if (IsSkipped()) return;
        signIn("ANA");
        grantRights("ANA", QStringLiteral("1002001"), {6});
        globalsForUpdate().vpbdfechahoy = QDate(2010, 2, 3);
        QString why;
        ASSERT_TRUE(payrollbuild::generate(conn(), 300, 1, 1, &why)) << why.toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi)"
                                               " VALUES ('0000000001', '01', 'C001', 'M001')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, cCodPresup) VALUES"
                                               " ('0000000001', '0001', 'P1')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccodigolin, cCodPresup) VALUES"
                                               " ('0000000001', '0000000015', 'C1')")));
        // The product generates its items from the instances' start.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S',"
                                               " cdeducplan = 'S', cobligaded = 'S'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET dfechainic = '2009-01-01'")));
    }
    // Runs the employer in a child on its own connection and kills it after `delayMs`.
    void runKilledAfter(int delayMs) {
        // The leading :: reaches the helper from KilledChild.h, since this member hides its name.
        // The lambda's return value tells the child's endings apart: 2 for no connection, 3 for an
        // employer whose outcome is not Run, 0 for a finished run.
        ASSERT_TRUE(::runKilledAfter(delayMs, [this] {
            auto own = scratch().openAnother();
            if (!own) return 2;
            // The global connection is pointed at the child's own, so that code going through the
            // global works on the same connection as the run itself.
            globalsForUpdate().vpbn_conexionqx = own.get();
            ScriptedDialogs d;
            Dialogs::install(&d);
            d.answer(Dialogs::Yes);
            d.answer(Dialogs::Yes);
            runtest::Questions q;
            PayrollItems steps;
            PayrollRun run(*own, q, &steps);
            PayrollRunInputs in;
            in.payrollType = QStringLiteral("01");
            in.periodDays = 30;
            in.calendarSwitch = QStringLiteral("N");
            in.employers = {{QStringLiteral("0000000001"), QStringLiteral("Ministerio")}};
            in.today = QDate(2010, 2, 3);
            in.user = QStringLiteral("ANA");
            QString why;
            RunSwitches::probe(*own, {}, &in.switches, &why);
            const auto r = run.run(in);
            return r.employers.at(0).outcome == EmployerResult::Outcome::Run ? 0 : 3;
        }));
    }
    QString scalar(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toString(); }
};

TEST_P(KilledRunTest, LeavesTheEmployerCompleteOrAbsent) {
    // Taken once, before the first kill, and compared at the end of each round, so a leftover from
    // one round shows up there and not as a puzzling count later.
    const QString before = testdb::snapshot(conn());
    int complete = 0, absent = 0;
    for (int delay : {0, 5, 20, 60, 150, int(QRandomGenerator::global()->bounded(400))}) {
        runKilledAfter(delay);
        const QString header = scalar("SELECT count(*) FROM PLPlaniApl");
        const QString items = scalar("SELECT count(*) FROM plenvitran");
        const QString calculated = scalar("SELECT count(*) FROM crprestamo WHERE nintereact > 0");
        const QDate stored = conn().scalar(QStringLiteral("SELECT dFecCorte1 FROM asinttrab")).toDate();
        // The header decides the branch and the other tables must agree with it. A header with
        // fewer than 600 items, or items without a header, fails the round.
        if (header == QLatin1String("1")) {
            ++complete;
            // 600 is one item for each of the 300 loans plus one for each of the 300 deductions;
            // the two counts of 300 below check those halves.
            EXPECT_EQ(items, QStringLiteral("600")) << delay;
            EXPECT_EQ(calculated, QStringLiteral("300")) << delay;
            EXPECT_EQ(scalar("SELECT count(*) FROM plenviados"), QStringLiteral("600")) << delay;
            EXPECT_EQ(stored, QDate(2010, 2, 28)) << delay;
            EXPECT_EQ(scalar("SELECT count(*) FROM dededucaso WHERE nmtotransi = 2500"), QStringLiteral("300")) << delay;
            // Back to the start for the next round.
            conn().rollback();
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plenvitran")));
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plcargospc")));
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plenviados")));
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM PLPlaniApl")));
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora")));
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET nmtotransi = 0, dfecultenv = NULL")));
            ASSERT_TRUE(conn().exec(QStringLiteral(
                "UPDATE crprestamo SET dfecalcint = NULL, nintereact = 0, namortiact = 0, namortitra = 0, ninteretra = 0,"
                " ninterevol = 0")));
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ?"),
                                    {QDateTime(QDate(2010, 1, 31), QTime(0, 0))}));
        } else {
            ++absent;
            EXPECT_EQ(items, QStringLiteral("0")) << delay;
            EXPECT_EQ(calculated, QStringLiteral("0")) << delay;
            EXPECT_EQ(stored, QDate(2010, 1, 31)) << delay;
            // Log rows are cleared in this branch too, so that any left by a killed run do not
            // upset the comparison with the snapshot.
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora")));
        }
        EXPECT_EQ(testdb::snapshot(conn()), before) << delay;
    }
    // No split between the two counts is demanded, because the machine's speed decides how far a
    // run gets within a delay.
    EXPECT_GT(complete + absent, 0);
}

VELNOR_DB_TEST_SUITE(KilledRunTest);

}  // namespace
