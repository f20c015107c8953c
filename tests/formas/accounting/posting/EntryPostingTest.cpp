// Firm posting of a list of entries (fun_aplicarasie): status "A" with the posting user
// and time, lines moved to the posted table, each account's amounts added to it and to
// every account above it, and the refusals that leave everything as it was: an entry no
// longer pending, an unbalanced entry, a line on an account the chart lacks, and the same
// entry posted from two workstations at once.
#include "TestDb.h"
#include "DbPrinters.h"

#include "formas/accounting/posting/EntryPosting.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/AccountCode.h"
#include "services/GlobalState.h"

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

namespace {

// A chart under the mask "9-999-99-99": two branches of four levels and a sibling that
// receives nothing. The first posting account already holds figures of earlier runs.
struct ChartRow { const char* code; const char* posting; const char* debits; const char* credits; };
const ChartRow kChart[] = {
    {"1-   -  -", "N", "10.00", "0"},
    {"1-101-  -", "N", "10.00", "0"},
    {"1-101-05-", "N", "10.00", "0"},
    {"1-101-05-11", "S", "10.00", "0"},
    {"1-101-05-12", "S", "0", "0"},
    {"1-102-  -", "N", "0", "0"},
    {"1-102-01-", "N", "0", "0"},
    {"1-102-01-01", "S", "0", "0"},
    {"2-   -  -", "N", "0", "0"},
    {"2-201-  -", "N", "0", "0"},
    {"2-201-01-", "N", "0", "0"},
    {"2-201-01-01", "S", "0", "0"},
};

EntryLine line(const char* account, const char* kind, const char* amount) {
    EntryLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
    return l;
}

struct Figures {
    Decimal debits, credits;
    friend bool operator==(const Figures&, const Figures&) = default;
};
void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.debits.toString().toStdString() << " / " << f.credits.toString().toStdString();
}

class EntryPostingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("CONTA");
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                               " VALUES ('001', 'Diario', 1, 'S'), ('002', 'Caja', 1, 'S')")));
        for (const ChartRow& r : kChart)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont,"
                                                   " nmtodebito, nmtocredit) VALUES (?, ?, ?, 'A1', ?, ?)"),
                                    {QString::fromLatin1(r.code), QStringLiteral("Cuenta ") + r.code,
                                     QString::fromLatin1(r.posting), Decimal::fromString(QString::fromLatin1(r.debits)),
                                     Decimal::fromString(QString::fromLatin1(r.credits))}))
                << conn().lastError().toStdString();
        m_initial = figures();
    }

    EntryKey write(const std::vector<EntryLine>& lines, const QString& type = QStringLiteral("001")) {
        NewEntry e;
        e.ctipasient = type;
        e.description = QStringLiteral("Asiento de prueba");
        e.dfechaasie = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        e.cusuariosi = QStringLiteral("CAJA1");
        e.dfechacrea = e.dfechaasie;
        e.lines = lines;
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {type, r.number};
    }
    std::map<QString, Figures> figures() {
        std::map<QString, Figures> out;
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit FROM cocatalogo"), {}, &c));
        for (int r = 0; r < c.rowCount(); ++r)
            out[c.value(r, 0).toString()] = {c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal()};
        return out;
    }
    // The ledger check: every account's figures are its earlier ones plus the posted lines
    // of itself and of every account below it.
    void expectLedgerMatchesPostedLines() {
        Cursor lines;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM codesgaplic"), {}, &lines));
        std::map<QString, Figures> expected = m_initial;
        for (auto& [code, f] : expected)
            for (int r = 0; r < lines.rowCount(); ++r)
                if (accountcode::isLeadingPart(code, lines.value(r, 0).toString()))
                    (lines.value(r, 1).toString() == "DB" ? f.debits : f.credits) += lines.value(r, 2).toDecimal();
        const std::map<QString, Figures> actual = figures();
        for (const auto& [code, f] : expected) EXPECT_EQ(actual.at(code), f) << code.toStdString();
    }
    int count(const QString& sql, const Params& p = {}) { return int(conn().scalar(sql, p).toInt()); }
    QString status(const EntryKey& k) {
        return conn().scalar(QStringLiteral("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?"),
                             {k.ctipasient, k.cnumasient}).toString();
    }
    EntryPosting::Result post(const std::vector<EntryKey>& keys, const EntryPosting::Progress& progress = {}) {
        Transaction tx(conn());
        auto r = EntryPosting(conn()).post(keys, QStringLiteral("CONTA"), progress);
        if (r.ok) { EXPECT_TRUE(tx.commit()); }
        return r;
    }
    std::map<QString, Figures> m_initial;
};

// The posting service as the editor calls it: a result set of entries, the signed-in user.
// The posted entries' amounts reach their accounts and the three accounts above each, and
// nothing else; an entry listed twice counts once; an entry not listed stays pending.
TEST_P(EntryPostingTest, PostsTheListedEntriesFirm) {
    const EntryKey a = write({line("1-101-05-11", "DB", "100.00"), line("2-201-01-01", "CR", "100.00")});
    const EntryKey b = write({line("1-101-05-12", "DB", "50.25"), line("2-201-01-01", "CR", "50.25")}, "002");
    const EntryKey c = write({line("1-102-01-01", "DB", "7.00"), line("2-201-01-01", "CR", "7.00")});
    // A number typed by hand need not be digits alone.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, nconsecuti, cmanconsec) VALUES ('010', 0, 'N')")));
    EntryKey typed;
    {
        NewEntry e;
        e.ctipasient = "010";
        e.cnumasient = "7-B";
        e.dfechaasie = e.dfechacrea = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        e.lines = {line("1-101-05-12", "DB", "0.75"), line("2-201-01-01", "CR", "0.75")};
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).write(e);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
        typed = {"010", r.number};
    }
    Cursor linesBefore;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM codesgnoapli WHERE NOT (ctipasient = ? AND cnumasient = ?)"),
                            {c.ctipasient, c.cnumasient}, &linesBefore));

    Cursor list(QStringList{"ctipasient", "cnumasient", "cdescrip01"});
    list.append({a.ctipasient, a.cnumasient, "uno"});
    list.append({b.ctipasient, b.cnumasient, "dos"});
    list.append({a.ctipasient, a.cnumasient, "uno otra vez"});
    list.append({typed.ctipasient, typed.cnumasient, "a mano"});
    const QDateTime started = conn().serverNow();
    {
        Transaction tx(conn());
        QString message;
        ASSERT_TRUE(fun_aplicarasie(list, {}, &message)) << message.toStdString();
        ASSERT_TRUE(tx.commit());
    }

    for (const EntryKey& k : {a, b, typed}) {
        Cursor h;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cstatusasi, cusuaplica, dfechaapli FROM coasientos"
                                               " WHERE ctipasient = ? AND cnumasient = ?"),
                                {k.ctipasient, k.cnumasient}, &h));
        EXPECT_EQ(h.value(0, 0).toString(), "A");
        EXPECT_EQ(h.value(0, 1).toString(), "CONTA");
        EXPECT_GE(h.value(0, 2).toDateTime(), started.addSecs(-1));
    }
    EXPECT_EQ(status(c), "N");
    // The lines moved whole, and only those of the posted entries.
    Cursor linesAfter;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM codesgaplic"), {}, &linesAfter));
    ASSERT_EQ(linesAfter.rowCount(), linesBefore.rowCount());
    ASSERT_EQ(linesAfter.columns(), linesBefore.columns());
    for (int r = 0; r < linesBefore.rowCount(); ++r)
        EXPECT_TRUE(linesAfter.locate([&](const Cursor& cur, int row) { return cur.row(row) == linesBefore.row(r); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = ? AND ctipasient = ?", {c.cnumasient, c.ctipasient}), 2);

    const std::map<QString, Figures> f = figures();
    const Decimal d = Decimal::fromString(u"151.00");
    EXPECT_EQ(f.at("1-101-05-11"), (Figures{Decimal(110), Decimal(0)}));
    EXPECT_EQ(f.at("1-101-05-12"), (Figures{Decimal(51), Decimal(0)}));
    for (const char* above : {"1-101-05-", "1-101-  -", "1-   -  -"})
        EXPECT_EQ(f.at(above), (Figures{d + Decimal(10), Decimal(0)})) << above;
    for (const char* untouched : {"1-102-  -", "1-102-01-", "1-102-01-01"})
        EXPECT_EQ(f.at(untouched), (Figures{})) << untouched;
    for (const char* credit : {"2-201-01-01", "2-201-01-", "2-201-  -", "2-   -  -"})
        EXPECT_EQ(f.at(credit), (Figures{Decimal(0), d})) << credit;
    expectLedgerMatchesPostedLines();
}

// Entries of two types across several batches, every fifth one left out of the list:
// every listed entry posted once, every amount counted once, the entries between them
// untouched, and the progress rising from 0 to 100.
TEST_P(EntryPostingTest, PostsManyEntriesInBatchesWithProgress) {
    std::vector<EntryKey> keys, left;
    {
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        for (int i = 0; i < 2 * EntryPosting::kEntriesPerBatch + 37; ++i) {
            NewEntry e;
            e.ctipasient = i % 3 ? QStringLiteral("001") : QStringLiteral("002");
            e.description = QStringLiteral("Lote");
            e.dfechaasie = e.dfechacrea = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
            const QString amount = QString::number(1 + i % 17) + QStringLiteral(".") + QString::number(10 + i % 90);
            e.lines = {line(i % 2 ? "1-101-05-11" : "1-102-01-01", "DB", amount.toLatin1().constData()),
                       line("2-201-01-01", "CR", amount.toLatin1().constData())};
            auto r = w.write(e);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            (i % 5 == 4 ? left : keys).push_back({e.ctipasient, r.number});
        }
        ASSERT_TRUE(tx.commit());
    }
    std::vector<int> seen;
    auto r = post(keys, [&seen](int p) { seen.push_back(p); });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.posted, int(keys.size()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'A'"), int(keys.size()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgaplic"), 2 * int(keys.size()));
    for (const EntryKey& k : left) {
        EXPECT_EQ(status(k), "N") << k.cnumasient.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?",
                        {k.ctipasient, k.cnumasient}), 2);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 2 * int(left.size()));
    expectLedgerMatchesPostedLines();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), size_t(3));
}

// Every refusal fails the whole posting with its step's message, and the caller's
// rollback leaves the database as it was, the good entries of the list included: in a
// short list, and in one longer than a batch (posted by statements over all of it).
TEST_P(EntryPostingTest, RefusalsLeaveEverythingAsItWas) {
    const EntryKey good = write({line("1-101-05-11", "DB", "30.00"), line("2-201-01-01", "CR", "30.00")});
    const EntryKey posted = write({line("1-101-05-11", "DB", "5.00"), line("2-201-01-01", "CR", "5.00")});
    ASSERT_TRUE(post({posted}).ok);
    // Stored unbalanced by the editor: 100.00 against 99.99.
    const EntryKey unbalanced = write({line("1-101-05-11", "DB", "100.00"), line("2-201-01-01", "CR", "99.99")});
    // A line on an account that the chart does not hold.
    const EntryKey stray = write({line("1-101-05-99", "DB", "8.00"), line("2-201-01-01", "CR", "8.00")});
    std::vector<EntryKey> many{good};
    for (int i = 0; i < EntryPosting::kEntriesPerBatch; ++i)
        many.push_back(write({line("1-102-01-01", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")}));
    const QString notPosted = QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n");
    struct Case { const char* name; std::vector<EntryKey> refused; QString message; };
    const Case cases[] = {
        {"already posted", {posted}, notPosted + JournalEntryWriter::notPendingMessage(posted)},
        {"not existing", {{"001", "0000099999"}}, notPosted + JournalEntryWriter::notPendingMessage({"001", "0000099999"})},
        {"unbalanced", {unbalanced},
         QStringLiteral("Saldos del DB y el CR diferentes - No se puede realizar la aplicación\nAsiento 001 ")
             + unbalanced.cnumasient},
        // The first of them in the list's order names the failure.
        {"unbalanced after one already posted", {unbalanced, posted}, notPosted + JournalEntryWriter::notPendingMessage(posted)},
        {"account not in the chart", {stray},
         QStringLiteral("No fue posible mayorizar la cuenta contable 1-101-05-99\nLa cuenta no existe en el catálogo de cuentas.")},
    };
    const QString before = testdb::snapshot(conn());
    for (const std::vector<EntryKey>& goods : {std::vector<EntryKey>{good}, many}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (goods.size() > 1 ? ", a long list" : ", a short list"));
            std::vector<EntryKey> keys = goods;
            keys.insert(keys.end(), c.refused.begin(), c.refused.end());
            Transaction tx(conn());
            auto r = EntryPosting(conn()).post(keys, QStringLiteral("CONTA"));
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, c.message);
            tx.rollback();
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
    EXPECT_EQ(status(good), "N");
}

// Two workstations posting the same entries: the second waits for the first and then finds
// them no longer pending, so their amounts reach the chart once. The refusal names the
// first entry also when the same user posts both in the same second (the entries then
// stand as the second would have left them): in a short list and in one longer than a
// batch.
TEST_P(EntryPostingTest, TwoWorkstationsCannotPostTheSameEntry) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    const QString notPosted = QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n");
    for (const int entries : {1, EntryPosting::kEntriesPerBatch + 1}) {
        for (const char* secondUser : {"OTRO", "CONTA"}) {
            SCOPED_TRACE(std::to_string(entries) + " entries, the second by " + secondUser);
            std::vector<EntryKey> keys;
            for (int i = 0; i < entries; ++i)
                keys.push_back(write({line("1-101-05-12", "DB", "40.00"), line("2-201-01-01", "CR", "40.00")}));
            const auto before = figures();
            // Both transactions start in one second of the server's clock (the posting's stamp).
            while (QTime::currentTime().msec() < 100 || QTime::currentTime().msec() > 300)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Transaction first(conn());
            ASSERT_TRUE(conn().serverNow().isValid());
            // (SQLite: the second's write transaction itself waits for the first's end.)
            std::optional<Transaction> second;
            if (isPg()) {
                second.emplace(*other);
                ASSERT_TRUE(other->serverNow().isValid());
            }
            ASSERT_TRUE(EntryPosting(conn()).post(keys, QStringLiteral("CONTA")).ok);
            EntryPosting::Result refused;
            std::thread t([&] {
                std::optional<Transaction> own;
                if (!second) own.emplace(*other);
                refused = EntryPosting(*other).post(keys, QString::fromLatin1(secondUser));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_TRUE(first.commit());
            t.join();
            if (second) second->rollback();
            EXPECT_FALSE(refused.ok);
            EXPECT_EQ(refused.message, notPosted + JournalEntryWriter::notPendingMessage(keys.front()));
            EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'A' AND cusuaplica <> 'CONTA'"), 0);
            EXPECT_EQ(figures().at("1-101-05-12").debits - before.at("1-101-05-12").debits, Decimal(40 * entries));
        }
    }
    expectLedgerMatchesPostedLines();
}

// Outside a transaction the service refuses and writes nothing.
TEST_P(EntryPostingTest, RefusesToRunOutsideATransaction) {
    const EntryKey e = write({line("1-101-05-11", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")});
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(EntryPosting(conn()).post({e}, QStringLiteral("CONTA")).ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace

VELNOR_DB_TEST_SUITE(EntryPostingTest);
