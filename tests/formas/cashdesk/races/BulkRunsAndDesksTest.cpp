// A bulk product run and cash desks on the same members at once, each on its own
// connection in its own thread: the run writes every member's instance of its products,
// the receipts write their member's instances, and both draw from one movement type's
// counter and one entry type's counter. None refuses another (the server counts no
// deadlock), every movement and entry number runs on without a gap or a repeat, and each
// instance holds its start and what its movements moved.
#include "CashApplyData.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/savings/runs/BulkAmountApplication.h"
#include "formas/savings/runs/BulkProductChange.h"
#include "formas/savings/runs/ProductChangeRun.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace cashdesk;
using cashapplydata::Options;
namespace amount = savings::amountapplication;
namespace change = savings::bulkchange;

class BulkRunsAndDesks : public DbTest {
protected:
    Options o;
    cashapplydata::Answers answers;
    DialogsInstaller installed{answers};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        o.members = 24;
        o.desks = 2;
        QString error;
        ASSERT_TRUE(cashapplydata::seed(conn(), o, &error)) << error.toStdString();
        // The products post their entries under the desks' entry type, which numbers them
        // itself. The amount application's movements are deposits of the desks' deposit
        // type; the product change moves the second product into the first by the desks'
        // withdrawal and deposit types.
        exec("UPDATE cotipasien SET cmanconsec = 'S' WHERE ctipasient = ?", {cashapplydata::kEntryType});
        exec("UPDATE decdeducci SET ctipasient = ?, cascotrans = 'S', ctranferen = 'S', ccodmoneda = '001'",
             {cashapplydata::kEntryType});
        exec("UPDATE detipmovim SET ccuentacon = '5-01' WHERE ccodmovimi = ?", {cashapplydata::kDepositType});
        exec("UPDATE asmaestras SET ccondasoci = '01'");
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (ccamproret, ccamprodep, cvalidausu) VALUES (?, ?, 'N')",
             {cashapplydata::kWithdrawalType, cashapplydata::kDepositType});
    }
    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << sql << ": " << conn().lastError().toStdString();
    }
    qint64 number(const QString& sql) { return conn().scalar(sql).toString().trimmed().toLongLong(); }
    qint64 deadlocks() {
        conn().exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return number(QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"));
    }
    // The numbers of `sql` (one column, ascending) run from `first` without a gap or a
    // repeat up to one below `next`.
    void expectRun(const char* what, const QString& sql, qint64 first, qint64 next) {
        Cursor rows;
        ASSERT_TRUE(conn().exec(sql, {}, &rows)) << conn().lastError().toStdString();
        EXPECT_EQ(rows.rowCount(), next - first) << what;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, 0).toString().trimmed().toLongLong() != first + r) {
                ADD_FAILURE() << what << ": " << first + r << " missing or repeated";
                break;
            }
    }

    // Each instance's balance less what its movements moved: "member product-number
    // amount", in key order.
    QStringList holdings() {
        Cursor rows;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT i.cidasociad, i.ccoddeducc, i.nmtoprinci + i.nmtointere -"
                                               " COALESCE((SELECT SUM(CASE WHEN t.coperadora = '-' THEN -1 ELSE 1 END"
                                               " * (h.nmontomovi + h.nintermovi)) FROM dehistosoc h"
                                               " JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                               " WHERE h.cidasociad = i.cidasociad AND h.ccoddeducc = i.ccoddeducc"
                                               " AND h.cnumdeducc = i.cnumdeducc), 0)"
                                               " FROM dededucaso i ORDER BY i.cidasociad, i.ccoddeducc"),
                                {}, &rows))
            << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, 0).toString().trimmed() + u' ' + rows.value(r, 1).toString().trimmed() + u' ' +
                       rows.value(r, 2).toDecimal().toString(2);
        return out;
    }

    amount::Input surplus() const {
        amount::Input in;
        in.product = cashapplydata::kProductA;
        in.memberCondition = QStringLiteral("01");
        in.payrollType = QStringLiteral("01");
        in.employer = QStringLiteral("%");
        in.cutOff = o.today;
        in.movementType = cashapplydata::kDepositType;
        in.amount = Decimal(240);
        in.user = cashapplydata::kUser;
        in.workingDate = o.today;
        return in;
    }
    change::Input moveInto() const {
        change::Input in;
        in.originProduct = cashapplydata::kProductB;
        in.originNumber = QStringLiteral("001");
        in.destinationProduct = cashapplydata::kProductA;
        in.destinationNumber = QStringLiteral("001");
        in.filter = change::Filter::None;
        in.comment = QStringLiteral("TRASLADO");
        in.user = cashapplydata::kUser;
        in.workingDate = in.startDate = o.today;
        return in;
    }

    // One bulk run on its own connection: empty when it stood, else what it said.
    using BulkRun = std::function<QString(Connection&)>;
    BulkRun amountApplication() const {
        return [in = surplus()](Connection& c) {
            amount::BulkAmountApplication run(c);
            const amount::Plan plan = run.plan(in);
            if (!plan.ok) return plan.message;
            const amount::Result r = run.run(in, plan);
            return r.ok ? QString() : r.message + u' ' + c.lastError();
        };
    }
    BulkRun productChange() const {
        return [in = moveInto()](Connection& c) {
            const change::Result r = change::BulkProductChange(c).run(in);
            return r.ok ? QString() : r.message;
        };
    }
    // The change of product of one member, 10.00 of the second product's principal into
    // the first, each time the next member.
    BulkRun oneMembersChange() const {
        auto next = std::make_shared<int>(0);
        return [this, next](Connection& c) {
            const int member = 1 + (*next)++ % o.members;
            savings::productchange::ChangeRequest r;
            r.memberId = cashapplydata::memberId(member);
            r.origin = {QString(), cashapplydata::kProductB, QStringLiteral("001"), QStringLiteral("001")};
            r.destination = {QString(), cashapplydata::kProductA, QStringLiteral("001"), QStringLiteral("001")};
            r.principal = r.destinationPrincipal = r.principalCarried = Decimal(10);
            r.withdrawalType = cashapplydata::kWithdrawalType;
            r.depositType = cashapplydata::kDepositType;
            r.user = cashapplydata::kUser;
            r.workingDate = o.today;
            const auto done = savings::productchange::ProductChangeRun(c).run(r);
            return done.ok ? QString() : done.message;
        };
    }

    // `run` made kRuns times on a connection of its own while each desk applies deposits
    // for its half of the members on its own, until the runs end. Then: no refusal, no
    // deadlock, every number once and in one run, every instance its start and its
    // movements.
    void runAlongsideDesks(const BulkRun& run, bool movementsWithoutGaps) {
        constexpr int kRuns = 25;
        constexpr int kMostReceipts = 400;
        const qint64 deadlocksBefore = isPg() ? deadlocks() : 0;
        const qint64 movementsBefore = number(QStringLiteral("SELECT COUNT(*) FROM dehistosoc"));
        const QStringList before = holdings();
        auto bulkLink = scratch().openAnother();
        ASSERT_TRUE(bulkLink);
        std::vector<std::unique_ptr<Connection>> deskLinks;
        for (int d = 0; d < o.desks; ++d) deskLinks.push_back(scratch().openAnother());

        QMutex lock;
        QStringList refusals;
        auto refused = [&](const QString& what) {
            QMutexLocker g(&lock);
            refusals << what;
        };
        std::atomic<bool> runsDone{false};
        std::atomic<int> runsMade{0}, receiptsMade{0};
        std::thread bulk([&] {
            for (int k = 0; k < kRuns; ++k) {
                const QString failed = run(*bulkLink);
                if (!failed.isEmpty()) {
                    refused(QStringLiteral("corrida: ") + failed);
                    break;
                }
                ++runsMade;
            }
            runsDone = true;
        });
        std::vector<std::thread> desks;
        for (int d = 0; d < o.desks; ++d)
            desks.emplace_back([&, d] {
                Connection& c = *deskLinks[size_t(d)];
                for (int k = 0; k < kMostReceipts && !runsDone; ++k) {
                    const int member = 1 + d + 2 * (k % (o.members / 2));
                    window::ReceiptCapture capture = cashapplydata::receipt(
                        o, member, k, QStringLiteral("desk%1-%2").arg(d).arg(m_receipts + k));
                    const apply::ReceiptHeader header = cashapplydata::header(member);
                    apply::CashTransactionApply a(c, cashapplydata::desk(o, d));
                    if (!a.prepare(capture, header)) return refused(QStringLiteral("prepare"));
                    const apply::ApplyResult r = a.run(capture, header);
                    if (!r.ok) return refused(QStringLiteral("recibo: ") + r.message);
                    ++receiptsMade;
                }
            });
        bulk.join();
        for (auto& t : desks) t.join();
        bulkLink.reset();
        deskLinks.clear();
        m_receipts += receiptsMade;

        EXPECT_EQ(refusals.join(u'\n').toStdString(), "");
        EXPECT_EQ(runsMade, kRuns);
        EXPECT_GT(receiptsMade, 0);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM caenctrans")), m_receipts);
        // Two deposits a receipt, and the run's own.
        EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM dehistosoc")), movementsBefore + 2 * receiptsMade);
        for (const QString& type : {cashapplydata::kDepositType, cashapplydata::kWithdrawalType}) {
            const QString numbers =
                QStringLiteral("SELECT nnumconsec FROM dehistosoc WHERE ctipomovim = '%1' ORDER BY nnumconsec").arg(type);
            const qint64 next = number(QStringLiteral("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = '%1'").arg(type));
            if (movementsWithoutGaps) {
                expectRun(qPrintable(type), numbers, type == cashapplydata::kDepositType ? 10 : 20, next);
                continue;
            }
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT nnumconsec) FROM dehistosoc WHERE ctipomovim = '%1'")
                                 .arg(type)),
                      0)
                << qPrintable(type) << ": a number used twice";
            EXPECT_LT(number(QStringLiteral("SELECT COALESCE(MAX(nnumconsec), 0) FROM dehistosoc WHERE ctipomovim = '%1'").arg(type)),
                      next)
                << qPrintable(type) << ": a number past the counter";
        }
        expectRun("CAJ", QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = 'CAJ' ORDER BY cnumasient"), 123,
                  number(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CAJ'")));
        EXPECT_EQ(holdings(), before);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM (SELECT cnumasient FROM codesgnoapli GROUP BY ctipasient, cnumasient"
                                        " HAVING SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END) <> 0) u")),
                  0)
            << "an entry that does not balance";

        if (isPg()) {
            // The server's count of deadlocks, once the sessions have ended.
            qint64 after = deadlocks();
            for (int i = 0; i < 10 && after == deadlocksBefore; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                after = deadlocks();
            }
            EXPECT_EQ(after, deadlocksBefore) << "the server broke a deadlock between the run and the desks";
        }
    }

    qint64 m_receipts = 0;   // receipts applied by the cases so far
};

// Each bulk run over every member, again and again, while two desks apply their
// members' deposits into the same instances: the amount application shares a surplus
// out over the first product's instances; one member's change of product at a time,
// member after member, moves 10.00 of the second product into the first; the bulk
// product change moves the second product's balances into the first's.
TEST_P(BulkRunsAndDesks, ABulkRunAndReceiptsNeverRefuseOneAnother) {
    // The product change draws the numbers of a member's movements in a fixed order and
    // leaves unwritten those of a movement the member has not (no interest to move): its
    // movement numbers are each used once, with gaps.
    const struct {
        const char* name;
        BulkRun run;
        bool movementsWithoutGaps;
    } cases[] = {{"aplicación de monto", amountApplication(), true},
                 {"cambio de producto de un asociado", oneMembersChange(), true},
                 {"cambio de producto", productChange(), false}};
    for (const auto& bulkCase : cases) {
        SCOPED_TRACE(bulkCase.name);
        runAlongsideDesks(bulkCase.run, bulkCase.movementsWithoutGaps);
        if (HasFailure()) return;
    }
}

VELNOR_DB_TEST_SUITE(BulkRunsAndDesks);

}  // namespace
