// The installations' rules of the analytic ledger's gathering, on both engines, each as a
// table of clients over one small set of entries: the logo (none for 0225), the cost
// centre's description (0047, 0362, 0044), the reference document as third key (0037),
// identical history lines once (0503), the member's name by kind of line, and the
// previous period's chart and lines (the reference catalogue).
#include "AnalyticLedgerFixture.h"

#include "formas/accounting/analytic/AnalyticLedgerGatherer.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerGatherer;
using analyticledger::AnalyticLedgerRun;

const QDate kMarch1(2024, 3, 1), kMarch31(2024, 3, 31);

class AnalyticLedgerClientsTest : public AnalyticLedgerFixture {
protected:
    // A skip in the base class returns only from its own SetUp, so it has to be asked about here
    // before the connection is used.
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        if (IsSkipped()) return;
        // The fixture opens the year in January. With March as the current month, entries dated in
        // March are current movements and February belongs to the history.
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '03'"));
    }
    // The code lives in the global state and outlasts the call. The fixture's TearDown clears it,
    // so it does not reach the next test.
    void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }
    // Writes and commits an entry of two lines of 5.00: the given account, and kSavings on the
    // opposite side so that the entry balances.
    EntryKey line(const QDate& day, const QString& account, const char* kind, const char* document, const char* centre = "",
                  const char* member = "") {
        NewEntry e;
        e.ctipasient = QStringLiteral("001");
        e.description = QStringLiteral("Movimiento");
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(10, 0));
        e.cusuariosi = QStringLiteral("CONTA");
        EntryLine a;
        a.ccuentacon = account;
        a.ctipomovim = QString::fromLatin1(kind);
        a.nmontomovi = dec("5.00");
        a.cdocurefer = QString::fromLatin1(document);
        a.ccodcentro = QString::fromLatin1(centre);
        a.cidasociad = QString::fromLatin1(member);
        // The second line takes over the document and the member from the first, but not the
        // centre. Tests on these columns therefore have to pick out the account's own rows, as
        // column() does.
        EntryLine b = a;
        b.ccuentacon = kSavings;
        b.ctipomovim = QString::fromLatin1(kind) == u"DB" ? QStringLiteral("CR") : QStringLiteral("DB");
        b.ccodcentro.clear();
        e.lines = {a, b};
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        // The method returns a value, which rules out the ASSERT macros, so a failed write is
        // recorded and the test goes on.
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {e.ctipasient, r.number};
    }
    // Gives one text for each row of the account, in the cursor's order, so a comparison with a
    // list checks number and order as well as content.
    QStringList column(const Cursor& rows, const char* name, const QString& account = kCash) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            if (rows.value(i, "ccuentacon").toString() == account) out << rows.value(i, name).toString();
        return out;
    }
    Cursor record(const analyticledger::Request& r) {
        const auto run = AnalyticLedgerRun(conn()).run(r);
        EXPECT_TRUE(run.ok()) << dialogs.last().text.toStdString();
        return run.curmovactu;
    }
};

TEST_P(AnalyticLedgerClientsTest, TheLogoUnlessClient0225) {
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file will do, since the cases turn on whether the file exists and not on what it
    // holds.
    file.close();
    ASSERT_TRUE(conn().exec("UPDATE gecompania SET crutalogo = ?", {logo}));
    line(QDate(2024, 3, 5), kCash, "DB", "");
    const struct { const char* client; bool present; bool shown; } cases[] = {
        {"0001", true, true}, {"0225", true, false}, {"0001", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client << (c.present ? " with" : " without") << " the file");
        client(c.client);
        // The file is not made again, so the case without it has to stay last.
        if (!c.present) QFile::remove(logo);
        const auto run = AnalyticLedgerRun(conn()).run(request(kMarch1, kMarch31));
        ASSERT_TRUE(run.ok());
        // The decision shows in values.logo alone: it is empty for 0225 and for a missing file,
        // while the company's row keeps the stored path in all three cases.
        EXPECT_EQ(run.values.logo, c.shown ? logo : QString());
        EXPECT_EQ(run.curlogo.value(0, "crutalogo").toString(), logo);
    }
}

TEST_P(AnalyticLedgerClientsTest, TheCentresDescriptionForItsClients) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('0001', 'Oficina central')"));
    line(QDate(2024, 3, 5), kCash, "DB", "", "0001");
    // "036200" shows that a code which continues after 0362 also gets the description. 0001 gets
    // the centre's code as it was entered.
    const struct { const char* client; const char* shown; } cases[] = {
        {"0047", "Oficina central"}, {"036200", "Oficina central"}, {"0044", "Oficina central"}, {"0001", "0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        client(c.client);
        EXPECT_EQ(column(record(request(kMarch1, kMarch31)), "ccodcentro"), QStringList{c.shown});
    }
    // Client 0044's one centre keeps only its lines.
    client("0044");
    auto r = request(kMarch1, kMarch31);
    r.oneCentre = true;
    r.centre = "0002";
    // The only kCash line carries centre 0001, so asking for 0002 must leave no row of that
    // account. The run is made directly, without record(), because its outcome is checked too: it
    // still counts as gathered.
    const auto run = AnalyticLedgerRun(conn()).run(r);
    EXPECT_EQ(run.outcome, AnalyticLedgerGatherer::Outcome::Gathered);
    EXPECT_TRUE(column(run.curmovactu, "ccodcentro").isEmpty());
}

