// Desks applying receipts at the same moment, each on its own connection in its own
// thread: the numbers they draw, and the state two of them contend for (a draft, an
// instance's balance, one capture applied twice). Where one desk must lose, the first
// desk waits inside its transaction, after its desk balance moved, until the second has
// started, so the second really meets the first's claims: it waits for the first's locks
// (PostgreSQL's row locks; SQLite's write lock, BEGIN IMMEDIATE and the busy timeout) and
// is then refused with its message, leaving no row.
#include "CashApplyData.h"
#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/apply/loans/DraftHistory.h"
#include "formas/cashdesk/apply/loans/LoanMark.h"
#include "formas/cashdesk/apply/loans/LoanPosting.h"
#include "formas/cashdesk/apply/products/ProductPostings.h"

#include <QSemaphore>
#include <QSet>

#include <latch>
#include <thread>

namespace {

using namespace cashdesk;
using cashapplydata::Options;

struct Job {
    int desk = 0;
    int member = 1;
    window::ReceiptCapture capture;
};

class ConcurrentDesks : public DbTest {
protected:
    Options o;
    cashapplydata::Answers answers;
    DialogsInstaller installed{answers};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        o.members = 40;
        o.desks = 4;
        o.globalCounter = true;
        adjust(o);
        QString error;
        ASSERT_TRUE(cashapplydata::seed(conn(), o, &error)) << error.toStdString();
    }
    // The data a fixture of its own seeds instead.
    virtual void adjust(Options&) {}
    void TearDown() override {
        if (!IsSkipped() && m_db && m_db->conn) EXPECT_CASH_INVARIANTS(conn());
        DbTest::TearDown();
    }

    static apply::ApplyResult applyOn(Connection& c, const Options& o, Job& job) {
        apply::CashTransactionApply a(c, cashapplydata::desk(o, job.desk));
        const apply::ReceiptHeader header = cashapplydata::header(job.member);
        if (!a.prepare(job.capture, header)) {
            apply::ApplyResult refused;
            refused.message = QStringLiteral("prepare refused");
            return refused;
        }
        return a.run(job.capture, header);
    }

    // The jobs' lists, each list applied in order by a thread of its own, all threads
    // starting together.
    std::vector<std::vector<apply::ApplyResult>> together(std::vector<std::vector<Job>> lists) {
        std::vector<std::vector<apply::ApplyResult>> results(lists.size());
        std::vector<std::unique_ptr<Connection>> connections;
        for (size_t i = 0; i < lists.size(); ++i) connections.push_back(scratch().openAnother());
        std::latch ready(std::ptrdiff_t(lists.size()));
        std::vector<std::thread> threads;
        for (size_t i = 0; i < lists.size(); ++i)
            threads.emplace_back([&, i] {
                ready.arrive_and_wait();
                for (Job& job : lists[i]) results[i].push_back(applyOn(*connections[i], o, job));
            });
        for (auto& t : threads) t.join();
        return results;
    }

    // The first job holds its transaction open, after its desk balance moved, until the
    // second has begun; the second then meets the first's claims.
    std::pair<apply::ApplyResult, apply::ApplyResult> contend(Job first, Job second) {
        auto a = scratch().openAnother(), b = scratch().openAnother();
        ForwardingConnection holding(*a);
        QSemaphore inside;
        holding.afterStatement = [&](const QString& sql) {
            if (!sql.startsWith(QLatin1String("UPDATE casaldocaj"))) return;
            inside.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        };
        apply::ApplyResult one, two;
        std::thread t1([&] { one = applyOn(holding, o, first); });
        std::thread t2([&] {
            inside.acquire();
            two = applyOn(*b, o, second);
        });
        t1.join();
        // A first desk refused before it moved the balance lets the second go.
        if (inside.available() == 0 && !one.ok) inside.release();
        t2.join();
        return {one, two};
    }

