// The payroll run over several employers: each employer in one transaction, so a failing
// or cancelled employer leaves its tables as they were while the employers before it stay
// run; a second workstation is refused at once; a repeated cut-off is cleared first and
// gives one run's figures.
#include "ForwardingConnection.h"
#include "RunFixture.h"

#include "support/CuttingProxy.h"
#include "support/SessionEnd.h"

#include "db/RowClaim.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

namespace {

using namespace runtest;
using namespace payroll::run;
using Outcome = EmployerResult::Outcome;

class PayrollRunTest : public RunTest {};

TEST_P(PayrollRunTest, RunsEachEmployerAndMovesItsCutOff) {
    const auto r = run(kEmployers);
    ASSERT_TRUE(r.started) << dialogs.texts().join(u'\n').toStdString();
    for (const auto& e : r.employers) EXPECT_EQ(e.outcome, Outcome::Run) << e.message.toStdString();
    for (const QString& e : kEmployers) EXPECT_EQ(storedDate(e), QDate(2010, 2, 28));
    // 31 days from 31/12/2009 on 10,000.00 at 12% over 365 days, capped by nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT nintereact, namortiact, namortitra, ninteretra FROM crprestamo WHERE cnumoperac ="
                                  " 'VIVI000011'")),
              QStringLiteral("101.92|398.08|398.08|101.92"));
    EXPECT_EQ(rows(QStringLiteral("SELECT nmtotransi FROM dededucaso WHERE cidasociad = 'A11'")), QStringLiteral("25.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM PLPlaniApl WHERE cEstadoPla = 'TR' AND cPendiente = 'S'")),
              QStringLiteral("3"));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("fue realizado satisfactoriamente.")));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM gebitacora WHERE caccioneje = '17'")), QStringLiteral("3"));
}

// After the server ended the workstation's session, the run works on a new one. When the
// answer to an employer's commit is lost, the run says the outcome is unknown and where to
// look, not that the employer was reverted; the employer did run, its cut-off moved on.
TEST_P(PayrollRunTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    auto r = run({kEmployers[0]});
    ASSERT_EQ(r.employers.size(), 1u);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run) << r.employers[0].message.toStdString();
    EXPECT_EQ(storedDate(kEmployers[0]), QDate(2010, 2, 28));

    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    PayrollRun throughFar(*far, questions, &steps);
    r = run({kEmployers[1]}, {}, &throughFar);
    ASSERT_EQ(r.employers.size(), 1u);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Failed);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.employers[0].message.startsWith(QStringLiteral("No se sabe si la base de datos guardó el cálculo de intereses")))
        << r.employers[0].message.toStdString();
    EXPECT_FALSE(dialogs.anyContains(PayrollRun::reversalLine().trimmed()));
    QElapsedTimer landed;
    landed.start();
    while (storedDate(kEmployers[1]) != QDate(2010, 2, 28) && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(storedDate(kEmployers[1]), QDate(2010, 2, 28)) << "the employer's cut-off, where the message says to look";
}

TEST_P(PayrollRunTest, SkippedEmployerLeavesTheOthersRun) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM ASInstiMov WHERE cInstAsoc = ?"), {kEmployers[1]}));
    const QString before = employerState(kEmployers[1]);
    const auto r = run(kEmployers);
    ASSERT_EQ(r.employers.size(), 3u);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run);
    EXPECT_EQ(r.employers[1].outcome, Outcome::Skipped);
    EXPECT_EQ(r.employers[2].outcome, Outcome::Run);
    EXPECT_EQ(employerState(kEmployers[1]), before);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("NO TIENE DEFINIDO EL TIPO DE CONCEPTO NI EL TIPO DE MOVIMIENTO")));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("fue realizado satisfactoriamente.")));
}