TEST_P(AnalyticLedgerClientsTest, TheReferenceDocumentOrdersTheDayForClient0037) {
    // B-2 is written before A-1 so that the order of entry and the order of documents are
    // opposite. Written the other way round, both clients would give the same list.
    line(QDate(2024, 3, 5), kCash, "DB", "B-2");
    line(QDate(2024, 3, 5), kCash, "DB", "A-1");
    const struct { const char* client; QStringList documents; } cases[] = {
        {"0001", {"B-2", "A-1"}},   // the entries' order within the day
        {"0037", {"A-1", "B-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        client(c.client);
        EXPECT_EQ(column(record(request(kMarch1, kMarch31)), "cdocurefer"), c.documents);
    }
}

TEST_P(AnalyticLedgerClientsTest, IdenticalHistoryLinesOnceForClient0503) {
    // The account as January's closing left it: the history select's first half.
    ASSERT_TRUE(conn().exec("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, crangocont, ccodmoneda, cauxiliarc)"
                            " VALUES (?, ?, '01', 'A1', '001', 'S')",
                            {kCash, QDateTime(QDate(2024, 1, 31), QTime(23, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, ctipasient, dfechaasie, cstatusasi) VALUES ('0000000009', '001', ?, 'H')",
                            {QDateTime(QDate(2024, 2, 5), QTime(9, 0))}));
    // The two lines agree in every column written here, so nothing but their number tells one from
    // two.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(conn().exec("INSERT INTO codesghist (cnumasient, ctipasient, ccuentacon, ctipomovim, nmontomovi)"
                                " VALUES ('0000000009', '001', ?, 'DB', 3)",
                                {kCash}));
    const struct { const char* client; int rows; } cases[] = {{"0001", 2}, {"0503", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        client(c.client);
        // February comes before the current month, and "Historicos" asks for its lines from the
        // history, where the two were put.
        auto r = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
        r.movement = "Historicos";
        EXPECT_EQ(column(record(r), "nmontomovi").size(), c.rows);
    }
}

TEST_P(AnalyticLedgerClientsTest, TheMembersNameByKindOfLine) {
    ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso, cnombrecom) VALUES"
                            " ('S1', '1-0101-0101', 'PEREZ MORA ANA', 'Ana Pérez Mora')"));
    // The order of the calls matters: only the entry of 4 March exists when post() runs, so those
    // of the 5th and 6th stay unposted.
    line(QDate(2024, 3, 4), kCash, "DB", "", "", "S1");
    ASSERT_NO_FATAL_FAILURE(post());
    line(QDate(2024, 3, 5), kCash, "CR", "", "", "S1");
    line(QDate(2024, 3, 6), kCash, "CR", "");
    const Cursor rows = record(request(kMarch1, kMarch31));
    // The posted line shows cnombrecom, the unposted one cnombreaso, and the line without a member
    // nothing.
    EXPECT_EQ(column(rows, "cnombreaso"), QStringList({"Ana Pérez Mora", "PEREZ MORA ANA", ""}));
    // The single blank of a line without a member reads as an empty text (texts are kept
    // without trailing blanks).
    EXPECT_EQ(column(rows, "ccedulasoc"), QStringList({"1-0101-0101", "1-0101-0101", ""}));
    // As the detail, in the vertical form.
    auto r = request(kMarch1, kMarch31);
    // The same three lines now carry identification and name together in cdescrip01, each with the
    // form of the name it had above.
    r.memberAsDetail = true;
    EXPECT_EQ(column(record(r), "cdescrip01"), QStringList({"1-0101-0101 Ana Pérez Mora", "1-0101-0101 PEREZ MORA ANA", ""}));
}

TEST_P(AnalyticLedgerClientsTest, TheReferenceCatalogueReadsThePreviousPeriod) {
    // Links the account of today's chart, 1-101-01-01, to 1-01 in the previous one, which has
    // codes of another shape.
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cctaconref = '1-01' WHERE ccuentacon = ?", {kCash}));
    ASSERT_TRUE(conn().exec("INSERT INTO cocataante (ccuentacon, cdescripci, crangocont, ccodmoneda, dfechacata, cmescierre)"
                            " VALUES ('1-01', 'Caja del periodo anterior', 'A1', '001', ?, '02')",
                            {QDateTime(QDate(2024, 2, 29), QTime(23, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, ctipasient, dfechaasie, cstatusasi) VALUES ('0000000007', '001', ?, 'H')",
                            {QDateTime(QDate(2024, 2, 5), QTime(9, 0))}));
    for (const char* account : {"1-01", "9-99"})   // an account of the previous chart outside the range
        ASSERT_TRUE(conn().exec("INSERT INTO codesgante (cnumasient, ctipasient, ccuentacon, ctipomovim, nmontomovi)"
                                " VALUES ('0000000007', '001', ?, 'DB', 8)",
                                {account}));
    auto r = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
    r.movement = "Historicos";
    r.referenceCatalogue = true;
    // The range is given in today's codes, yet the row expected below carries 1-01: the account is
    // reached through cctaconref.
    r.firstAccount = r.lastAccount = kCash;
    const Cursor rows = record(r);
    // Both lines share one header and one amount, so a single row means that 9-99 was left out.
    // The ASSERT also guards the reads of row 0 that follow.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "ccuentacon").toString(), "1-01");
    EXPECT_EQ(rows.value(0, "cdescripci").toString(), "Caja del periodo anterior");
    EXPECT_EQ(rows.value(0, "nmontomovi").toDecimal(), Decimal(8));
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnalyticLedgerClientsTest);
