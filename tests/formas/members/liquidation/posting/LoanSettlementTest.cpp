// Each loan settled in the liquidation posting: the new balance by client as a table, the
// liquidation line from the rate-increment rules, a refused change of term, and on both
// engines a projection of three loans (paid off with its payroll items and accrued
// interest, partial, revolving) that writes nothing, the firm run of the same rolled back
// clean, and a desk payment committed between projection and firm run failing the run.
#include "PayrollItemsFixture.h"

#include "ForwardingConnection.h"
#include "TestDb.h"

#include "formas/members/liquidation/MemberItems.h"
#include "formas/members/liquidation/posting/LoanSettlement.h"
#include "services/loans/Arrears.h"
#include "services/loans/Instalment.h"

using namespace members::liquidation;

namespace {

Decimal d(int v) { return Decimal(v); }

TEST(NewLoanBalance, TheTableByClient) {
    struct Case {
        const char* name;
        const char* client;
        int B, K, m2, m3, m5, R;
        int expected;
        bool lateInterest;
    };
    const Case cases[] = {
        // Paid off (B not above K).
        {"paid off, 0220: always plain", "0220", 100, 120, 5, 0, 100, 10, -10, false},
        {"paid off, 0090: nothing left after principal, R > 0", "0090", 100, 120, 5, 0, 100, 10, -5, false},
        {"paid off, 0035: the same flags the late interest", "0035", 100, 120, 5, 0, 100, 10, -5, true},
        {"paid off, 0362: a balance, no interest, arrears", "0362", 100, 120, 5, 0, 50, 10, 45, true},
        {"paid off, 0090: interest paid, plain", "0090", 100, 120, 5, 3, 50, 10, 40, false},
        {"paid off, any other", "", 100, 120, 5, 0, 50, 10, 40, false},
        // Partial (B above K).
        {"partial, 0220: always plain", "0220", 500, 100, 5, 0, 50, 10, 440, false},
        {"partial, 0035: no interest, arrears: added back", "0035", 500, 100, 5, 0, 50, 10, 445, true},
        {"partial, 0362: interest paid, plain", "0362", 500, 100, 5, 3, 50, 10, 440, false},
        {"partial, 0090 is not of the partial rule", "0090", 500, 100, 5, 0, 50, 10, 440, false},
        {"partial, any other", "", 500, 100, 5, 0, 50, 10, 440, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewLoanBalance b =
            newLoanBalance(Installation::fixed(QString::fromLatin1(c.client)), d(c.B), d(c.K), d(c.m2), d(c.m3), d(c.m5), d(c.R));
        EXPECT_EQ(b.balance, d(c.expected));
        EXPECT_EQ(b.lateInterest, c.lateInterest);
    }
}

}  // namespace

class LoanSettlementTest : public PayrollItemsTest {
protected:
    PostingInputs inputs;

