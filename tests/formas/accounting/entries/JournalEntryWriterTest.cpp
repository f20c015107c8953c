// The journal-entry writer every process uses: numbers drawn from the type's counter,
// the sixteen header columns, the lines in the not-yet-posted table, the skip of a number
// already taken, two workstations writing at once, and a failure at any step leaving
// nothing once the caller rolls back.
#include "AheadFailure.h"
#include "TestDb.h"
#include "DbPrinters.h"

#include "db/ValueChecks.h"
#include "formas/accounting/entries/JournalEntryWriter.h"

#include <QSet>

#include <functional>
#include <thread>

namespace {

using Step = JournalEntryWriter::Step;

const QDateTime kEntryDate(QDate(2024, 3, 15), QTime(10, 20, 30));
const QDateTime kCreated(QDate(2024, 3, 16), QTime(8, 5, 0));
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

EntryLine line(const QString& account, const char* kind, const char* amount) {
    EntryLine l;
    l.ccuentacon = account;
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
    return l;
}

NewEntry entry(const QString& type = QStringLiteral("001")) {
    NewEntry e;
    e.ctipasient = type;
    e.description = QStringLiteral("Depósito de ahorro");
    e.dfechaasie = kEntryDate;
    e.cusuariosi = QStringLiteral("CAJA1");
    e.dfechacrea = kCreated;
    e.lines = {line(QStringLiteral("1-101-05-11"), "DB", "100.00"), line(QStringLiteral("2-201-01-01"), "CR", "100.00")};
    return e;
}

class JournalEntryWriterTest : public DbTest {
protected:
    void addType(const QString& code, qint64 next, const QString& numbered = QStringLiteral("S")) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec,"
                                               " cutilconta, cresumeasi) VALUES (?, ?, ?, ?, 'S', 'N')"),
                                {code, QStringLiteral("Tipo ") + code, qint64(next), numbered}))
            << conn().lastError().toStdString();
    }
    qint64 counter(const QString& type) {
        return conn().scalar(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {type}).toInt();
    }
    // A header typed earlier under a number, with no lines.
    void addHeader(const QString& type, const QString& number, const QString& status = QStringLiteral("N")) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO coasientos (cnumasient, dfechaasie, cstatusasi, ctipasient)"
                                               " VALUES (?, ?, ?, ?)"),
                                {number, kEntryDate, status, type}))
            << conn().lastError().toStdString();
    }
    JournalEntryWriter::Result writeCommitted(const NewEntry& e) {
        Transaction tx(conn());
        JournalEntryWriter::Result r = JournalEntryWriter(conn()).write(e);
        if (r.ok) { EXPECT_TRUE(tx.commit()) << conn().lastError().toStdString(); }
        return r;
    }
    int count(const QString& sql, const Params& p = {}) { return int(conn().scalar(sql, p).toInt()); }
};

// The drawn number is the counter before the raise, padded to ten digits, and the
// counter grows by one per entry.
TEST_P(JournalEntryWriterTest, NumbersComeFromTheTypeCounter) {
    addType("001", 123);
    addType("002", 7);
    auto first = writeCommitted(entry());
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_EQ(first.number, "0000000123");
    auto second = writeCommitted(entry());
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    EXPECT_EQ(second.number, "0000000124");
    EXPECT_EQ(counter("001"), 125);
    EXPECT_EQ(counter("002"), 7);  // another type's counter is not touched
}

// Every writer gives all sixteen columns a value, in their fixed order.
TEST_P(JournalEntryWriterTest, WritesTheSixteenHeaderColumns) {
    addType("001", 5);
    NewEntry e = entry();
    e.description = QString(250, u'a') + QStringLiteral("  tail text ");
    auto r = writeCommitted(e);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM coasientos"), {}, &c));
    const QStringList order = {"cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "cstatusasi", "cmarcadoas",
                               "cusuariosi", "ctipasient", "cusumodifi", "cusuaplica", "dfechacrea", "dfechamodi",
                               "dfechaapli", "ccodsucurs", "casieforan", "cautomodif"};
    ASSERT_EQ(c.columns(), order);
    ASSERT_EQ(c.rowCount(), 1);
    const std::vector<Value> expected = {"0000000005", QString(250, u'a'), "tail text", kEntryDate, "N", "S", "CAJA1",
                                         "001", "", "", kCreated, Value(), Value(), "", "S", "N"};
    for (int i = 0; i < int(expected.size()); ++i)
        EXPECT_EQ(c.value(0, i), expected[size_t(i)]) << order[i].toStdString();
}