// A failure in the member loop, after the interest and the first members' items were
// written: the employer rolls back whole, the one before stays, the one after is not run.
TEST_P(PayrollRunTest, FailedEmployerRollsBackWholeAndStopsTheRun) {
    steps.failAtMember = QStringLiteral("A22");
    const QString second = employerState(kEmployers[1]), third = employerState(kEmployers[2]);
    const auto r = run(kEmployers);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run);
    EXPECT_EQ(r.employers[1].outcome, Outcome::Failed);
    EXPECT_EQ(r.employers[2].outcome, Outcome::NotRun);
    EXPECT_EQ(employerState(kEmployers[1]), second);
    EXPECT_EQ(employerState(kEmployers[2]), third);
    EXPECT_EQ(storedDate(kEmployers[0]), QDate(2010, 2, 28));
    const auto& last = dialogs.last();
    EXPECT_EQ(last.title, QStringLiteral("Control de Proceso:"));
    EXPECT_TRUE(last.text.startsWith(QStringLiteral("Falla de prueba en los créditos de A22\n")));
    EXPECT_TRUE(last.text.endsWith(PayrollRun::reversalLine()));
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("fue realizado satisfactoriamente.")));
    EXPECT_FALSE(conn().inTransaction());
}

// A read of the loans that fails says nothing of the loans: the employer fails with the
// read's own failure and its cause, never "NO HAY CREDITOS QUE PROCESAR", and nothing of
// it is written.
TEST_P(PayrollRunTest, AFailedLoansReadFailsTheEmployerWithItsCause) {
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("l.ccrerevolu, a.cnombrecom FROM crprestamo p"));
    const QString before = employerState(kEmployers[0]);
    PayrollRun with(failing, questions, &steps);
    const auto r = run({kEmployers[0]}, {}, &with);
    ASSERT_EQ(r.employers.size(), 1u);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Failed);
    EXPECT_TRUE(r.employers[0].message.startsWith(QStringLiteral("La base de datos no aceptó la operación.\n\nno such table: simulated")))
        << r.employers[0].message.toStdString();
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("NO HAY CREDITOS QUE PROCESAR")));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("no such table: simulated"))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(employerState(kEmployers[0]), before);
}

// Client 0020 annuls each employer's drafts in transit inside the employer's transaction:
// the drafts of an employer that runs stay annulled, those of an employer that fails come
// back as they were.
TEST_P(PayrollRunTest, DraftsInTransitAnnulledWithTheEmployerAndGivenBackWhenItFails) {
    QString& client = globalsForUpdate().velnor.pcodigocliente;
    const auto restore = qScopeGuard([&client, before = client] { client = before; });
    client = QStringLiteral("002001");
    for (const auto& [number, member] : {std::pair{1, "A11"}, std::pair{2, "A21"}})
        ASSERT_TRUE(conn().exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, nmontotran, cnumtransf, ccodibanca,"
                                " cmovianula, cstatustra) VALUES (?, ?, 'CR', 10, '', '', 'N', 'P')",
                                {number, QString::fromLatin1(member)}))
            << conn().lastError().toStdString();
    steps.failAtMember = QStringLiteral("A22");
    const auto r = run(kEmployers);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run);
    EXPECT_EQ(r.employers[1].outcome, Outcome::Failed);
    EXPECT_EQ(rows("SELECT nconstrans, cmovianula, cstatustra FROM cagirotran ORDER BY nconstrans"),
              QStringLiteral("1|S|P\n2|N|P"));
}

// Answering No to the deactivated periodic charges for the second employer ends the run
// there, with nothing undone.
TEST_P(PayrollRunTest, StoppedBeforeTheTransactionKeepsEarlierEmployers) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodcargo (ccodigocar, cactivocar, caplisobre) VALUES ('0009', 'N', 'P')")));
    const QString second = employerState(kEmployers[1]);
    const auto r = run(kEmployers, {Dialogs::Yes, Dialogs::No});
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run);
    EXPECT_EQ(r.employers[1].outcome, Outcome::Stopped);
    EXPECT_EQ(r.employers[2].outcome, Outcome::NotRun);
    EXPECT_EQ(employerState(kEmployers[1]), second);
    EXPECT_EQ(storedDate(kEmployers[0]), QDate(2010, 2, 28));
    EXPECT_FALSE(dialogs.anyContains(PayrollRun::reversalLine()));
}

