// The loan update of a receipt's credit line: the term question per installation, and
// the loan row after each choice of update on both engines.
#include "support/AheadFailure.h"
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

// Who is asked, and who is spared, before the receipt's transaction opens.
TEST(LoanTermQuestionTest, IsPutPerInstallationAndLine) {
    struct Case {
        const char* client;
        QStringList columns;
        const char *type, *cuotaprog, *cuotacrec, *autmodicp;
        bool newInstalment, termAtCapture, excepted, accrued;
        int earliestInterest;   // -1: the loan has no instalment
        bool ask, spared, shortText;
    } cases[] = {
        // Ordinary installations: only an extraordinary payment of a non-programmed line.
        {"000100", {}, "0002", "N", "N", "N", false, false, false, false, -1, true, false, false},
        {"000100", {}, "0003", "N", "N", "N", false, false, false, false, -1, false, false, false},
        {"000100", {}, "0002", "S", "N", "N", false, false, false, false, -1, false, false, false},
        // Cases 1, 2 and 4 never reach the question.
        {"000100", {}, "0002", "N", "N", "N", true, false, false, false, -1, false, false, false},
        {"000100", {}, "0002", "N", "N", "N", false, true, false, false, -1, false, false, false},
        {"000100", {}, "0006", "N", "N", "N", false, false, false, false, -1, false, false, false},
        {"000100", {}, "0004", "N", "S", "S", false, false, false, false, -1, false, false, false},
        // 0020 with a rising instalment: asked only with the right, whatever the type.
        {"002000", {}, "0003", "N", "S", "S", false, false, false, false, -1, true, false, true},
        {"002000", {}, "0002", "N", "S", "N", false, false, false, false, -1, false, false, false},
        // 0020 otherwise: spared when the line is listed in crparamexe (and the column exists).
        {"002000", {"crparamexe.ccodigolin"}, "0002", "N", "N", "N", false, false, true, false, -1, false, false, false},
        {"002000", {}, "0002", "N", "N", "N", false, false, true, false, -1, true, false, false},
        {"002000", {"crparamexe.ccodigolin"}, "0002", "N", "N", "N", false, false, false, false, -1, true, false, false},
        // 0220 is never asked.
        {"022000", {}, "0002", "N", "N", "S", false, false, false, false, -1, false, false, false},
        // An accrued-interest line is spared when the earliest instalment's interest
        // exceeds its own amount (100); a loan without instalments is asked.
        {"000100", {}, "0002", "N", "N", "N", false, false, false, true, 101, false, true, false},
        {"000100", {}, "0002", "N", "N", "N", false, false, false, true, 100, true, false, false},
        {"000100", {}, "0002", "N", "N", "N", false, false, false, true, -1, true, false, false},
        {"000100", {}, "0002", "N", "N", "N", false, false, false, false, 101, true, false, false},
    };
    for (const Case& c : cases) {
        TermFacts f;
        f.paymentType = q(c.type);
        f.ccuotaprog = q(c.cuotaprog);
        f.ccuotacrec = q(c.cuotacrec);
        f.vpbc_cautmodicp = q(c.autmodicp);
        f.newInstalment = c.newInstalment;
        f.termAtCapture = c.termAtCapture;
        f.lineExcepted = c.excepted;
        f.accruedInterest = c.accrued;
        if (c.earliestInterest >= 0) f.earliestItemInterest = Decimal(c.earliestInterest);
        f.amount = Decimal(100);
        const TermQuestion got = termQuestion(Installation::fixed(q(c.client), c.columns), f);
        const std::string where = std::string(c.client) + " " + c.type + " " + c.cuotaprog + c.cuotacrec + c.autmodicp;
        EXPECT_EQ(got.ask, c.ask) << where;
        EXPECT_EQ(got.spared, c.spared) << where;
        if (c.ask)
            EXPECT_EQ(got.text.contains(u'\n'), !c.shortText) << where;
        if (c.ask) EXPECT_TRUE(got.text.startsWith(q("No recalculó la cuota, ¿Desea recalcular el plazo?"))) << where;
    }
    // A withdrawal is never asked.
    TermFacts withdrawal;
    withdrawal.paymentType = q("0002");
    withdrawal.ccuotaprog = q("N");
    withdrawal.deposit = false;
    EXPECT_FALSE(termQuestion(Installation::fixed(q("000100")), withdrawal).ask);
}

class LoanUpdateTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crcodlinea (ccodigolin, cmodcalcin, nddiasbase, ccuotaprog, ccrerevolu) VALUES ('L1', 'CN', 1, 'N', 'N')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
             " ninteacumu, nintacudev, ninterevol, ntasainter, nfrecupago, npergracia, nmontoapro)"
             " VALUES ('OP1', '100', 'L1', 1000, 3, 12, 100, 50, 20, 10, 12, 30, 0, 5000)");
        exec("INSERT INTO crregitran (cnumoperac, cidasociad, ccodtipabo, cnumrecibo) VALUES"
             " ('OP1', '100', '0018', ''), ('OP1', '100', '0019', ''), ('OP1', '100', '0002', ''), ('OP2', '100', '0018', '')");
        if (conn().scalar(q("SELECT COUNT(*) FROM crparametr")).toInt() == 0) exec("INSERT INTO crparametr (ccodtipacc) VALUES ('')");
        exec("UPDATE crparametr SET ccodtipacc = 'A1'");
        exec("UPDATE crprestamo SET ccodigoges = 'G1', ccoditaint = 'T1'");
        exec("UPDATE crcodlinea SET cajustarev = 'C'");
        ctx.installation = Installation::fixed(q("000100"));
        ctx.user = q("CAJ01");
        ctx.receiptNumber = q("R-7");
        ctx.fecha_hora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        line.member = q("100");
        line.operation = q("OP1");
        line.lineCode = q("L1");
        line.choice.paymentType = q("0002");
        line.choice.ccuotaprog = q("N");
        line.choice.ccuotacrec = q("N");
        line.choice.amortizaci = Decimal(80);
        line.choice.nnumcuotas = 1;
        line.nmontotran = Decimal(104);
        line.intereses = Decimal(15);
        line.intcorrmor = Decimal(5);
        line.ninterevol = Decimal(4);
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    // nsaldocred npagosefec nnumcuotas ncuotapres ninteacumu nintacudev ninterevol
    QString loan() {
        Cursor r;
        EXPECT_TRUE(conn().exec(q("SELECT nsaldocred, npagosefec, nnumcuotas, ncuotapres, ninteacumu, nintacudev, ninterevol"
                                  " FROM crprestamo WHERE cnumoperac = 'OP1'"),
                                {}, &r));
        QStringList out;
        for (int i = 0; i < 7; ++i) out << r.value(0, i).toDecimal().toString(0);
        return out.join(u' ');
    }
    QDate loanDate(const char* column) {
        return conn().scalar(q("SELECT %1 FROM crprestamo WHERE cnumoperac = 'OP1'").arg(q(column))).toDate();
    }
    // Inside a transaction, as the apply runs it: kept when it succeeds, rolled back when not.
    bool run() {
        mensaje.clear();
        Transaction t(conn());
        const bool ok = actualizar_prestamo(conn(), ctx, line, &mensaje);
        failure = ok ? QString() : failureOf(conn(), ok, mensaje);
        if (ok) EXPECT_TRUE(t.commit());
        return ok;
    }
    // What the receipt would show for the last run that failed (a write sent ahead may
    // have been what failed it).
    QString failure;
    LoanUpdateContext ctx;
    LoanUpdateLine line;
    QString mensaje;
};

// Each choice of update, from a loan of balance 1000, 3 of 12 instalments of 100 paid,
// interest collected 50, accrued 20, revolving 10; the line pays 80 of principal, 15 of
// interest, 5 of overdue interest and 4 of revolving interest, one instalment.
TEST_P(LoanUpdateTest, WritesTheChosenUpdateRelativeToTheStoredLoan) {
    struct Case {
        const char* name;
        const char* client;
        const char* type;
        int newInstalment, captureTerm;
        bool considera, accrued;
        int pendcancela;
        TermAnswer answer;
        const char* cuotaprog;
        const char* cuotacrec;
        const char* expected;
    } cases[] = {
        {"plain", "000100", "0002", 0, 0, true, false, 0, TermAnswer::No, "N", "N", "920 4 12 100 70 20 6"},
        {"new instalment", "000100", "0002", 90, 0, true, false, 0, TermAnswer::NotAsked, "N", "N", "920 4 12 90 70 20 6"},
        // Case 1 whatever the type; a cancellation without transit counted is zeroed.
        {"new instalment 0006", "000100", "0006", 90, 0, false, false, 0, TermAnswer::NotAsked, "N", "N", "0 4 12 90 70 20 6"},
        {"cancellation, transit not counted", "000100", "0006", 0, 0, false, false, 0, TermAnswer::NotAsked, "N", "N",
         "0 4 12 100 70 20 6"},
        {"cancellation, transit counted", "000100", "0006", 0, 0, true, false, 0, TermAnswer::NotAsked, "N", "N",
         "920 4 12 100 70 20 6"},
        {"programmed instalment", "000100", "0002", 0, 0, true, false, 0, TermAnswer::NotAsked, "S", "N",
         "920 4 12 100 70 20 6"},
        // A term recalculated at capture is kept, the payments start again.
        {"term at capture", "000100", "0002", 100, 9, true, false, 0, TermAnswer::NotAsked, "N", "N", "920 0 9 100 70 20 6"},
        // A yes outside the 0020 rule: the term that pays 920 off with 100 at 1% a month.
        {"term recalculated", "000100", "0002", 0, 0, true, false, 0, TermAnswer::Yes, "N", "N", "920 0 10 100 70 20 6"},
        {"term recalculated 0462", "046200", "0002", 0, 0, true, false, 0, TermAnswer::Yes, "N", "N",
         "920 0 10 100 70 20 6"},
        // The 0020 rule keeps adding the instalments settled and writes no accrued interest.
        {"0020 yes", "002000", "0003", 0, 0, true, true, 0, TermAnswer::Yes, "N", "S", "920 4 10 100 70 20 6"},
        {"0020 no", "002000", "0003", 0, 0, true, true, 0, TermAnswer::No, "N", "S", "920 4 12 100 70 20 6"},
        {"0220", "022000", "0002", 0, 0, true, true, 1, TermAnswer::NotAsked, "N", "N", "920 4 12 100 70 15 6"},
        // An accrued-interest line lowers the accrued interest; it counts an instalment
        // only when it settled a pending one.
        {"accrued, none settled", "000100", "0002", 0, 0, true, true, 0, TermAnswer::No, "N", "N", "920 3 12 100 70 15 6"},
        {"accrued, spared", "000100", "0002", 0, 0, true, true, 2, TermAnswer::Spared, "N", "N", "920 4 12 100 70 15 6"},
    };
    for (const Case& c : cases) {
        exec("UPDATE crprestamo SET nsaldocred = 1000, npagosefec = 3, nnumcuotas = 12, ncuotapres = 100, ninteacumu = 50,"
             " nintacudev = 20, ninterevol = 10");
        ctx.installation = Installation::fixed(q(c.client));
        ctx.considera_planitran = c.considera;
        ctx.prpr_pendcancela = c.pendcancela;
        line.choice.paymentType = q(c.type);
        line.choice.ncuotapres = Decimal(c.newInstalment);
        line.choice.nplazopres = c.captureTerm;
        line.choice.accruedInterest = c.accrued;
        line.choice.termAnswer = c.answer;
        line.choice.ccuotaprog = q(c.cuotaprog);
        line.choice.ccuotacrec = q(c.cuotacrec);
        ASSERT_TRUE(run()) << c.name << ": " << mensaje.toStdString();
        EXPECT_EQ(loan(), q(c.expected)) << c.name;
        EXPECT_EQ(loanDate("dfeculabon"), QDate(2026, 3, 10)) << c.name;
    }
}

TEST_P(LoanUpdateTest, DatesOnlyForType0004AndTheEarlierDateWhenTheDeskUsesIt) {
    line.choice.paymentType = q("0004");
    line.choice.ncuotapres = Decimal(90);   // case 1's update is replaced by the dates
    line.dfepagreal = QDate(2026, 4, 30);
    ctx.earlierDate = QDate(2026, 3, 1);
    ASSERT_TRUE(run()) << mensaje.toStdString();
    EXPECT_EQ(loan(), q("1000 3 12 100 50 20 10"));
    EXPECT_EQ(loanDate("dfeculabon"), QDate(2026, 3, 1));
    EXPECT_EQ(loanDate("dfeprimabo"), QDate(2026, 4, 30));
    EXPECT_EQ(loanDate("dfepagreal"), QDate(2026, 4, 30));
    // Without a date on the line, the posting's time stamp.
    line.dfepagreal.reset();
    ASSERT_TRUE(run()) << mensaje.toStdString();
    EXPECT_EQ(loanDate("dfepagreal"), QDate(2026, 3, 10));
}

TEST_P(LoanUpdateTest, AWithdrawalStampsTheReceiptOnTheOperationsWithdrawalTransactionsOnly) {
    ctx.deposit = false;
    ASSERT_TRUE(run()) << mensaje.toStdString();
    EXPECT_EQ(loan(), q("1000 3 12 100 50 20 10"));
    Cursor r;
    ASSERT_TRUE(conn().exec(q("SELECT cnumoperac, ccodtipabo, cnumrecibo FROM crregitran ORDER BY cnumoperac, ccodtipabo"),
                            {}, &r));
    QStringList got;
    for (int i = 0; i < r.rowCount(); ++i)
        got << r.value(i, 0).toString().trimmed() + u'/' + r.value(i, 1).toString().trimmed() + u'/' +
                   r.value(i, 2).toString().trimmed();
    EXPECT_EQ(got.join(u' '), q("OP1/0002/ OP1/0018/R-7 OP1/0019/R-7 OP2/0018/"));
}

// Client 0044: a policy-linked loan whose approved amount equals its term counts one unit
// of balance per instalment.
TEST_P(LoanUpdateTest, PolicyLinkedLoansCountOneUnitPerInstalment) {
    exec("CREATE TABLE crbipagcar (cnumoperac VARCHAR(20), nconsegiro INTEGER, npagosapli INTEGER)");
    exec("INSERT INTO crbipagcar VALUES ('OP1', 55, 2)");
    ctx.installation = Installation::fixed(q("004400"), {q("crbipagcar.cnumoperac")});
    bool policy = true;
    ctx.met_espoliza = [&](const QString&, QString*) { return std::optional<bool>(policy); };
    struct Case {
        const char* type;
        int approved;
        qint64 draft;
        int amortizaci;
        bool considera;
        const char* expected;
    } cases[] = {
        {"0002", 12, 0, 80, true, "999 4 12 100 70 20 6"},
        {"0003", 12, 55, 80, true, "998 5 12 100 70 20 6"},
        {"0006", 12, 0, 80, true, "920 12 12 100 70 20 6"},
        {"0006", 12, 0, 0, true, "0 12 12 100 70 20 6"},
        {"0006", 12, 0, 80, false, "0 12 12 100 70 20 6"},
        // Approved amount other than the term: the ordinary values.
        {"0002", 5000, 0, 80, true, "920 4 12 100 70 20 6"},
    };
    for (const Case& c : cases) {
        exec("UPDATE crprestamo SET nsaldocred = 1000, npagosefec = 3, ninteacumu = 50, ninterevol = 10, nmontoapro = ?",
             {c.approved});
        line.choice.paymentType = q(c.type);
        line.nconstrans = c.draft;
        line.choice.amortizaci = Decimal(c.amortizaci);
        ctx.considera_planitran = c.considera;
        ASSERT_TRUE(run()) << c.type << ": " << mensaje.toStdString();
        EXPECT_EQ(loan(), q(c.expected)) << c.type << " " << c.amortizaci << " " << c.considera;
    }
    // A "0003" line whose draft has no count stops the posting.
    exec("UPDATE crprestamo SET nmontoapro = 12");
    line.choice.paymentType = q("0003");
    line.nconstrans = 56;
    EXPECT_FALSE(run());
    EXPECT_EQ(mensaje, q("Se produjo una inconsistencia cargando los parámetros de crédito."));
    // A failed policy query fails the posting with its own message.
    ctx.met_espoliza = [](const QString&, QString* m) {
        *m = q("No se pudo consultar la póliza.");
        return std::optional<bool>();
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(mensaje, q("No se pudo consultar la póliza."));
    policy = false;
}

TEST_P(LoanUpdateTest, FailuresLeaveTheLoanAndSayWhy) {
    // An operation of another member touches no row.
    line.member = q("999");
    EXPECT_FALSE(run());
    EXPECT_TRUE(failure.contains(q("OP1"))) << failure.toStdString();
    line.member = q("100");
    // A yes on an accrued-interest line needs the server's descending-term procedure,
    // which this database does not hold: the line fails before the loan is written.
    line.choice.accruedInterest = true;
    line.choice.termAnswer = TermAnswer::Yes;
    line.earliestItemBalance = Decimal(900);
    EXPECT_FALSE(run());
    EXPECT_FALSE(mensaje.isEmpty());
    EXPECT_EQ(loan(), q("1000 3 12 100 50 20 10"));
    // A term the current instalment cannot pay off.
    line.choice.accruedInterest = false;
    exec("UPDATE crprestamo SET ncuotapres = 5");
    EXPECT_FALSE(run());
    EXPECT_TRUE(mensaje.contains(q("no cancela su saldo"))) << mensaje.toStdString();
}

// A new instalment is recorded before the loan takes it: the management log's entry
// with the next free consecutive of its member, operation, code and action type, and the
// revision row that differs only in the instalment, on the balance after the principal.
TEST_P(LoanUpdateTest, ANewInstalmentIsRecordedInTheLogAndTheRevisionHistory) {
    exec("INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges, cdetallege, corigescob)"
         " VALUES ('100', 'OP1', 'G1', 'ZZ', '007', 'otro tipo', 'P')");
    line.choice.ncuotapres = Decimal(90);
    for (const char* type : {"0002", "0006"}) {
        line.choice.paymentType = q(type);
        ASSERT_TRUE(run()) << mensaje.toStdString();
    }
    Cursor log;
    ASSERT_TRUE(conn().exec(q("SELECT cconsegges, cdetallege, corigescob, cidusuario, dfechacrea FROM crbitsegge"
                              " WHERE ccodtipacc = 'A1' ORDER BY cconsegges"),
                            {}, &log));
    ASSERT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.value(0, 0).toString(), q("001"));
    EXPECT_EQ(log.value(1, 0).toString(), q("002"));
    EXPECT_EQ(log.value(0, 1).toString().trimmed(), q("Cambio de Cuota"));
    EXPECT_EQ(log.value(0, 2).toString(), q("C"));
    EXPECT_EQ(log.value(0, 3).toString().trimmed(), q("CAJ01"));
    EXPECT_EQ(log.value(0, 4).toDate(), QDate(2026, 3, 10));
    Cursor rev;
    ASSERT_TRUE(conn().exec(q("SELECT ncuotapres, nnuevacuot, ntasainter, nnuevatasa, nnumcuotas, nnuevoperi, npagosefec,"
                              " nsaldocred, ctipoproce, ccoditaint, cajustarev, ccodigousu FROM crhrevpres"
                              " WHERE cnumoperac = 'OP1' ORDER BY npagosefec"),
                            {}, &rev));
    ASSERT_EQ(rev.rowCount(), 2);
    QStringList first;
    for (int i = 0; i < 12; ++i) first << rev.value(0, i).toString().trimmed();
    EXPECT_EQ(first.join(u' '), q("100 90 12 12 12 12 3 920 CC T1 C CAJ01"));
    // The second change reads the loan the first one left.
    EXPECT_EQ(rev.value(1, 0).toDecimal(), Decimal(90));
    EXPECT_EQ(rev.value(1, 7).toDecimal(), Decimal(840));

    // No action type in the parameters: the line fails and leaves nothing.
    exec("UPDATE crparametr SET ccodtipacc = ''");
    EXPECT_FALSE(run());
    EXPECT_EQ(mensaje, q("En los parámetros no esta definido el tipo de acción para la gestión de crédito"));
    EXPECT_EQ(conn().scalar(q("SELECT COUNT(*) FROM crhrevpres")).toInt(), 2);
}

// Two desks changing one loan's instalment at once take distinct consecutives.
TEST_P(LoanUpdateTest, TwoConnectionsClaimDistinctLogConsecutives) {
    if (!isPg()) GTEST_SKIP() << "two workstations need the server";
    constexpr int kChanges = 10;
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    line.choice.ncuotapres = Decimal(90);
    line.choice.amortizaci = Decimal();
    std::vector<QString> failures(2);
    auto work = [&](Connection* c, QString* failure) {
        for (int i = 0; i < kChanges; ++i) {
            QString why;
            Transaction t(*c);
            if (!actualizar_prestamo(*c, ctx, line, &why) || !t.commit()) {
                *failure = why.isEmpty() ? c->lastError() : why;
                return;
            }
        }
    };
    std::thread ta(work, a.get(), &failures[0]);
    std::thread tb(work, b.get(), &failures[1]);
    ta.join();
    tb.join();
    ASSERT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
    ASSERT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();
    EXPECT_EQ(conn().scalar(q("SELECT COUNT(DISTINCT cconsegges) FROM crbitsegge WHERE ccodtipacc = 'A1'")).toInt(),
              2 * kChanges);
    EXPECT_EQ(conn().scalar(q("SELECT MAX(cconsegges) FROM crbitsegge WHERE ccodtipacc = 'A1'")).toString(), q("020"));
}

// The in-transit totals the posting leaves to the update: their assignments ride on the
// loan's own UPDATE of a deposit; a withdrawal (no loan UPDATE) or a client with nothing to
// join has them written on their own, once; without them the update writes none.
TEST_P(LoanUpdateTest, TheInTransitTotalsLeftToTheUpdateAreWrittenOnce) {
    struct Case {
        bool deposit;
        const char* assignments;
        bool given;
        int separateWrites;
        const char* transit;   // namortitra after
    } cases[] = {
        {true, "namortitra = 7", true, 0, "7"},
        {true, "", true, 1, "5"},
        {false, "namortitra = 7", true, 1, "5"},
        {true, "namortitra = 7", false, 0, "9"},
    };
    for (const Case& c : cases) {
        exec(q("UPDATE crprestamo SET namortitra = 9, nsaldocred = 1000"));
        ctx.deposit = c.deposit;
        int writes = 0;
        ctx.transitTotals.reset();
        if (c.given)
            ctx.transitTotals = LoanUpdateContext::TransitTotals{q(c.assignments), [&](QString*) {
                                                                     ++writes;
                                                                     return conn().exec(q("UPDATE crprestamo SET namortitra = 5"));
                                                                 }};
        ASSERT_TRUE(run()) << mensaje.toStdString();
        const std::string where = std::string(c.deposit ? "deposit " : "withdrawal ") + c.assignments;
        EXPECT_EQ(writes, c.separateWrites) << where;
        EXPECT_EQ(conn().scalar(q("SELECT namortitra FROM crprestamo WHERE cnumoperac = 'OP1'")).toDecimal().toString(0),
                  q(c.transit))
            << where;
        EXPECT_EQ(conn().scalar(q("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = 'OP1'")).toDecimal(),
                  Decimal(c.deposit ? 920 : 1000))
            << where;
    }
}

VELNOR_DB_TEST_SUITE(LoanUpdateTest);

}  // namespace