// The description is split at character 250, each part without blanks at either end.
TEST(JournalEntryWriterRules, SplitsTheDescriptionAtCharacter250) {
    struct Case { QString description, first, second; };
    const Case cases[] = {
        {QString(250, u'x'), QString(250, u'x'), ""},
        {QString(250, u'x') + QString(10, u'y'), QString(250, u'x'), QString(10, u'y')},
        {QStringLiteral("  corto  "), "corto", ""},
        {QString(249, u'x') + QStringLiteral("  resto "), QString(249, u'x'), "resto"},
        {QString(600, u'z'), QString(250, u'z'), QString(250, u'z')},
        // Characters outside the BMP count once and are never cut in half (the half
        // became U+FFFD or "?").
        {QString(249, u'x') + kEmoji + QStringLiteral("resto"), QString(249, u'x') + kEmoji, "resto"},
        {QString(250, u'x') + kEmoji, QString(250, u'x'), kEmoji},
        {kEmoji.repeated(300), kEmoji.repeated(250), kEmoji.repeated(50)},
        {kEmoji.repeated(600), kEmoji.repeated(250), kEmoji.repeated(250)},
    };
    for (const Case& c : cases) {
        const auto [first, second] = JournalEntryWriter::splitDescription(c.description);
        EXPECT_EQ(first, c.first) << c.description.size();
        EXPECT_EQ(second, c.second) << c.description.size();
    }
}

// Texts no engine may keep as given: refused with a message naming the field, before
// anything is written and alike on both engines (PostgreSQL used to refuse the 10 kB
// detail and cut the NUL description, SQLite to keep both). What fits is kept whole,
// emoji and all.
TEST_P(JournalEntryWriterTest, HostileTextsAreRefusedOrKeptWhole) {
    addType("001", 1);
    struct Case {
        const char* name;
        std::function<void(NewEntry&)> change;
        const char* message;   // empty: written and read back whole
    };
    const QString nul = QStringLiteral("antes") + QChar(0) + QStringLiteral("despues");
    // More lines than one multi-row statement of either engine holds, balanced.
    const auto manyLines = [](NewEntry& e) {
        e.lines.clear();
        for (int i = 0; i < 35; ++i) {
            e.lines.push_back(line(QStringLiteral("1-101-05-11"), "DB", "1.00"));
            e.lines.push_back(line(QStringLiteral("2-201-01-01"), "CR", "1.00"));
        }
        for (EntryLine& l : e.lines) l.cdetalleli = QStringLiteral("Cuota");
    };
    const Case cases[] = {
        {"detail of 10 kB", [](NewEntry& e) { e.lines[1].cdetalleli = QString(10240, u'd'); },
         "La línea 2 del asiento: El campo cdetalleli admite a lo sumo 120 caracteres y el texto tiene 10240."},
        {"document reference one too wide", [](NewEntry& e) { e.lines[0].cdocurefer = QString(26, u'r'); },
         "La línea 1 del asiento: El campo cdocurefer admite a lo sumo 25 caracteres y el texto tiene 26."},
        {"document reference of 25 between blanks",
         [](NewEntry& e) { e.lines[0].cdocurefer = QStringLiteral("  ") + QString(25, u'r') + QStringLiteral("  "); }, ""},
        {"member one too wide", [](NewEntry& e) { e.lines[0].cidasociad = QString(21, u'7'); },
         "La línea 1 del asiento: El campo cidasociad admite a lo sumo 20 caracteres y el texto tiene 21."},
        {"user too wide", [](NewEntry& e) { e.cusuariosi = QString(21, u'U'); },
         "El campo cusuariosi admite a lo sumo 20 caracteres y el texto tiene 21."},
        {"description holding NUL", [&nul](NewEntry& e) { e.description = nul; }, nullptr},
        {"detail holding NUL", [&nul](NewEntry& e) { e.lines[0].cdetalleli = nul; }, nullptr},
        {"detail of 120 emoji", [](NewEntry& e) { e.lines[0].cdetalleli = kEmoji.repeated(120); }, ""},
        {"description of 400 emoji", [](NewEntry& e) { e.description = kEmoji.repeated(400); }, ""},
        {"seventy lines", manyLines, ""},
        {"the last of seventy lines holding NUL", [&](NewEntry& e) { manyLines(e); e.lines.back().cdetalleli = nul; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEntry e = entry();
        c.change(e);
        const QString before = testdb::snapshot(conn());
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        const QString expected = c.message ? QString::fromUtf8(c.message) : valuechecks::nulMessage();
        if (expected.isEmpty()) {
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            ASSERT_TRUE(tx.commit());
            Cursor h, l;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cdescrip01, cdescrip02 FROM coasientos WHERE cnumasient = ?"),
                                    {r.number}, &h));
            EXPECT_EQ(h.value(0, 0).toString() + h.value(0, 1).toString(), e.description);
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cdetalleli FROM codesgnoapli WHERE cnumasient = ? ORDER BY ctipomovim DESC"),
                                    {r.number}, &l));
            EXPECT_EQ(l.value(0, 0).toString(), e.lines[0].cdetalleli);
            EXPECT_EQ(l.rowCount(), int(e.lines.size()));
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(expected)) << r.message.toStdString();
        tx.rollback();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A line's amount is held to its column, NUMERIC(18,2), before anything is written: one