    void SetUp() override {
        PayrollItemsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        inputs.user = QStringLiteral("ANA");
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"ccrerevolu", "N"}, {"cinterxcob", "1190"}});
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L2"}, {"ccrerevolu", "S"}});
        insert(QStringLiteral("crinterdia"), {{"cnumoperac", "OP1"}, {"dfechacort", october}, {"nmtointere", Decimal(4)}});
        insert(QStringLiteral("crinterdia"), {{"cnumoperac", "OP1"}, {"dfechacort", october}, {"nmtointere", Decimal(3)}});
        loan("OP2", "L1", Decimal(500));
        loan("OP3", "L2", Decimal(300));
        execAll("UPDATE crprestamo SET npagosefec = 2, nnumcuotas = 12");
        listTheThreeLoans();
        ctx.values.vpbc_cconcepliq = QStringLiteral("LQ");
        ctx.values.vpbc_ctipasient = QStringLiteral("LIQ");
        ctx.values.vpbc_devengo = QStringLiteral("S");
    }
    // The member's list anew: OP1 paid off exactly with its items (800 = 100 in transit + 700),
    // OP2 partial, OP3 revolving with nothing to cancel.
    void listTheThreeLoans() {
        ctx.curcrprestamo01.clear();
        listLoan("OP1", "L1", 800, 823);
        listLoan("OP2", "L1", 500, 100);
        listLoan("OP3", "L2", 300, 0);
    }
    void listLoan(const char* op, const char* line, int balance, int cancel, const char* changeOfLine = "N", int term = 12) {
        LiquidationLoan l;
        l.cnumoperac = QString::fromLatin1(op);
        l.ccodigolin = QString::fromLatin1(line);
        l.clineliqui = QStringLiteral("LQ1");
        l.cdetalleli = QStringLiteral("Línea ") + l.ccodigolin;
        l.nsaldocred = Decimal(balance);
        l.nmtocancel = Decimal(cancel);
        l.nnumcuotas = Decimal(term);
        l.npagosefec = Decimal(2);
        l.cformapago = QStringLiteral("P");
        l.cnombtipop = QStringLiteral("Mensual");
        l.cpermliqui = QString::fromLatin1(changeOfLine);
        l.ntasainter = Decimal(12);
        ctx.curcrprestamo01.append(l);
    }
    // The listed loans' settlement under entry 12 with the pending items, through `c` (a
    // forwarding connection where a test looks at what is sent).
    LoanSettlement settlementThrough(Connection& c, PostingGuard& guard, const LiquidationQuestions& q = {},
                                     const char* client = "") {
        LoanSettlementRun run;
        run.entryNumber = QStringLiteral("0000000012");
        run.pendingFlag = 1;
        LoanSettlement s(c, ctx, q, Installation::fixed(QString::fromLatin1(client)), today, guard, inputs, run);
        s.loanInterest = [this](const QString&, const std::optional<Decimal>&) { return interest; };
        return s;
    }
    LoanSettlement settlement(PostingGuard& guard, const char* client = "") {
        LiquidationQuestions q;
        q.refuse = [this](const QString& text, const QString& title, Dialogs::Icon) { refusals << title + u'|' + text; };
        return settlementThrough(conn(), guard, q, client);
    }
    QStringList lines() const {
        QStringList out;
        for (const auto& l : ctx.curliquidacion.allRows())
            out << QStringLiteral("%1 %2 %3/%4/%5/%6 %7 %8|%9 %10 %11")
                       .arg(l.ctipo, l.cnumoperac, l.nmtoprinci.toString(), l.nmtointere.toString(), l.nsaldocred.toString(),
                            l.ndisponible.toString(), l.ccancelado, l.clineliqui.trimmed(), l.ccodigolin, l.cformapago,
                            l.nfrecupago);
        return out;
    }
    QString loans() {
        return rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nsaldocred, npagosefec"), QStringLiteral("cnumoperac"));
    }
};

TEST_P(LoanSettlementTest, AProjectionOfThreeLoansWritesNothing) {
    ctx.values.vpbn_proyeccion = 1;
    const QString before = testdb::snapshot(conn());
    PostingGuard guard(false);
    Decimal running(1000);
    LoanSettlement s = settlement(guard);
    ASSERT_TRUE(s.settleAll(running)) << s.problem().toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(guard.refused().isEmpty());
    EXPECT_EQ(lines(), (QStringList{"CRE OP1 800.00/18.00/0.00/177.00 S LQ1|L1 PLA Men",
                                    "CRE OP2 500.00/18.00/418.00/77.00 N LQ1|L1 PLA Men",
                                    "CRE OP3 300.00/0.00/300.00/77.00 N LQ1|L2 PLA Men"}));
    EXPECT_EQ(running, Decimal(77));
    EXPECT_EQ(ctx.curcrprestamo01.at(1).nsaldocred, Decimal(418));
    // The accrued interest of OP1's cuts (the daily interest of October, 4 + 3), and its
    // settled items copied for the accrual.
    ASSERT_EQ(ctx.cur_planideveng.size(), 2);
    EXPECT_EQ(ctx.cur_planideveng.at(0).nintdeveng, Decimal(7));
    EXPECT_EQ(ctx.cur_planideveng.at(0).cinterxcob, QStringLiteral("1190"));
    EXPECT_EQ(ctx.cur_planideveng.at(0).ntipocambi, Decimal(1));
    EXPECT_EQ(ctx.cur_planideveng.at(1).nintdeveng, Decimal(0));
    EXPECT_EQ(ctx.cur_aplicdeven.size(), 2);
}