TEST_P(PayrollRunTest, CancelRollsBackTheEmployerInCourse) {
    const QString before = testdb::snapshot(conn());
    PayrollRun r(conn(), questions, &steps);
    int reports = 0;
    r.onProgress = [&](Phase p, int done, int) {
        if (p == Phase::Items && done > 0) ++reports;
    };
    r.isCancelled = [&] { return reports >= 2; };
    const auto result = run({kEmployers[0], kEmployers[1]}, {}, &r);
    EXPECT_EQ(result.employers[0].outcome, Outcome::Stopped);
    EXPECT_EQ(result.employers[1].outcome, Outcome::NotRun);
    // Only the audit line of the reversal was written.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora WHERE caccioneje = '17'")));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(dialogs.last().text.endsWith(PayrollRun::reversalLine()));
}

TEST_P(PayrollRunTest, EmployerHeldByAnotherWorkstationIsRefusedAtOnce) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    Cursor row;
    const auto held = rowclaim::beginClaimed(*other, QStringLiteral("asinttrab"), QStringLiteral("cinstasoc"),
                                             kEmployers[0], {QStringLiteral("dFecCorte1")}, &row);
    ASSERT_EQ(held.outcome, rowclaim::Outcome::Claimed) << held.error.toStdString();
    const QString before = testdb::snapshot(conn());
    QElapsedTimer clock;
    clock.start();
    const auto r = run({kEmployers[0]});
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(r.employers[0].outcome, Outcome::Failed);
    EXPECT_EQ(r.employers[0].message, PayrollRun::claimRefusal(QStringLiteral("Institución 1")));
    other->rollback();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(PayrollRunTest, CutOffMovedSinceItWasReadIsRefused) {
    PayrollRun r(conn(), questions, &steps);
    // Another workstation runs the employer between the questions and the transaction.
    r.onNotice = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("Consultando")))
            conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ? WHERE cinstasoc = ?"),
                        {QDateTime(QDate(2010, 2, 28), QTime(0, 0)), kEmployers[0]});
    };
    const auto result = run({kEmployers[0]}, {}, &r);
    EXPECT_EQ(result.employers[0].outcome, Outcome::Failed);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM plenvitran")), QStringLiteral("0"));
}

// A repeated cut-off: its untouched items are cleared before the interest, so nothing is
// counted twice in transit; No keeps the interest, Yes carries the earlier one into arrears.
TEST_P(PayrollRunTest, RepeatedCutOffGivesOneRunsFigures) {
    ASSERT_TRUE(run({kEmployers[0]}).employers[0].outcome == Outcome::Run);
    const QString once = employerState(kEmployers[0]);
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ? WHERE cinstasoc = ?"),
                            {QDateTime(kCut, QTime(0, 0)), kEmployers[0]}));
    dialogs.clear();
    // Preview No, then No: keep the interest already calculated.
    const auto again = run({kEmployers[0]}, {Dialogs::No, Dialogs::No});
    ASSERT_EQ(again.employers[0].outcome, Outcome::Run) << again.employers[0].message.toStdString();
    EXPECT_EQ(employerState(kEmployers[0]), once);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Existen 2 créditos con intereses ya calculados en este periodo.")));

    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ? WHERE cinstasoc = ?"),
                            {QDateTime(kCut, QTime(0, 0)), kEmployers[0]}));
    // Preview Yes, then Yes: recalculate and accumulate.
    run({kEmployers[0]}, {Dialogs::Yes, Dialogs::Yes});
    EXPECT_EQ(questions.previews, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT nintereact, ninteremor, namortimor, namortitra FROM crprestamo WHERE cnumoperac ="
                                  " 'VIVI000011'")),
              QStringLiteral("101.92|101.92|398.08|398.08"));
    EXPECT_EQ(rows(QStringLiteral("SELECT nmtotransi FROM dededucaso WHERE cidasociad = 'A11'")), QStringLiteral("25.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM plenvitran WHERE cidasociad = 'A11'")), QStringLiteral("2"));
}