// step beyond it is refused with the same message on both engines (PostgreSQL used to
// answer with its own overflow text), and on SQLite an amount beyond the exact range of two
// decimals is refused naming the column. The largest amounts are written exactly.
TEST_P(JournalEntryWriterTest, LineAmountsHeldToTheirColumn) {
    addType("001", 1);
    const char* sqliteRange = "La línea 1 del asiento: El monto de nmontomovi excede el máximo que la base de datos "
                              "SQLite guarda con exactitud (9,999,999,999,999.99).";
    const char* beyond = "La línea 1 del asiento: El campo nmontomovi admite a lo sumo 9,999,999,999,999,999.99 y el "
                         "valor es 10,000,000,000,000,000.00.";
    struct Case { const char* amount; const char* pg; const char* sqlite; };   // null: written
    const Case cases[] = {
        {"9999999999999.99", nullptr, nullptr},
        {"10000000000000", nullptr, sqliteRange},
        {"9999999999999999.99", nullptr, sqliteRange},
        {"9999999999999999.995", beyond, beyond},
        {"10000000000000000", beyond, beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        NewEntry e = entry();
        for (EntryLine& l : e.lines) l.nmontomovi = Decimal::fromString(QString::fromLatin1(c.amount));
        const QString before = testdb::snapshot(conn());
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        const char* expected = isPg() ? c.pg : c.sqlite;
        if (!expected) {
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT MAX(nmontomovi) FROM codesgnoapli WHERE cnumasient = ?"), {r.number})
                          .toDecimal(),
                      Decimal::fromString(QString::fromLatin1(c.amount)));
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(expected));
        tx.rollback();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

TEST(JournalEntryWriterRules, BalanceLineTableAndPadding) {
    struct Case { std::vector<EntryLine> lines; const char* balance; bool balanced; };
    const Case cases[] = {
        {{line("1", "DB", "100.00"), line("2", "CR", "100.00")}, "0", true},
        {{line("1", "DB", "100.00"), line("2", "CR", "99.99")}, "0.01", false},
        {{line("1", "CR", "0.01")}, "-0.01", false},
        // Amounts count at two decimals, as they are stored.
        {{line("1", "DB", "10.004"), line("2", "CR", "10.00")}, "0", true},
        {{}, "0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JournalEntryWriter::balance(c.lines), Decimal::fromString(QString::fromLatin1(c.balance)));
        EXPECT_EQ(JournalEntryWriter::isBalanced(c.lines), c.balanced);
    }
    EXPECT_EQ(JournalEntryWriter::lineTable("N"), "codesgnoapli");
    EXPECT_EQ(JournalEntryWriter::lineTable("A"), "codesgaplic");
    EXPECT_EQ(JournalEntryWriter::lineTable("H"), "codesghist");
    EXPECT_EQ(JournalEntryWriter::lineTable(""), "codesghist");
    EXPECT_EQ(JournalEntryWriter::padNumber(123), "0000000123");
    EXPECT_EQ(JournalEntryWriter::padNumber(QStringLiteral(" 57 ")), "0000000057");
}

// Lines go to codesgnoapli with the entry's type and number and their ten columns; an
// entry of more lines than one insert carries is written whole.
TEST_P(JournalEntryWriterTest, WritesTheLinesIntoTheNotPostedTable) {
    addType("001", 1);
    NewEntry e = entry();
    EntryLine foreign = line(QStringLiteral("1-101-05-12"), "DB", "50000.004");
    foreign.cdocurefer = QStringLiteral("  CH-778 ");
    foreign.cdetalleli = QStringLiteral(" Pago en dólares ");
    foreign.ntipocambi = Decimal::fromString(u"500.00");
    foreign.cidasociad = QStringLiteral("A-0042");
    foreign.ccodcentro = QStringLiteral("C01");
    e.lines = {foreign};
    for (int i = 0; i < 39; ++i) e.lines.push_back(line(QStringLiteral("2-201-01-01"), "CR", "1.00"));
    auto r = writeCommitted(e);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = '001' AND cnumasient = '0000000001'"), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgaplic") + count("SELECT COUNT(*) FROM codesghist"), 0);
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                                           " ctipasient, ntipocambi, cidasociad, ccodcentro FROM codesgnoapli"
                                           " WHERE ctipomovim = 'DB'"),
                            {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    const std::vector<Value> expected = {"0000000001", "1-101-05-12", "DB", Decimal::fromString(u"50000.00"), "CH-778",
                                         "Pago en dólares", "001", Decimal::fromString(u"500.00"), "A-0042", "C01"};
    for (int i = 0; i < int(expected.size()); ++i) EXPECT_EQ(c.value(0, i), expected[size_t(i)]) << i;
    // A line in local currency carries rate 1, no member and no cost centre.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT DISTINCT ntipocambi, cidasociad, ccodcentro, cdocurefer FROM codesgnoapli"
                                           " WHERE ctipomovim = 'CR'"),
                            {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0), Value(Decimal(1)));
    EXPECT_EQ(c.value(0, 1).toString(), "");
    EXPECT_EQ(c.value(0, 2).toString(), "");
}