    qint64 count(const QString& sql, const Params& p = {}) { return conn().scalar(sql, p).toInt(); }
    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << sql << ": " << conn().lastError().toStdString();
    }
    // The receipts, their numbers and their entries' numbers: none drawn twice.
    void expectNumbersOnce(qint64 receipts) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans")), receipts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT cnumrecibo) FROM caenctrans")), receipts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT cnumasient) FROM caenctrans")), receipts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM coasientos")), receipts);
    }
    // One product draft in transit of member 1 on 0005-001, with its prepared entry line.
    void addDraft(qint64 number, const Decimal& principal) {
        const QString member = cashapplydata::memberId(1);
        ASSERT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccoddeducc, cnumdeducc, ccodconcep,"
                           " nmontotran, namorprinc, ninteresco, nmontcargo, ncuotadmin, ccodigousu, nnumecuota, cstatustra,"
                           " cmovianula, dfechacrea) VALUES (?, ?, 'PR', '0005', '001', '0101', ?, ?, 0, 0, 0, 'PEPE', 2, 'P',"
                           " 'N', ?)"),
            {number, member, principal, principal, QDateTime(o.today.addDays(-2), QTime(9, 0))}))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO deultintap (nconstrans) VALUES (?)"), {number}));
        const QString entry = QStringLiteral("G-%1").arg(number);
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO caasientos (cnumasient, nconstrans) VALUES (?, ?)"), {entry, number}));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                                               " cdetalleli, ntipocambi, cidasociad) VALUES (?, '2-10', 'CR', ?, 'GIRO',"
                                               " 'Giro de ahorro', 1, ?)"),
                                {entry, principal, member}));
    }
    Job draftJob(int desk, qint64 number, const Decimal& principal, const QString& key) {
        Job j{desk, 1, {}};
        window::TransactionLine l = cashapplydata::productDeposit(o, cashapplydata::kProductA, principal);
        l.nconstrans = number;
        l.corigenmov = QStringLiteral("A");
        j.capture.cur_catransacc = {l};
        j.capture.cur_formapago = {cashapplydata::cashFor(principal)};
        j.capture.applyKey = key;
        return j;
    }
    // Member 1's payment of the oldest instalment of loan `which`, in cash; on the loan's
    // administrative arrangement when `arrangement`.
    Job loanJob(int desk, const QString& key, int which = 1, bool arrangement = false) {
        Job j{desk, 1, {}};
        j.capture.header.cinstuasoc = QStringLiteral("E1");
        j.capture.header.ctipoplani = QStringLiteral("01");
        window::TransactionLine l = cashapplydata::loanPayment(o, 1, which, 1);
        if (arrangement) l.carregload = QStringLiteral("S");
        j.capture.cur_catransacc = {l};
        j.capture.cur_formapago = {cashapplydata::cashFor(j.capture.lineTotal())};
        j.capture.applyKey = key;
        return j;
    }
    Job withdrawalJob(int desk, const Decimal& amount, const QString& key) {
        Job j{desk, 1, {}};
        j.capture.movement = window::MovementKind::Withdrawal;
        j.capture.cur_catransacc = {cashapplydata::productWithdrawal(o, cashapplydata::kProductA, amount)};
        j.capture.applyKey = key;
        return j;
    }
};

// Four desks on the global receipt counter and one entry type, ten receipts each at once:
// every receipt applied, no receipt or entry number drawn twice, the counters past them.
TEST_P(ConcurrentDesks, DesksAtOnceDrawEveryNumberOnce) {
    std::vector<std::vector<Job>> lists(size_t(o.desks));
    for (int d = 0; d < o.desks; ++d)
        for (int k = 0; k < 10; ++k) {
            const int member = d * 10 + k + 1;
            lists[size_t(d)].push_back({d, member, cashapplydata::receipt(o, member, member, QStringLiteral("desk"))});
        }
    const auto results = together(std::move(lists));
    for (const auto& list : results)
        for (const auto& r : list) EXPECT_TRUE(r.ok) << r.message.toStdString();
    expectNumbersOnce(40);
    EXPECT_EQ(count(QStringLiteral("SELECT nnumrecibo FROM caparametr")), 540);
    EXPECT_EQ(count(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CAJ'")), 163);
    for (int d = 0; d < o.desks; ++d)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE ccodigocaj = ?"), {cashapplydata::deskCode(d)}), 10);
}

// The races with one winner: the loser waits for the winner's claim, is refused with its
// message and leaves no row of its own.
TEST_P(ConcurrentDesks, TwoDesksContendingHaveOneWinner) {
    const Decimal held = cashapplydata::startPrincipal(1, cashapplydata::kProductA);
    const Decimal moreThanHalf = (held * Decimal::fromString(QStringLiteral("0.6"))).rounded(2);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<Job(int desk, const QString& key)> job;
        bool sameKey;
        std::function<QString(const apply::ApplyResult& winner)> refusal;
    } cases[] = {
        {"two desks applying one draft", [&] { addDraft(900, Decimal(80)); },
         [&](int d, const QString& key) { return draftJob(d, 900, Decimal(80), key); }, false,
         [](const apply::ApplyResult&) { return apply::loans::draftAlreadyAppliedMessage(); }},
        {"two desks withdrawing more than the instance holds", [] {},
         [&](int d, const QString& key) { return withdrawalJob(d, moreThanHalf, key); }, false,
         [](const apply::ApplyResult&) {
             return apply::products::ProductPostings::balanceShortMessage(cashapplydata::kProductA, QStringLiteral("001"));
         }},
        {"two desks paying one loan's instalment", [] {}, [&](int d, const QString& key) { return loanJob(d, key); }, false,
         [](const apply::ApplyResult&) {
             return apply::loans::changedSinceMessage(cashapplydata::loanNumber(1, 1), cashapplydata::kUser);
         }},
        // The second desk meets the loan's claim before the plan's: the plan's own check
        // stays a second line of defence.
        {"two desks paying one arrangement",
         [&] {
             const QString op = cashapplydata::loanNumber(1, 2);
             exec("UPDATE crprestamo SET carregload = 'S' WHERE cnumoperac = ?", {op});
             exec("INSERT INTO crarregadm (cnumoperac, cconsearre) VALUES (?, '1')", {op});
             exec("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago, nmontocanc) VALUES (?, '1', ?, ?, 0)",
                  {op, QDateTime(o.today, QTime(0, 0)), cashapplydata::loanPayment(o, 1, 2, 1).nmontotran});
         },
         [&](int d, const QString& key) { return loanJob(d, key, 2, true); }, false,
         [](const apply::ApplyResult&) {
             return apply::loans::changedSinceMessage(cashapplydata::loanNumber(1, 2), cashapplydata::kUser);
         }},
        {"one capture applied from two connections", [] {},
         [&](int, const QString& key) { return Job{0, 1, cashapplydata::receipt(o, 1, 7, key)}; }, true,
         [](const apply::ApplyResult& winner) { return apply::CashTransactionApply::alreadyAppliedMessage(winner.numerorecibo); }},
    };
    int receipts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QString key = QStringLiteral("race-%1").arg(receipts);
        const auto [one, two] = contend(c.job(0, key), c.job(1, c.sameKey ? key : key + QStringLiteral("-b")));
        ASSERT_TRUE(one.ok) << one.message.toStdString();
        EXPECT_FALSE(two.ok);
        EXPECT_EQ(two.message.toStdString(), c.refusal(one).toStdString());
        EXPECT_EQ(two.refusedAsApplied, c.sameKey);
        ++receipts;
        expectNumbersOnce(receipts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE capplykey LIKE ?"), {key + u'%'}), 1);
        EXPECT_CASH_INVARIANTS(conn());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cagirotran WHERE nconstrans = 900")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dehistosoc WHERE ctipomovim = '0102'")), 1);
    for (int which : {1, 2})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE cnumoperac = ?"), {cashapplydata::loanNumber(1, which)}),
                  1);
    // The arrangement's plan paid once, and the loan no longer under it.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmontocanc FROM crplanarre")).toDecimal(),
              cashapplydata::loanPayment(o, 1, 2, 1).nmontotran);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT carregload FROM crprestamo WHERE cnumoperac = ?"),
                            {cashapplydata::loanNumber(1, 2)}).toString(), QStringLiteral("N"));
}

