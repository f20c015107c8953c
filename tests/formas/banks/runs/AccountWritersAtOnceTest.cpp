// The writers of one bank account and one entry type working at once, each workstation its
// own connection: bank notes saved (an entry each), payment requests saved, requests run
// to cheques (an entry each), cheques saved to print and issued (an entry each), hundreds
// of times. None refuses another (no deadlock: the server counts none), and every number
// they draw (the notes', the requests', the cheques', the entries') runs on without a gap
// or a repeat, the balances equal to the documents.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "TestDb.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/banks/requests/PaymentRequestSave.h"
#include "formas/banks/runs/RequestsToCheques.h"

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Answers the issue's question with yes, so that it can run on a thread with nobody at the screen.
class NoQuestions final : public cheques::IssueQuestions {
public:
    bool useDefaultLayout() override { return true; }
};

bankdocs::DocumentLine line(const char* account, const Decimal& debit, const Decimal& credit) {
    bankdocs::DocumentLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.nmontodebe = debit;
    l.nmontohabe = credit;
    l.cdocurefer = QStringLiteral("REF");
    l.cdetalleli = QStringLiteral("Detalle");
    l.ntipocambi = Decimal(1);
    return l;
}

// Every writer is pointed at account 1 and entry type CHQ, so they all compete for the same
// counters and balances.
class AccountWritersAtOnceTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Continuous forms: a cheque saved waits for the issue, which writes its entry and
        // raises the transit; the notes write theirs at the save, the requests' cheques at
        // the run (the installation that applies them on continuous forms too). One entry
        // type for all.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        // The counters start at known values, which the test later uses as the first number of
        // each run. The balance of 1,000,000 is far above what is drawn from it: 100 debit notes
        // of 1 and 300 cheques of 10 take 3,100.
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cformconti = 'S', cgenasicon = 'S', caplasiban = 'N', ccontorden = 'S',"
             " cemicomdep = 'N', cemicomndb = 'N', csobregira = 'N', nmontosobr = 0, nsaldactu = 1000000, nsaldtran = 0,"
             " nconseccks = 500, nconsecdep = 300, nconsecndb = 700, nconseorde = 25 WHERE cctabancar = '1'");
    }

    // Each document is handed in with number 1, yet the runs are expected from 300, 500 and 700:
    // the number stored has to be drawn by the save, not taken from the input.
    static bankdocs::DocumentInput note(const QString& type) {
        bankdocs::DocumentInput d;
        d.ccodibanca = QStringLiteral("01");
        d.cnombbanca = QStringLiteral("Banco Nacional");
        d.cctabancar = QStringLiteral("1");
        d.ctipodocum = type;
        d.nnumdocume = 1;
        d.movementDate = d.workingDate = QDate::currentDate();
        // The balance checks at the end count on these amounts: 10 for a cheque, 1 for a deposit
        // or a debit note.
        const Decimal amount(type == u"CKS" ? 10 : 1);
        d.nmontomovi = amount;
        d.cbenefbanc = QStringLiteral("JUAN PEREZ");
        d.description = QStringLiteral("Nota bancaria");
        d.user = QStringLiteral("ANA");
        // A deposit debits the bank's ledger account 110101; a debit note or a cheque credits it.
        // The counter-line takes the other side, so the lines balance.
        const bool in = type == u"DEP";
        d.lines = {line("110101", in ? amount : Decimal(), in ? Decimal() : amount),
                   line("550101", in ? Decimal() : amount, in ? amount : Decimal())};
        return d;
    }
    // Both request workstations hand in number 25 every time, as screens opened on the same next
    // number would; the expected run without repeats shows that the save gives each its own. The
    // amount of 10 equals that of a saved cheque, so the balance formula needs only one figure for
    // both.
    static requests::PaymentRequestInput request() {
        requests::PaymentRequestInput in;
        in.header.cctabancar = QStringLiteral("1");
        in.header.nnumdocume = 25;
        in.header.cbenefbanc = QStringLiteral("JUAN PEREZ");
        in.header.nmontomovi = Decimal(10);
        in.header.description = QStringLiteral("Pago de servicios");
        in.header.user = QStringLiteral("ANA");
        in.movementDate = in.liquidationDate = in.workingDate = QDate::currentDate();
        in.lines = {line("110101", Decimal(), Decimal(10)), line("550101", Decimal(10), Decimal())};
        return in;
    }
    // The first few documents of `type` in `status`, as a list on the screen shows them.
    static std::vector<qint64> listed(Connection& c, const char* type, const char* status) {
        // At most the three lowest numbers, so the runs work in small batches while the savers go
        // on. One workstation alone reads each type and status, so no two runs are handed the same
        // document.
        Cursor rows;
        c.exec(QStringLiteral("SELECT nnumdocume FROM baencadocu WHERE cctabancar = '1' AND ctipodocum = ? AND cstatusmov = ?"
                              " ORDER BY nnumdocume LIMIT 3"),
               {QString::fromLatin1(type), QString::fromLatin1(status)}, &rows);
        std::vector<qint64> out;
        for (int r = 0; r < rows.rowCount(); ++r) out.push_back(rows.value(r, 0).toInt());
        return out;
    }
    // The numbers of `sql` (one column, ascending) run from `first` without a gap up to
    // one below `next`.
    void expectRun(const QString& what, const QString& sql, qint64 first, qint64 next) {
        // The count is checked first, then each position: from 300 to a next number of 400 there
        // must be 100 rows, with row r holding 300 + r. The value is parsed from trimmed text, so
        // padding does not matter.
        Cursor rows;
        ASSERT_TRUE(conn().exec(sql, {}, &rows)) << conn().lastError().toStdString();
        EXPECT_EQ(rows.rowCount(), next - first) << what.toStdString();
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, 0).toString().trimmed().toLongLong() != first + r) {
                // After one gap or repeat the later rows are shifted too, so only the first is
                // reported.
                ADD_FAILURE() << what.toStdString() << ": " << first + r << " missing or repeated";
                break;
            }
    }
    // PostgreSQL can keep the statistics it has read for the rest of a transaction; clearing that
    // snapshot makes the next read a fresh one. The figure is cumulative for the database, so only
    // the difference between two readings means anything.
    qint64 deadlocks() {
        conn().exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return number("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()");
    }
};