// A type numbered by hand takes the typed number, and its counter still rises; a typed
// number that already exists is refused, not renumbered.
TEST_P(JournalEntryWriterTest, HandNumberedTypeKeepsTheTypedNumber) {
    addType("010", 0, "N");
    NewEntry e = entry("010");
    e.cnumasient = QStringLiteral("57");
    auto r = writeCommitted(e);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, "0000000057");
    EXPECT_EQ(counter("010"), 1);

    Transaction tx(conn());
    auto again = JournalEntryWriter(conn()).write(e);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.step, Step::Header);
    EXPECT_EQ(again.message, "El asiento contable ya existe");
}

// A drawn number that an entry typed by hand already holds is skipped: the entry takes the
// next free number and the counter moves past it.
TEST_P(JournalEntryWriterTest, SkipsANumberAlreadyTaken) {
    addType("001", 5);
    addHeader("001", "0000000005");
    addHeader("001", "0000000006");
    auto r = writeCommitted(entry());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, "0000000007");
    EXPECT_EQ(counter("001"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = '0000000007'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient IN ('0000000005', '0000000006')"), 0);
}

// The skipping is bounded: a counter stuck behind a long run of taken numbers fails with
// the system's message instead of looping.
TEST_P(JournalEntryWriterTest, SkippingIsBounded) {
    addType("001", 1);
    {
        Transaction tx(conn());
        for (int n = 1; n <= JournalEntryWriter::kMaxNumberRetries + 1; ++n)
            addHeader("001", JournalEntryWriter::padNumber(n));
        ASSERT_TRUE(tx.commit());
    }
    Transaction tx(conn());
    auto r = JournalEntryWriter(conn()).write(entry());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.step, Step::Header);
    EXPECT_EQ(r.message, "El asiento contable ya existe");
}