// An item of the cut-off already paid in part stays with its charge; its loan gets no new
// item and no new interest, and the user is told after the commit.
TEST_P(PayrollRunTest, TouchedItemsOfTheCutOffStay) {
    ASSERT_TRUE(run({kEmployers[0]}).employers[0].outcome == Outcome::Run);
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET nsaldoactu = nsaldoactu - 100 WHERE cnumoperac = 'VIVI000011'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ? WHERE cinstasoc = ?"),
                            {QDateTime(kCut, QTime(0, 0)), kEmployers[0]}));
    dialogs.clear();
    const auto again = run({kEmployers[0]}, {Dialogs::No, Dialogs::Yes});
    ASSERT_EQ(again.employers[0].outcome, Outcome::Run) << again.employers[0].message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT cnumoperac, count(*) FROM plenvitran WHERE corigdeduc = 'CR' GROUP BY cnumoperac"
                                  " ORDER BY 1")),
              QStringLiteral("VIVI000011|1\nVIVI000012|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ccodigener, count(*) FROM plcargospc GROUP BY ccodigener ORDER BY 1")),
              QStringLiteral("VIVI000011|1\nVIVI000012|1"));
    // The kept loan was not calculated again (no carry into arrears).
    EXPECT_EQ(rows(QStringLiteral("SELECT ninteremor FROM crprestamo WHERE cnumoperac = 'VIVI000011'")), QStringLiteral("0.00"));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("VIVI000011")));
}

TEST_P(PayrollRunTest, RefusedWithoutTheRightToRun) {
    grantRights("ANA", QStringLiteral("1002001"), {5});
    const QString before = testdb::snapshot(conn());
    PayrollRun r(conn(), questions, &steps);
    const auto result = r.run(inputs(kEmployers));
    EXPECT_FALSE(result.started);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje de Derechos de Usuario"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM gebitacora WHERE caccioneje = '20'")), QStringLiteral("1"));
}

// An employer without a stored date: the date accepted in the dialog is run and the next
// one stored; closing the dialog fails the employer with nothing written.
TEST_P(PayrollRunTest, FirstCutOffFromTheDialog) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = NULL")));
    const QString before = employerState(kEmployers[0]);
    EXPECT_EQ(run({kEmployers[0]}).employers[0].outcome, Outcome::Failed);
    EXPECT_EQ(employerState(kEmployers[0]), before);
    questions.firstCutOffAnswer = QDate(2010, 1, 31);
    const auto r = run({kEmployers[0]});
    EXPECT_EQ(r.employers[0].outcome, Outcome::Run) << r.employers[0].message.toStdString();
    EXPECT_EQ(r.employers[0].cutOff, QDate(2010, 1, 31));
    EXPECT_EQ(storedDate(kEmployers[0]), QDate(2010, 2, 28));
}

TEST_P(PayrollRunTest, EmployerWithoutMembersOfTheTypeIsReversed) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ctipoplani = '02' WHERE cinstuasoc = ?"), {kEmployers[0]}));
    const QString before = employerState(kEmployers[0]);
    const auto r = run({kEmployers[0]});
    EXPECT_EQ(r.employers[0].outcome, Outcome::Failed);
    EXPECT_EQ(employerState(kEmployers[0]), before);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("ESTA INSTITUCION NO POSEE EMPLEADOS QUE PROCESAR")));
}

VELNOR_DB_TEST_SUITE(PayrollRunTest);

}  // namespace