TEST_P(AccountWritersAtOnceTest, NotesRequestsChequesAndTheIssueNeverRefuseOneAnother) {
    // Rounds for each saving workstation: 100 deposits, 100 debit notes, 100 cheques and, from two
    // workstations, 200 requests. The requests become cheques too, which makes 300 cheques and 500
    // entries in all.
    constexpr int kRounds = 100;
    const qint64 deadlocksBefore = isPg() ? deadlocks() : 0;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The order matters: the joins below take whatever stands before ToCheques as a saver and the
    // rest as runs. A new kind of saver has to go before ToCheques.
    enum class Work { Deposits, DebitNotes, Cheques, Requests, ToCheques, Issue };
    const std::vector<Work> stations = {Work::Deposits, Work::DebitNotes, Work::Cheques,  Work::Requests,
                                        Work::Requests, Work::ToCheques,  Work::Issue};
    // One connection for each thread, opened before any thread starts, so that a failed opening
    // can still leave the test at once.
    std::vector<std::unique_ptr<Connection>> links;
    for (size_t i = 0; i < stations.size(); ++i) {
        links.push_back(scratch().openAnother());
        ASSERT_TRUE(links.back());
    }
    std::mutex lock;
    QStringList refusals;
    std::atomic<int> requestsSaved{0}, chequesSaved{0}, applied{0}, issued{0};
    // The runs take what the savers leave until the savers are done. A workstation stops
    // at its first refusal.
    std::atomic<bool> savesDone{false};
    // Called from several threads, hence the lock. It returns nothing, so `return refused(...)`
    // both records the message and ends that workstation.
    auto refused = [&](const char* what, const QString& message) {
        std::lock_guard<std::mutex> g(lock);
        refusals << QString::fromUtf8(what) + QStringLiteral(": ") + message;
    };
    // Keeps the test from looping for ever, for instance when a document never leaves the list. It
    // is looked at between rounds only, and a workstation stopped by it shows up in the counts
    // checked below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto station = [&](size_t i) {
        Connection& c = *links[i];
        const Installation in = Installation::fixed({});
        for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
            switch (stations[i]) {
            case Work::Deposits:
            case Work::DebitNotes:
            case Work::Cheques: {
                if (round == kRounds) return;
                const QString type = stations[i] == Work::Deposits ? QStringLiteral("DEP")
                                     : stations[i] == Work::DebitNotes ? QStringLiteral("NDB")
                                                                       : QStringLiteral("CKS");
                const bankdocs::SaveResult r = bankdocs::BankDocumentSave(c, in).save(note(type));
                if (!r.ok) return refused("documento", r.message.text);
                // Only the cheques are counted here, to compare with those issued; deposits and
                // debit notes are counted in the table afterwards.
                if (type == u"CKS") ++chequesSaved;
                break;
            }
            case Work::Requests: {
                if (round == kRounds) return;
                const requests::PaymentRequestResult r = requests::PaymentRequestSave(c, in).save(request());
                if (!r.ok) return refused("solicitud", r.messages.empty() ? QString() : r.messages.back().text);
                ++requestsSaved;
                break;
            }
            case Work::ToCheques: {
                // The flag is read before the list. Read after it, a request saved between an
                // empty listing and the flag being set would be left behind: the list says none,
                // the flag says finished, and the run would stop.
                const bool last = savesDone;
                runs::ChequeRunInput run;
                run.cctabancar = QStringLiteral("1");
                run.cnombbanca = QStringLiteral("Banco Nacional");
                run.user = QStringLiteral("ANA");
                run.workingDate = QDate::currentDate();
                for (qint64 n : listed(c, "ORD", "O")) run.requests.push_back({n, Decimal()});
                if (run.requests.empty()) {
                    if (last) return;
                    // A short pause instead of querying without rest; the `break` leaves only the
                    // switch, so the next round lists again.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    break;
                }
                // Under this installation the run itself applies the cheques, so they do not wait
                // in status N for the issue workstation, and the issued count must match the saved
                // cheques alone.
                const runs::ChequeRun r = runs::RequestsToCheques(c, Installation::fixed(QStringLiteral("010300"))).run(run);
                if (!r.ok) return refused("solicitudes a cheques", r.message);
                // A run takes up to three requests, so its results are added up, not its calls.
                applied += int(r.applied.size());
                break;
            }
            case Work::Issue: {
                // Read before the list for the same reason as in the requests' run: the last
                // cheque saved must not be missed.
                const bool last = savesDone;
                cheques::IssueInput issue;
                issue.bank = QStringLiteral("01");
                issue.bankName = QStringLiteral("Banco Nacional");
                issue.account = QStringLiteral("1");
                issue.cheques = listed(c, "CKS", "N");
                // The cheques go to files in the temporary folder, so no printer is needed.
                issue.toFiles = true;
                issue.folder = folder.path();
                issue.user = QStringLiteral("ANA");
                issue.workingDate = QDate::currentDate();
                if (issue.cheques.empty()) {
                    if (last) return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    break;
                }
                NoQuestions none;
                const cheques::IssueResult r = cheques::ChequeIssue(c, in).run(issue, none);
                if (!r.ok) return refused("emisión", r.message);
                issued += int(r.issued.size());
                break;
            }
            }
        }
    };
    std::vector<std::thread> threads;
    // The threads use this function's locals by reference. Until they are joined no ASSERT may be
    // placed here: returning early would destroy running threads, and that ends the program.
    for (size_t i = 0; i < stations.size(); ++i) threads.emplace_back(station, i);
    auto joinAll = [&](auto&& which) {
        for (size_t i = 0; i < stations.size(); ++i)
            if (which(stations[i])) threads[i].join();
    };
    // First the savers, then the flag, then the runs. Waiting for the runs before setting the flag
    // would keep them looping until the deadline.
    joinAll([](Work w) { return w < Work::ToCheques; });
    savesDone = true;
    joinAll([](Work w) { return w >= Work::ToCheques; });
    // Closes the workstations' sessions before the deadlock count is read again.
    links.clear();

    // Compared as one text, so that a failure prints the refusals themselves.
    EXPECT_EQ(refusals.join(u'\n').toStdString(), "");
    EXPECT_EQ(requestsSaved, 2 * kRounds);
    EXPECT_EQ(applied, requestsSaved.load()) << "every request run to a cheque";
    EXPECT_EQ(chequesSaved, kRounds);
    EXPECT_EQ(issued, chequesSaved.load()) << "every cheque saved issued";

    // Every number drawn once, in one run.
    const qint64 deposits = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'DEP'");
    const qint64 debits = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NDB'");
    const qint64 cheques = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS'");
    EXPECT_EQ(deposits, kRounds);
    EXPECT_EQ(debits, kRounds);
    expectRun("DEP", "SELECT nnumdocume FROM baencadocu WHERE ctipodocum = 'DEP' ORDER BY nnumdocume", 300,
              number("SELECT nconsecdep FROM bactasbanc WHERE cctabancar = '1'"));
    expectRun("NDB", "SELECT nnumdocume FROM baencadocu WHERE ctipodocum = 'NDB' ORDER BY nnumdocume", 700,
              number("SELECT nconsecndb FROM bactasbanc WHERE cctabancar = '1'"));
    // From 25 to a next number of 225. The requests already run to cheques are still counted:
    // their rows keep type ORD.
    expectRun("ORD", "SELECT nnumdocume FROM baencadocu WHERE ctipodocum = 'ORD' ORDER BY nnumdocume", 25,
              number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"));
    // Saved cheques and those made from requests draw on the same counter: 300 numbers, from 500
    // to 799.
    expectRun("CKS", "SELECT nnumdocume FROM baencadocu WHERE ctipodocum = 'CKS' ORDER BY nnumdocume", 500,
              number("SELECT nconseccks FROM bactasbanc WHERE cctabancar = '1'"));
    // Notes and cheques share this one counter, the most contested of all: 500 entries, from 40 to
    // 539.
    expectRun("CHQ", "SELECT cnumasient FROM coasientos WHERE ctipasient = 'CHQ' ORDER BY cnumasient", 40,
              number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"));
    // Requests write no entry of their own. The total catches an entry too many, and the search
    // for documents without one, further down, catches a wrong link that the total would hide.
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'CHQ'"), deposits + debits + cheques);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum IN ('DEP', 'NDB', 'CKS') AND cstatusmov <> 'A'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu h WHERE ctipodocum IN ('DEP', 'NDB', 'CKS') AND NOT EXISTS (SELECT 1 FROM coasientos a"
                     " WHERE a.ctipasient = h.ctipasient AND a.cnumasient = h.cnumasient)"),
              0)
        << "a document without its entry";

    // The balances: each document's move once.
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 1000000.0 + double(deposits) - double(debits) - 10.0 * double(cheques));
    EXPECT_EQ(cheques, applied + chequesSaved);
    // Only the 100 cheques that went through the issue, 1,000 in all; those run from requests add
    // nothing here.
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 10.0 * double(issued)) << "the issued cheques in transit";
    EXPECT_CASH_INVARIANTS(conn());

    if (isPg()) {
        // The server's count of deadlocks, once the workstations' sessions have ended.
        qint64 after = deadlocks();
        // The server may publish a session's statistics a little late, so the count is read again
        // up to ten times, 100 ms apart, stopping as soon as it changes. A passing test therefore
        // spends about one second here.
        for (int i = 0; i < 10 && after == deadlocksBefore; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            after = deadlocks();
        }
        EXPECT_EQ(after, deadlocksBefore) << "the server broke a deadlock between the writers";
    }
}

VELNOR_DB_TEST_SUITE(AccountWritersAtOnceTest);

}  // namespace