// A failure at any step, rolled back by the caller, leaves the database as it was: no
// counter raised without its entry, no header without its lines. The sabotage runs in the
// caller's transaction and the writer in a savepoint of it, so every case starts afresh.
TEST_P(JournalEntryWriterTest, AFailureAtAnyStepLeavesNothing) {
    addType("001", 40);
    addType("010", 0, "N");
    struct Case {
        const char* name;
        const char* sabotage;   // run first, inside the caller's transaction
        NewEntry entry;
        Step step;
    };
    NewEntry badLine = entry();
    badLine.lines.push_back(line(QStringLiteral("1-101-05-11"), "XX", "1.00"));
    NewEntry negative = entry();
    negative.lines[0].nmontomovi = Decimal(-5);
    NewEntry unknownType = entry("999");
    NewEntry untyped = entry("010");  // numbered by hand, but no number typed
    const Case cases[] = {
        {"line neither DB nor CR", nullptr, badLine, Step::Input},
        {"negative amount", nullptr, negative, Step::Input},
        {"type without counter row", nullptr, unknownType, Step::Counter},
        {"counter unreadable", "DROP TABLE cotipasien", entry(), Step::Counter},
        {"hand number missing", nullptr, untyped, Step::Input},
        {"header refused", "DROP TABLE coasientos", entry(), Step::Header},
        {"lines refused", "DROP TABLE codesgnoapli", entry(), Step::Lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction outer(conn());
        ASSERT_TRUE(outer.ok());
        if (c.sabotage) { ASSERT_TRUE(conn().exec(QString::fromLatin1(c.sabotage))) << conn().lastError().toStdString(); }
        const QString before = testdb::snapshot(conn());
        {
            Transaction caller(conn());
            auto r = JournalEntryWriter(conn()).write(c.entry);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.step, c.step) << r.message.toStdString();
            EXPECT_FALSE(r.message.isEmpty());
            caller.rollback();
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
        outer.rollback();
    }
    EXPECT_EQ(counter("001"), 40);
}

// Outside a transaction nothing is written: the writer refuses rather than leave a
// counter raised by a statement that committed on its own.
TEST_P(JournalEntryWriterTest, RefusesToRunOutsideATransaction) {
    addType("001", 3);
    const QString before = testdb::snapshot(conn());
    JournalEntryWriter w(conn());
    EXPECT_EQ(w.write(entry()).step, Step::Input);
    EXPECT_EQ(w.remove({"001", "0000000003"}).step, Step::Input);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two workstations writing entries of one type at the same time never draw the same
// number and neither fails: the counter row is claimed by the first until it commits.
TEST_P(JournalEntryWriterTest, TwoWritersAtOnceGetDifferentNumbers) {
    addType("001", 1);
    constexpr int kPerWriter = 40;
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    struct Outcome { QStringList numbers, failures; };
    auto run = [](Connection* c, Outcome* out) {
        for (int i = 0; i < kPerWriter; ++i) {
            Transaction tx(*c);
            auto r = JournalEntryWriter(*c).write(entry());
            if (r.ok && tx.commit()) out->numbers << r.number;
            else out->failures << (r.message + c->lastError());
        }
    };
    Outcome a, b;
    std::thread t1(run, &conn(), &a);
    std::thread t2(run, other.get(), &b);
    t1.join();
    t2.join();
    EXPECT_TRUE(a.failures.isEmpty()) << a.failures.join(u'\n').toStdString();
    EXPECT_TRUE(b.failures.isEmpty()) << b.failures.join(u'\n').toStdString();
    QSet<QString> all;
    for (const QString& n : a.numbers + b.numbers) all.insert(n);
    EXPECT_EQ(all.size(), 2 * kPerWriter);
    EXPECT_EQ(counter("001"), 1 + 2 * kPerWriter);
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 2 * kPerWriter);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 4 * kPerWriter);
}