// Two desks that do not contend for anything but the counters both apply, the second
// waiting for the first's transaction (on SQLite at its BEGIN IMMEDIATE, under the busy
// timeout; on PostgreSQL at the shared entry counter).
TEST_P(ConcurrentDesks, SecondDeskWaitsForTheFirstAndBothApply) {
    const auto [one, two] = contend(Job{0, 1, cashapplydata::receipt(o, 1, 1, QStringLiteral("wait"))},
                                    Job{1, 2, cashapplydata::receipt(o, 2, 2, QStringLiteral("wait"))});
    EXPECT_TRUE(one.ok) << one.message.toStdString();
    EXPECT_TRUE(two.ok) << two.message.toStdString();
    expectNumbersOnce(2);
    // The first desk drew first: its numbers are the lower ones.
    EXPECT_LT(one.numerorecibo, two.numerorecibo);
    EXPECT_LT(one.asiento, two.asiento);
}

// A loan line built at one desk while another desk pays the same loan within the same
// second, its commit landing between the line's build and its apply: the line's stamp
// (10:15:30.6) is later than the payment's (10:15:30, the second cut), so only the loan's
// mark tells it is stale. Each member's loan is raced once; a line built after the
// payment still applies.
TEST_P(ConcurrentDesks, LineBuiltBeforeAnotherDesksPaymentIsRefused) {
    auto first = scratch().openAnother(), second = scratch().openAnother();
    const QDateTime built(o.today, QTime(10, 15, 30, 600));
    for (int member = 1; member <= 4; ++member) {
        SCOPED_TRACE(member);
        const QString op = cashapplydata::loanNumber(member, 1);
        Job stale = loanJob(1, QStringLiteral("stale-%1").arg(member));
        stale.member = member;
        stale.capture.cur_catransacc = {cashapplydata::loanPayment(o, member, 1, 1)};
        stale.capture.cur_catransacc[0].dfetransac = built;
        stale.capture.cur_catransacc[0].loanMark = apply::loans::readLoanMark(*second, op);
        ASSERT_TRUE(stale.capture.cur_catransacc[0].loanMark.has_value());
        stale.capture.cur_formapago = {cashapplydata::cashFor(stale.capture.lineTotal())};

        Job paying = loanJob(0, QStringLiteral("paid-%1").arg(member));
        paying.member = member;
        paying.capture.cur_catransacc = {cashapplydata::loanPayment(o, member, 1, 1)};
        paying.capture.cur_formapago = {cashapplydata::cashFor(paying.capture.lineTotal())};
        const apply::ApplyResult paid = applyOn(*first, o, paying);
        ASSERT_TRUE(paid.ok) << paid.message.toStdString();

        const qint64 receipts = count(QStringLiteral("SELECT COUNT(*) FROM caenctrans"));
        const apply::ApplyResult refused = applyOn(*second, o, stale);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message.toStdString(), apply::loans::changedSinceMessage(op, cashapplydata::kUser).toStdString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans")), receipts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE cnumoperac = ?"), {op}), 1);
        EXPECT_CASH_INVARIANTS(conn());
    }
    // Built again on the loan as it now stands, the line applies.
    Job fresh = loanJob(1, QStringLiteral("fresh"));
    fresh.capture.cur_catransacc[0].dfetransac = built;
    fresh.capture.cur_catransacc[0].loanMark = apply::loans::readLoanMark(*second, cashapplydata::loanNumber(1, 1));
    const apply::ApplyResult applied = applyOn(*second, o, fresh);
    EXPECT_TRUE(applied.ok) << applied.message.toStdString();
}

VELNOR_DB_TEST_SUITE(ConcurrentDesks);