// The loans' pass takes the member's grace and year days from his load's payroll-type row
// and reads them only where the context holds no such row of this member; either way the
// projection's lines are the same.
TEST_P(LoanSettlementTest, TheMembersDaysComeFromHisLoadOrAreReadOnce) {
    ctx.values.vpbn_proyeccion = 1;
    const Value grace = qint64(loans::arrearsGraceDays(conn())), year = qint64(loans::fun_diasbaseasoc(conn(), QStringLiteral("100")));
    const auto payrollRow = [&](const char* member, bool withDays) {
        Cursor r(withDays ? QStringList{"cidasociad", "ndiasxano", "ndias_mora"} : QStringList{"cidasociad", "nnumerdias"});
        r.append(withDays ? Cursor::Row{Value(QString::fromLatin1(member)), year, grace}
                          : Cursor::Row{Value(QString::fromLatin1(member)), Value(qint64(30))});
        return r;
    };
    struct Case {
        const char* name;
        Cursor payrollType;
        int daysRead;   // reads of the grace or the year days by the pass
    };
    const Case cases[] = {
        {"no payroll type loaded", Cursor(), 2},
        {"the member's own load", payrollRow("100", true), 0},
        {"another member's load", payrollRow("200", true), 2},
        {"a payroll type read without the days", payrollRow("100", false), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.curDatosAso = c.payrollType;
        ctx.curliquidacion.clear();
        ctx.cur_planideveng.clear();
        ctx.cur_aplicdeven.clear();
        listTheThreeLoans();
        ForwardingConnection fc(conn());
        int daysRead = 0;
        fc.afterStatement = [&](const QString& sql) {
            if (sql.contains(QStringLiteral("ndias_mora")) || sql.contains(QStringLiteral("ndiasxano"))) ++daysRead;
        };
        PostingGuard guard(false);
        LoanSettlement s = settlementThrough(fc, guard);
        Decimal running(1000);
        ASSERT_TRUE(s.settleAll(running)) << s.problem().toStdString();
        EXPECT_EQ(daysRead, c.daysRead);
        EXPECT_EQ(lines(), (QStringList{"CRE OP1 800.00/18.00/0.00/177.00 S LQ1|L1 PLA Men",
                                        "CRE OP2 500.00/18.00/418.00/77.00 N LQ1|L1 PLA Men",
                                        "CRE OP3 300.00/0.00/300.00/77.00 N LQ1|L2 PLA Men"}));
    }
}

TEST_P(LoanSettlementTest, AFirmRunWritesTheRecordsAndRollsBackClean) {
    const QString before = testdb::snapshot(conn());
    PostingGuard guard(true);
    Decimal running(1000);
    ASSERT_TRUE(conn().begin());
    LoanSettlement s = settlement(guard);
    ASSERT_TRUE(s.settleAll(running)) << s.problem().toStdString();
    // Payments made grow only where the balance dropped.
    EXPECT_EQ(loans(), QStringLiteral("OP1/0/3 OP2/418/3 OP3/300/2"));
    EXPECT_EQ(rows(QStringLiteral("crregitran"), QStringLiteral("cnumoperac, nmontotran, namorprinc, ninterescor, nsaldoactu,"
                                                                " cnumasient, ctipasient"),
                   QStringLiteral("cnumoperac")),
              QStringLiteral("OP1/823/800/18/0/0000000012/LIQ OP2/100/82/18/418/0000000012/LIQ"));
    EXPECT_EQ(items(), QStringLiteral("A/0/0/0/0/0/65/0 A/0/0/0/0/0/58/0"));
    EXPECT_TRUE(ctx.curliquidacion.isEmpty());
    EXPECT_CASH_INVARIANTS(conn());
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(LoanSettlementTest, ADeskPaymentBetweenProjectionAndFirmRunFailsTheRun) {
    ctx.values.vpbn_proyeccion = 1;
    {
        PostingGuard guard(false);
        Decimal running(1000);
        ASSERT_TRUE(settlement(guard).settleAll(running));
    }
    // A desk pays on OP2; the firm run reloads the loans list, which reads the new balance.
    execAll("UPDATE crprestamo SET nsaldocred = 450 WHERE cnumoperac = 'OP2'");
    ctx.curcrprestamo01.edit(0, [](LiquidationLoan& l) { l.nsaldocred = Decimal(800); });
    ctx.curcrprestamo01.edit(1, [](LiquidationLoan& l) { l.nsaldocred = Decimal(450); });
    ctx.curcrprestamo01.edit(2, [](LiquidationLoan& l) { l.nsaldocred = Decimal(300); });
    ctx.curcrprestamo01.leaveRow();
    const QString before = testdb::snapshot(conn());
    ctx.values.vpbn_proyeccion = 0;
    PostingGuard guard(true);
    Decimal running(1000);
    ASSERT_TRUE(conn().begin());
    LoanSettlement s = settlement(guard);
    EXPECT_FALSE(s.settleAll(running));
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    EXPECT_TRUE(s.problem().startsWith(QStringLiteral("El saldo del crédito OP2 cambió desde que se calculó la liquidación"
                                                      " (ahora 450.00, la liquidación partió de 500.00)")))
        << s.problem().toStdString();
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_TRUE(refusals.last().startsWith(QStringLiteral("Mensaje del sistema|El saldo del crédito OP2")));
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(loans(), QStringLiteral("OP1/800/2 OP2/450/2 OP3/300/2"));
}

TEST_P(LoanSettlementTest, TheLiquidationLineFromTheIncrementRules) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* line;
        bool rule;
    };
    const Case cases[] = {
        {"no rule: the list's liquidation line", nullptr, nullptr, "LQ1", false},
        {"a rule that ended", "2026-01-01", "2026-06-30", "LQ1", false},
        {"a rule valid today", "2026-12-01", "2027-01-31", "L9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execAll("DELETE FROM crinctliqf");
        if (c.from)
            insert(QStringLiteral("crinctliqf"), {{"clineaorig", "L1"}, {"clineadest", "L9"}, {"nincremtas", Decimal(2)},
                                                  {"dfechainic", QDateTime(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate), QTime(0, 0))},
                                                  {"dfechafina", QDateTime(QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate), QTime(0, 0))}});
        PostingGuard guard(false);
        LoanSettlement s = settlement(guard);
        const auto line = s.liquidationLine(ctx.curcrprestamo01.at(0));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->line, QLatin1String(c.line));
        EXPECT_EQ(line->rule.has_value(), c.rule);
        if (c.rule) EXPECT_EQ(line->rule->nincremtas, Decimal(2));
    }
    // The projection's line pair carries the destination of the rule valid today.
    ctx.values.vpbn_proyeccion = 1;
    PostingGuard guard(false);
    Decimal running(1000);
    ASSERT_TRUE(settlement(guard).settleAll(running));
    EXPECT_TRUE(lines().at(0).contains(QStringLiteral(" L9|L1 "))) << lines().at(0).toStdString();
}