// A modification rewrites only the description, the mark, the date and the modifier,
// and replaces every line; type, number, status, creator and creation stay.
TEST_P(JournalEntryWriterTest, ModifyRewritesTheHeaderAndReplacesTheLines) {
    addType("001", 9);
    ASSERT_TRUE(writeCommitted(entry()).ok);
    EntryChange change;
    change.description = QStringLiteral(" Depósito corregido ");
    change.cmarcadoas = QStringLiteral("N");
    change.dfechaasie = kEntryDate.addDays(1);
    change.cusumodifi = QStringLiteral("CONTA");
    change.dfechamodi = kCreated.addDays(2);
    const std::vector<EntryLine> lines = {line(QStringLiteral("1-101-05-12"), "DB", "70.00"),
                                          line(QStringLiteral("2-201-01-01"), "CR", "70.00"),
                                          line(QStringLiteral("1-101-05-11"), "DB", "5.00")};
    {
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).modify({"001", "9"}, change, lines);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cdescrip01, cmarcadoas, dfechaasie, cusumodifi, dfechamodi, cstatusasi,"
                                           " cusuariosi, dfechacrea FROM coasientos WHERE cnumasient = '0000000009'"),
                            {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    const std::vector<Value> expected = {"Depósito corregido", "N", kEntryDate.addDays(1), "CONTA",
                                         kCreated.addDays(2), "N", "CAJA1", kCreated};
    for (int i = 0; i < int(expected.size()); ++i) EXPECT_EQ(c.value(0, i), expected[size_t(i)]) << i;
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 3);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT SUM(nmontomovi) FROM codesgnoapli WHERE ctipomovim = 'DB'")).toDecimal(),
              Decimal(75));
}

// Deleting removes the header and every line; the counter keeps its value, so the number
// is never drawn again.
TEST_P(JournalEntryWriterTest, DeleteRemovesTheEntryAndKeepsTheCounter) {
    addType("001", 20);
    ASSERT_TRUE(writeCommitted(entry()).ok);
    {
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).remove({"001", "0000000020"});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 0);
    EXPECT_EQ(counter("001"), 21);
    EXPECT_EQ(writeCommitted(entry()).number, "0000000021");
}

// Only entries in status "N" change: a posted entry (another workstation may have posted
// it meanwhile) refuses modify, line replacement and delete, and nothing moves.
TEST_P(JournalEntryWriterTest, ChangesRefuseAnEntryNoLongerPending) {
    addType("001", 1);
    addHeader("001", "0000000077", "A");
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO codesgaplic (cnumasient, ccuentacon, ctipomovim, nmontomovi,"
                                           " ctipasient) VALUES ('0000000077', '1-101-05-11', 'DB', 5, '001')")));
    const EntryKey posted{"001", "0000000077"};
    const EntryKey missing{"001", "0000000078"};
    EntryChange change;
    change.dfechaasie = kEntryDate;
    const std::vector<EntryLine> lines = entry().lines;
    struct Case {
        const char* name;
        std::function<JournalEntryWriter::Result(JournalEntryWriter&)> run;
    };
    const Case cases[] = {
        {"modify posted", [&](JournalEntryWriter& w) { return w.modify(posted, change, lines); }},
        {"replace lines of posted", [&](JournalEntryWriter& w) { return w.replaceLines(posted, lines); }},
        {"delete posted", [&](JournalEntryWriter& w) { return w.remove(posted); }},
        {"modify missing", [&](JournalEntryWriter& w) { return w.modify(missing, change, lines); }},
        {"delete missing", [&](JournalEntryWriter& w) { return w.remove(missing); }},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        auto r = c.run(w);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, Step::State);
        EXPECT_TRUE(r.message.contains("NO APLICADO")) << r.message.toStdString();
        tx.rollback();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A process that needs its entry's number before it writes the entry claims one first:
// numbers held by an entry are skipped, the counter stands past the claim, and the entry
// goes in under it later in the same transaction; a number taken meanwhile is refused.
TEST_P(JournalEntryWriterTest, ClaimedNumberWrittenLater) {
    addType("001", 5);
    addHeader("001", "0000000005");
    addHeader("001", "0000000006");
    {
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        const auto claimed = w.claimNumber("001");
        ASSERT_TRUE(claimed.ok) << claimed.message.toStdString();
        EXPECT_EQ(claimed.number, "0000000007");
        EXPECT_EQ(counter("001"), 8);
        const auto written = w.writeUnder(entry(), claimed.number);
        ASSERT_TRUE(written.ok) << written.message.toStdString();
        EXPECT_EQ(written.number, "0000000007");
        EXPECT_EQ(counter("001"), 8) << "the claim raised it, the write does not";
        const auto again = w.writeUnder(entry(), claimed.number);
        EXPECT_FALSE(again.ok);
        EXPECT_EQ(again.message, JournalEntryWriter::existsMessage());
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = '001' AND cnumasient = '0000000007'"), 2);
    // Outside a transaction nothing is written.
    EXPECT_FALSE(JournalEntryWriter(conn()).writeUnder(entry(), "0000000009").ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cnumasient = '0000000009'"), 0);
}

// The same entry sent ahead (the receipt's apply): written with the statement after it,
// and a number taken meanwhile fails the transaction with the same message, nothing of it
// left.
TEST_P(JournalEntryWriterTest, ClaimedNumberSentAhead) {
    addType("001", 5);
    addHeader("001", "0000000006");
    {
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        const auto sent = w.sendUnder(entry(), "0000000005");
        ASSERT_TRUE(sent.ok) << sent.message.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = '0000000005'"), 2);
        ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
    {
        Transaction tx(conn());
        const auto sent = JournalEntryWriter(conn()).sendUnder(entry(), "0000000006");
        EXPECT_EQ(failureOf(conn(), sent.ok, sent.message), JournalEntryWriter::existsMessage());
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = '0000000006'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cnumasient = '0000000005'"), 1);
}

// The claim's check of the number an entry holds compares the number as written, ten
// digits left-padded, a longer one whole: a held number is skipped at every width, and
// neither the last ten digits of a longer number nor another type's entry counts.
TEST_P(JournalEntryWriterTest, ClaimSkipsAHeldNumberAtEveryWidth) {
    struct Case {
        qint64 next;
        const char* heldType;
        const char* held;
        const char* claimed;
        qint64 counterAfter;
    } cases[] = {
        {0, "001", "0000000000", "0000000001", 2},
        {9, "001", "0000000009", "0000000010", 11},
        {999999999, "001", "0999999999", "1000000000", 1000000001},
        {9999999999, "001", "9999999999", "10000000000", 10000000001},
        {12345678901, "001", "2345678901", "12345678901", 12345678902},
        {5, "002", "0000000005", "0000000005", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM coasientos")));
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM cotipasien")));
        addType("001", c.next);
        addType("002", 1);
        addHeader(QString::fromLatin1(c.heldType), QString::fromLatin1(c.held));
        Transaction tx(conn());
        const auto claimed = JournalEntryWriter(conn()).claimNumber("001");
        ASSERT_TRUE(claimed.ok) << claimed.message.toStdString();
        EXPECT_EQ(claimed.number, QString::fromLatin1(c.claimed));
        EXPECT_EQ(counter("001"), c.counterAfter);
        tx.rollback();
    }
}

// Entries kept for one write of them all give the rows writeUnder gives; a kept number
// another entry holds by then fails the write at the header step, and nothing stays.
TEST_P(JournalEntryWriterTest, KeptEntriesWrittenTogether) {
    addType("001", 5);
    auto rows = [this](const char* number) {
        QStringList out;
        for (const char* sql : {"SELECT cdescrip01, cdescrip02, dfechaasie, cstatusasi, cmarcadoas, cusuariosi, ctipasient,"
                                " cusumodifi, cusuaplica, dfechacrea, dfechamodi, dfechaapli, ccodsucurs, casieforan,"
                                " cautomodif FROM coasientos WHERE cnumasient = ?",
                                "SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ctipasient, ntipocambi,"
                                " cidasociad, ccodcentro FROM codesgnoapli WHERE cnumasient = ? ORDER BY ccuentacon"}) {
            Cursor c;
            EXPECT_TRUE(conn().exec(QString::fromLatin1(sql), {QString::fromLatin1(number)}, &c));
            for (int r = 0; r < c.rowCount(); ++r)
                for (int k = 0; k < c.columnCount(); ++k) out << testing::PrintToString(c.value(r, k)).c_str();
        }
        return out;
    };
    NewEntry e = entry();
    e.secondDescription = QStringLiteral("COMENTARIO");
    e.lines[0].cidasociad = QStringLiteral("1-0234");
    {
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        ASSERT_TRUE(w.writeUnder(e, "0000000005").ok);
        for (const char* number : {"0000000006", "0000000007"}) {
            const auto kept = w.bufferUnder(e, QString::fromLatin1(number));
            ASSERT_TRUE(kept.ok) << kept.message.toStdString();
            EXPECT_EQ(kept.number, number);
        }
        EXPECT_EQ(w.bufferedEntries(), 2u);
        EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 1) << "nothing written before the flush";
        const auto flushed = w.flushUnder();
        ASSERT_TRUE(flushed.ok) << flushed.message.toStdString();
        EXPECT_EQ(w.bufferedEntries(), 0u);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_FALSE(rows("0000000005").isEmpty());
    EXPECT_EQ(rows("0000000006"), rows("0000000005"));
    EXPECT_EQ(rows("0000000007"), rows("0000000005"));

    {
        Transaction tx(conn());
        JournalEntryWriter w(conn());
        ASSERT_TRUE(w.bufferUnder(e, "0000000008").ok);
        ASSERT_TRUE(w.bufferUnder(e, "0000000006").ok);
        const auto clash = w.flushUnder();
        EXPECT_FALSE(clash.ok);
        EXPECT_EQ(clash.step, Step::Header);
        EXPECT_FALSE(clash.message.isEmpty());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 6);
    // Checked when kept, as writeUnder checks; and never outside a transaction.
    JournalEntryWriter outside(conn());
    EXPECT_FALSE(outside.bufferUnder(e, "0000000009").ok);
    Transaction tx(conn());
    NewEntry undated = e;
    undated.dfechaasie = QDateTime();
    EXPECT_EQ(JournalEntryWriter(conn()).bufferUnder(undated, "0000000009").step, Step::Input);
}

// A description and a comment go to the two header columns apart, each cut at 250
// characters on whole characters; without the second the one text is split as before.
TEST_P(JournalEntryWriterTest, TwoSeparateDescriptions) {
    addType("001", 1);
    NewEntry e = entry();
    e.description = QString(249, u'a') + kEmoji + QStringLiteral("resto");
    e.secondDescription = QStringLiteral("COMENTARIO DEL CAMBIO");
    auto r = writeCommitted(e);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    Cursor h;
    ASSERT_TRUE(conn().exec("SELECT cdescrip01, cdescrip02 FROM coasientos WHERE cnumasient = ?", {r.number}, &h));
    EXPECT_EQ(h.value(0, 0).toString(), QString(249, u'a') + kEmoji);
    EXPECT_EQ(h.value(0, 1).toString(), "COMENTARIO DEL CAMBIO");
    e.secondDescription.reset();
    r = writeCommitted(e);
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(conn().exec("SELECT cdescrip01, cdescrip02 FROM coasientos WHERE cnumasient = ?", {r.number}, &h));
    EXPECT_EQ(h.value(0, 1).toString(), "resto");
}

}  // namespace

VELNOR_DB_TEST_SUITE(JournalEntryWriterTest);