// Ten desks, each with its own receipt counter, serving the same fifty members at once.
class ManyDesksSharedMembers : public ConcurrentDesks {
protected:
    void adjust(Options& options) override {
        options.members = 50;
        options.desks = 10;
        options.globalCounter = false;
    }
};

// Every receipt applied and the invariants hold, though the desks' receipt numbers say
// nothing of which movement of an instance came last; a balance set apart from its
// movements on purpose is still caught.
TEST_P(ManyDesksSharedMembers, InvariantsHoldAndStillCatchABrokenBalance) {
    std::vector<std::vector<Job>> lists(size_t(o.desks));
    for (int d = 0; d < o.desks; ++d)
        for (int k = 0; k < 8; ++k) {
            const int member = (d * 7 + k * 3) % o.members + 1;
            lists[size_t(d)].push_back(
                Job{d, member, cashapplydata::receipt(o, member, d * 100 + k, QStringLiteral("shared-%1").arg(d))});
        }
    for (const auto& list : together(std::move(lists)))
        for (const auto& r : list) EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans")), 80);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT cnumasient) FROM caenctrans")), 80);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT ccodigocaj || cnumrecibo) FROM caenctrans")), 80);
    EXPECT_CASH_INVARIANTS(conn());

    const Params instance{cashapplydata::memberId(1), cashapplydata::kProductA};
    exec("UPDATE dededucaso SET nmtoprinci = nmtoprinci + 1 WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = '001'",
         instance);
    const QStringList found = cashinvariants::problems(conn());
    ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.front().startsWith(QStringLiteral("producto con saldo distinto de su último movimiento: ")
                                         + cashapplydata::memberId(1)))
        << found.front().toStdString();
    exec("UPDATE dededucaso SET nmtoprinci = nmtoprinci - 1 WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = '001'",
         instance);
}

VELNOR_DB_TEST_SUITE(ManyDesksSharedMembers);

// Desks with receipt counters of their own.
class DesksWithTheirOwnCounters : public ConcurrentDesks {
protected:
    void adjust(Options& options) override { options.globalCounter = false; }
};

// Two desks with receipt counters of their own, serving other members, share only the
// counters a receipt claims in its last step: on PostgreSQL the second desk applies while
// the first is held mid-receipt, after its desk balance moved, and so takes the lower
// entry number; on SQLite it waits for the first's write lock, as ever.
TEST_P(DesksWithTheirOwnCounters, ASecondDeskIsNotHeldByTheFirstsCounters) {
    const auto [one, two] = contend(Job{0, 1, cashapplydata::receiptWithLoans(o, 1, 1, 1, QStringLiteral("held"))},
                                    Job{1, 2, cashapplydata::receiptWithLoans(o, 2, 2, 1, QStringLiteral("free"))});
    ASSERT_TRUE(one.ok) << one.message.toStdString();
    ASSERT_TRUE(two.ok) << two.message.toStdString();
    if (conn().isPostgres()) EXPECT_LT(two.asiento.toStdString(), one.asiento.toStdString());
    else EXPECT_LT(one.asiento.toStdString(), two.asiento.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT cnumasient) FROM caenctrans")), 2);
    // The loan transactions and product movements carry the drawn entry numbers, one for
    // each of the receipts' loan and product lines.
    const Params entries{one.asiento, two.asiento};
    const auto lines = [&](const char* kind) {
        return count(QStringLiteral("SELECT COUNT(*) FROM catransacc WHERE ctipotrans = ? AND cnumasient IN (?, ?)"),
                     {QString::fromLatin1(kind), one.asiento, two.asiento});
    };
    EXPECT_GT(lines("CR"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE cnumasient IN (?, ?)"), entries), lines("CR"));
    EXPECT_GT(lines("PR"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dehistosoc WHERE cnumasient IN (?, ?)"), entries), lines("PR"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE nnumconsec < 0")), 0);
}

VELNOR_DB_TEST_SUITE(DesksWithTheirOwnCounters);

}  // namespace