TEST_P(LoanSettlementTest, AChangeOfLineWithoutTermIsRefused) {
    ctx.curcrprestamo01.clear();
    listLoan("OP2", "L1", 500, 100, "S", 0);
    PostingGuard guard(true);
    Decimal running(1000);
    ASSERT_TRUE(conn().begin());
    const QString before = testdb::snapshot(conn());
    LoanSettlement s = settlement(guard);
    EXPECT_FALSE(s.settleAll(running));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    const QString text = LoanSettlement::termRefusal(QStringLiteral("OP2"), 2, 0);
    EXPECT_EQ(text, QStringLiteral("Los pagos efectuados al crédito OP2 son 2 y el plazo original era 0\nLos pagos efectuados no"
                                   " pueden ser mayores al plazo original del crédito, el proceso será cancelado"));
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Mensaje del sistema|") + text});
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LoanSettlementTest, TheMembersRowsAreReadOnceAndALoanWhoseItemChangedIsNamed) {
    // OP2 gets a pending item with a charge row, and a charge of OP1's October names OP2 as
    // its generator: the pass reads the member's items and charges once for the three loans
    // and, in a firm run, writes every loan's item closes, charges and new balance with one
    // statement each; the charge named by both loans is paid once. An item, a charge or the
    // balance of OP2 changed after it was read fails the run with OP2's message, the
    // snapshot back after the rollback.
    secondLoansPendingItem(october);
    insert(QStringLiteral("plcargospc"), {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"},
                                          {"dfechacort", october.date()}, {"ccodigocar", "C2"}, {"corigdeduc", "CR"},
                                          {"nmtocargos", 2}, {"nsaldocarg", 2}, {"cnumoperac", "OP1"}, {"ccodigener", "OP2"}});
    const QString before = testdb::snapshot(conn());
    struct Case {
        const char* name;
        int projection;
        const char* change;   // run after the read that `after` names
        const char* after;
        const char* problem;  // the start of the run's message; empty: it goes through
        const char* kept;     // curplcargospc01
    };
    const char* items = "AS n_rate FROM plenvitran i";
    const char* charges = "FROM plcargospc p";
    const char* changed = "La cuota de planilla del crédito OP2 con corte 31/10/2026 cambió mientras se liquidaba";
    const char* lockRead = "SELECT p.cnumoperac, p.nsaldocred FROM";   // the loans' lock, on either engine
    const Case cases[] = {
        // A projection writes nothing, so OP2 takes the shared charge again, as a read of its own would.
        {"projection", 1, nullptr, nullptr, "", "C1 0.00/5.00 2101, C2 0.00/2.00 , C1 0.00/3.00 2101, C2 0.00/2.00 "},
        {"firm run", 0, nullptr, nullptr, "", "C1 0.00/5.00 2101, C2 0.00/2.00 , C1 0.00/3.00 2101"},
        {"firm run, OP2's item paid meanwhile", 0, "UPDATE plenvitran SET nsaldoactu = 3 WHERE cnumoperac = 'OP2'", items, changed, ""},
        {"firm run, OP2's charge paid meanwhile", 0, "UPDATE plcargospc SET nsaldocarg = 1 WHERE cnumoperac = 'OP2'", charges, changed,
         ""},
        // The loans' new balances go at the pass's end, each named by the balance its lock read.
        {"firm run, OP2's balance changed after the loans' lock", 0, "UPDATE crprestamo SET nsaldocred = 450 WHERE cnumoperac = 'OP2'",
         lockRead,
         "El saldo del crédito OP2 cambió desde que se calculó la liquidación (ahora 500.00, la liquidación partió de 500.00)", ""},
        // The loans written are told from those that were not: the first of the list not
        // written is named, whether changed or gone.
        {"firm run, OP2 and OP3 changed after the loans' lock", 0,
         "UPDATE crprestamo SET nsaldocred = nsaldocred + 1 WHERE cnumoperac IN ('OP2', 'OP3')",
         lockRead,
         "El saldo del crédito OP2 cambió desde que se calculó la liquidación (ahora 500.00, la liquidación partió de 500.00)", ""},
        {"firm run, OP3 gone after the loans' lock", 0, "DELETE FROM crprestamo WHERE cnumoperac = 'OP3'",
         lockRead,
         "El saldo del crédito OP3 cambió desde que se calculó la liquidación (ahora 300.00, la liquidación partió de 300.00)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.values.vpbn_proyeccion = c.projection;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curplcargospc01.clear();
        ctx.cur_planideveng.clear();
        ctx.cur_aplicdeven.clear();
        listTheThreeLoans();
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) {
            sent << sql;
            if (c.change && sql.contains(QString::fromLatin1(c.after))) execAll(c.change);
        };
        PostingGuard guard(c.projection == 0);
        LoanSettlement s = settlementThrough(fc, guard);
        Decimal running(1000);
        ASSERT_TRUE(fc.begin());
        const bool ok = s.settleAll(running);
        const auto count = [&](const char* text) { return sent.filter(QString::fromUtf8(text)).size(); };
        EXPECT_EQ(count(items), 1);
        EXPECT_EQ(count(charges), 1);
        if (*c.problem) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(s.problem().startsWith(QString::fromUtf8(c.problem))) << s.problem().toStdString();
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
        } else {
            ASSERT_TRUE(ok) << s.problem().toStdString();
            EXPECT_EQ(count("UPDATE plenvitran SET nmtomorato = 0"), c.projection ? 0 : 1);
            EXPECT_EQ(count("UPDATE plcargospc SET"), c.projection ? 0 : 1);
            EXPECT_EQ(count("UPDATE crprestamo SET npagosefec"), c.projection ? 0 : 1);
            if (!c.projection) {
                EXPECT_EQ(rows(QStringLiteral("plenvitran"), QStringLiteral("cnumoperac, cstatuspla, nsaldoactu"),
                               QStringLiteral("cnumoperac, dfechacort")),
                          QStringLiteral("OP1/A/0 OP1/A/0 OP2/A/0"));
                EXPECT_EQ(rows(QStringLiteral("plcargospc"), QStringLiteral("cnumoperac, ccodigocar, nsaldocarg, nultimpago"),
                               QStringLiteral("cnumoperac, ccodigocar")),
                          QStringLiteral("OP1/C1/0/5 OP1/C2/0/2 OP2/C1/0/3"));
                EXPECT_CASH_INVARIANTS(fc);
            }
            EXPECT_EQ(keptCharges(), QString::fromLatin1(c.kept));
        }
        ASSERT_TRUE(fc.rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// Loans cancelled whole to the same day take the same new values: on SQLite one update
// writes them all, each loan named by its number and the balance its lock read, and a loan
// changed or gone after the lock is named as the update of every loan's own values names it.
TEST_P(LoanSettlementTest, LoansPaidOffAlikeAreWrittenTogetherAndAChangedOneIsNamed) {
    const QString before = testdb::snapshot(conn());
    struct Case {
        const char* name;
        const char* change;   // run after the loans' lock
        const char* problem;  // the start of the run's message; empty: it goes through
    };
    const Case cases[] = {
        {"nothing changed", nullptr, ""},
        {"OP2 changed", "UPDATE crprestamo SET nsaldocred = 450 WHERE cnumoperac = 'OP2'",
         "El saldo del crédito OP2 cambió desde que se calculó la liquidación (ahora 500.00, la liquidación partió de 500.00)"},
        {"OP3 gone", "DELETE FROM crprestamo WHERE cnumoperac = 'OP3'",
         "El saldo del crédito OP3 cambió desde que se calculó la liquidación (ahora 300.00, la liquidación partió de 300.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.values.vpbn_proyeccion = 0;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curcrprestamo01.clear();
        // Each amount covers the loan's balance, its items and its interest of 18.
        listLoan("OP1", "L1", 800, 823);
        listLoan("OP2", "L1", 500, 518);
        listLoan("OP3", "L2", 300, 318);
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) {
            sent << sql;
            if (c.change && sql.contains(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred FROM"))) execAll(c.change);
        };
        PostingGuard guard(true);
        LoanSettlement s = settlementThrough(fc, guard);
        Decimal running(2000);
        ASSERT_TRUE(fc.begin());
        const bool ok = s.settleAll(running);
        // SQLite's update binds the shared values once and names the loans by pairs.
        if (conn().isSqlite()) EXPECT_EQ(sent.filter(QStringLiteral("WHERE (cnumoperac, nsaldocred) IN")).size(), 1);
        if (*c.problem) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(s.problem().startsWith(QString::fromUtf8(c.problem))) << s.problem().toStdString();
        } else {
            ASSERT_TRUE(ok) << s.problem().toStdString();
            EXPECT_EQ(sent.filter(QStringLiteral("UPDATE crprestamo SET npagosefec")).size(), 1);
            EXPECT_EQ(loans(), QStringLiteral("OP1/0/3 OP2/0/3 OP3/0/3"));
        }
        ASSERT_TRUE(fc.rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The member's items the firm run's credits' reload kept in the run's transaction: the
// pass takes them instead of reading them while no row of the items, the loans or the lines
// was written since (SQLite's writer lock keeps other connections out); after such a write,
// in another transaction or for another member it reads them, and an item paid meanwhile
// is left as it now stands instead of being named as changed. PostgreSQL always reads.
TEST_P(LoanSettlementTest, TheItemsKeptByTheReloadAreTakenWhileNothingWroteThem) {
    secondLoansPendingItem(october);
    const QString before = testdb::snapshot(conn());
    struct Case {
        const char* name;
        const char* member;    // whose items are kept
        const char* change;    // run between the keeping and the pass
        bool commitBetween;    // the keeping's transaction ends before the pass
        int sqliteReads;       // the pass's reads of the items on SQLite
        const char* items;     // plenvitran after the pass
        const char* charges;   // plcargospc after the pass
    };
    const char* allClosed = "OP1/A/0 OP1/A/0 OP2/A/0";
    const char* chargesClosed = "OP1/C1/0/5 OP2/C1/0/3";
    const Case cases[] = {
        {"nothing written since", "100", nullptr, false, 0, allClosed, chargesClosed},
        {"a charge written since", "100", "UPDATE plcargospc SET nmtocargos = nmtocargos WHERE cnumoperac = 'OP1'", false, 0, allClosed,
         chargesClosed},
        {"OP2's item paid since", "100", "UPDATE plenvitran SET cstatuspla = 'A', nsaldoactu = 0 WHERE cnumoperac = 'OP2'", false, 1,
         allClosed, "OP1/C1/0/5 OP2/C1/3/0"},
        {"a loan written since", "100", "UPDATE crprestamo SET ccodigolin = 'L1' WHERE cnumoperac = 'OP2'", false, 1, allClosed,
         chargesClosed},
        {"a line's rate written since", "100", "UPDATE crcodlinea SET nintermora = 0 WHERE ccodigolin = 'L1'", false, 1, allClosed,
         chargesClosed},
        {"kept in an earlier transaction", "100", nullptr, true, 1, allClosed, chargesClosed},
        {"kept for another member", "200", nullptr, false, 1, allClosed, chargesClosed},
    };
    const char* itemsRead = "AS n_rate FROM plenvitran i";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.values.vpbn_proyeccion = 0;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curplcargospc01.clear();
        ctx.cur_planideveng.clear();
        ctx.cur_aplicdeven.clear();
        listTheThreeLoans();
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) { sent << sql; };
        ASSERT_TRUE(fc.begin());
        Cursor read;
        ASSERT_TRUE(fc.exec(memberItemsSql(fc, false), {QString::fromLatin1(c.member)}, &read));
        ctx.heldItems.keep(fc, QString::fromLatin1(c.member), read);
        if (c.change) execAll(c.change);
        if (c.commitBetween) ASSERT_TRUE(fc.commit() && fc.begin());
        sent.clear();
        PostingGuard guard(true);
        LoanSettlement s = settlementThrough(fc, guard);
        Decimal running(1000);
        ASSERT_TRUE(s.settleAll(running)) << s.problem().toStdString();
        EXPECT_EQ(sent.filter(QString::fromLatin1(itemsRead)).size(), isPg() ? 1 : c.sqliteReads);
        EXPECT_EQ(rows(QStringLiteral("plenvitran"), QStringLiteral("cnumoperac, cstatuspla, nsaldoactu"),
                       QStringLiteral("cnumoperac, dfechacort")),
                  QString::fromLatin1(c.items));
        EXPECT_EQ(rows(QStringLiteral("plcargospc"), QStringLiteral("cnumoperac, ccodigocar, nsaldocarg, nultimpago"),
                       QStringLiteral("cnumoperac, ccodigocar")),
                  QString::fromLatin1(c.charges));
        ASSERT_TRUE(fc.rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

TEST_P(LoanSettlementTest, TheMembersDaysAndLineFlagsComeFromHisLoadOnly) {
    // The arrears' days and each line's revolving flag, as his load read them, are not read
    // again; those of another member's load (here deliberately other values: a year of 300
    // days, 40 grace days, the flags swapped) are never used, and the pass reads its own.
    // Every case settles the loans to the same lines as a pass without any load's values.
    const int grace = loans::arrearsGraceDays(conn()), year = loans::fun_diasbaseasoc(conn(), QStringLiteral("100"));
    const auto daysOf = [](const char* member, int yearDays, int graceDays) {
        Cursor c(QStringList{"nnumerdias", "ndiasxano", "ndias_mora", "cidasociad"});
        c.append({Value(30), Value(yearDays), Value(graceDays), Value(QString::fromLatin1(member))});
        return c;
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int dayReads, flagReads;
    };
    const std::vector<Case> cases = {
        {"no load's values", [&] {}, 1, 2},
        {"his load", [&] {
             ctx.curDatosAso = daysOf("100", year, grace);
             ctx.loadedLines = {QStringLiteral("100"), std::nullopt, {{QStringLiteral("L1"), false}, {QStringLiteral("L2"), true}}};
         }, 0, 0},
        {"another member's load", [&] {
             ctx.curDatosAso = daysOf("200", 300, 40);
             ctx.loadedLines = {QStringLiteral("200"), std::nullopt, {{QStringLiteral("L1"), true}, {QStringLiteral("L2"), false}}};
         }, 1, 2},
        // A line the list did not carry is read.
        {"his load without OP3's line", [&] {
             ctx.curDatosAso = daysOf("100", year, grace);
             ctx.loadedLines = {QStringLiteral("100"), std::nullopt, {{QStringLiteral("L1"), false}}};
         }, 0, 1},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.values.vpbn_proyeccion = 1;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curliquidacion.clear();
        ctx.cur_planideveng.clear();
        ctx.cur_aplicdeven.clear();
        ctx.curDatosAso = Cursor();
        ctx.loadedLines = {};
        listTheThreeLoans();
        c.arrange();
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) { sent << sql; };
        PostingGuard guard(false);
        LoanSettlement s = settlementThrough(fc, guard);
        Decimal running(1000);
        ASSERT_TRUE(s.settleAll(running)) << s.problem().toStdString();
        EXPECT_EQ(sent.filter(QStringLiteral("ndias_mora")).size(), c.dayReads);
        EXPECT_EQ(sent.filter(QStringLiteral("ndiasxano")).size(), c.dayReads);
        EXPECT_EQ(sent.filter(QStringLiteral("ccrerevolu")).size(), c.flagReads);
        if (expected.isEmpty()) expected = lines();
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(running, Decimal(77));
    }
}

VELNOR_DB_TEST_SUITE(LoanSettlementTest);
