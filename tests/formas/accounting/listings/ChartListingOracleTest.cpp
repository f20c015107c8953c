// The chart listing's balances checked against the ledger command-line tool. A chart of
// depth four receives entries through JournalEntryWriter, posted by the posting run and
// closed month by month (January, February) by the monthly closing run; March is left
// open with posted entries and one that is not posted. The entries of the database are
// then written as a ledger journal (LedgerJournal) and, for every account, parents
// included, the listing's balance of kind 1 (before the month), 2 (the month) and
// 3 (accumulated) must equal what `ledger balance` gives over the posted entries before
// March, within it and over all of them, in the sign of the account's nature. Among the
// entries: an opening entry, an entry and its reversal, lines in dollars (ledger's cost
// gives their local figures) and an account without movement.
#include "CashInvariants.h"
#include "LedgerJournal.h"
#include "TestDb.h"

#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/listings/ChartListing.h"
#include "formas/accounting/posting/PostingRun.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"

#include <QTemporaryDir>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

const QString kCash = QStringLiteral("1-101-01-01");
const QString kDollars = QStringLiteral("1-101-01-02");     // an account in dollars ("002")
const QString kInvestments = QStringLiteral("1-101-02-01");  // never moved
const QString kSavings = QStringLiteral("2-201-01-01");
const QString kCapital = QStringLiteral("3-301-01-01");
const QString kInterest = QStringLiteral("4-401-01-01");
const QString kExpenses = QStringLiteral("5-501-01-01");
const Decimal kRate = dec("520.00");

struct Line {
    QString account;
    const char* kind;
    const char* amount;
    bool dollars = false;
};

class ChartListingOracleTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn(QStringLiteral("CONTA"));
        globalsForUpdate().velnor.ntipoperio = 1;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 1, 2);
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', ntipoperio = 1, ciniperiod = '2024',"
                                " cfinperiod = '2024', cmescierre = '12', cmesconact = '01', cciepremes = 'N',"
                                " cbanmescie = 'N', dultcierre = ?",
                                {QDateTime(QDate(2023, 12, 31), QTime(0, 0))}))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólares', '$')"
                                " ON CONFLICT (ccodmoneda) DO NOTHING"));
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                " ('001', 'Diario', 1, 'S'), ('002', 'Apertura', 1, 'S')"));
        for (const auto& [code, range] : {std::pair{kCash, "A1"}, {kDollars, "A1"}, {kInvestments, "A1"}, {kSavings, "P1"},
                                          {kCapital, "C1"}, {kInterest, "I1"}, {kExpenses, "G1"}})
            account(code, range, code == kDollars ? "002" : "001");
    }

    void account(const QString& code, const char* range, const char* currency) {
        QStringList codes = accountcode::ancestors(code);
        codes << code;
        for (const QString& c : codes)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, nnivelcont, ccodmoneda)"
                                    " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (ccuentacon) DO NOTHING",
                                    {c, "Cuenta " + c, c == code ? "S" : "N", range, accountcode::level(c), currency}))
                << conn().lastError().toStdString();
    }

    void write(const char* type, const QDate& day, const std::vector<Line>& lines) {
        NewEntry e;
        e.ctipasient = QString::fromLatin1(type);
        e.description = QStringLiteral("Movimiento");
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(10, 0));
        e.cusuariosi = QStringLiteral("CONTA");
        for (const Line& l : lines) {
            EntryLine el;
            el.ccuentacon = l.account;
            el.ctipomovim = QString::fromLatin1(l.kind);
            el.nmontomovi = dec(l.amount);
            if (l.dollars) el.ntipocambi = kRate;
            e.lines.push_back(el);
        }
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }

    void post() {
        AccountingPeriod period;
        ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        PostingRun::Input in;
        in.mode = PostingRun::Mode::Firm;
        in.period = PostingRun::currentMonth(period);
        in.user = QStringLiteral("CONTA");
        in.postingDate = PostingRun::postingDate(period);
        const auto r = PostingRun(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }

    void close(const QDate& lastDay) {
        MonthlyClosingRun run(conn());
        // The result account's rewrite writes figures that no journal line carries; this
        // chart has no result account, and the comparison is of posted lines alone.
        run.setResultAccountStep([](Connection&, QString*) { return true; });
        MonthlyClosingRun::Input in;
        in.periodKind = 1;
        in.closing = QDateTime(lastDay, QTime(0, 0));
        in.periodo = QStringLiteral("%1").arg(lastDay.month(), 2, 10, QLatin1Char('0'));
        const auto r = run.run(in);
        ASSERT_TRUE(r.ok) << r.text().toStdString() << r.stepMessage.toStdString();
    }
};

TEST_P(ChartListingOracleTest, BalancesOfEachKindMatchTheLedgerTool) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";

    // January: the opening entry and a deposit in dollars.
    write("002", QDate(2024, 1, 2), {{kCash, "DB", "5000.00"}, {kCapital, "CR", "5000.00"}});
    write("001", QDate(2024, 1, 15), {{kDollars, "DB", "2600.00", true}, {kSavings, "CR", "2600.00"}});
    ASSERT_NO_FATAL_FAILURE(post());
    ASSERT_NO_FATAL_FAILURE(close(QDate(2024, 1, 31)));
    // February: an expense and its reversal, interest earned.
    write("001", QDate(2024, 2, 10), {{kExpenses, "DB", "100.00"}, {kCash, "CR", "100.00"}});
    write("001", QDate(2024, 2, 11), {{kCash, "DB", "100.00"}, {kExpenses, "CR", "100.00"}});
    write("001", QDate(2024, 2, 20), {{kCash, "DB", "300.50"}, {kInterest, "CR", "300.50"}});
    ASSERT_NO_FATAL_FAILURE(post());
    ASSERT_NO_FATAL_FAILURE(close(QDate(2024, 2, 29)));
    // March, left open: dollars bought and spent, then an entry not posted.
    write("001", QDate(2024, 3, 5), {{kDollars, "DB", "1040.00", true}, {kCash, "CR", "1040.00"}});
    write("001", QDate(2024, 3, 8), {{kExpenses, "DB", "45.25"}, {kDollars, "CR", "45.25", true}});
    ASSERT_NO_FATAL_FAILURE(post());
    write("001", QDate(2024, 3, 20), {{kExpenses, "DB", "10.00"}, {kCash, "CR", "10.00"}});
    ASSERT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString(), "03");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString journal = dir.filePath(QStringLiteral("diario.ledger"));
    QString error;
    ASSERT_TRUE(ledgerjournal::write(conn(), journal, &error)) << error.toStdString();
    const QStringList posted{QStringLiteral("not"), QStringLiteral("%Movimiento=Transitos")};
    struct Kind {
        int kind;
        QStringList dates;
    };
    const Kind kinds[] = {{ChartListing::kBefore, {"-e", "2024/03/01"}},
                          {ChartListing::kMonth, {"-b", "2024/03/01"}},
                          {ChartListing::kAccumulated, {}}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind);
        const auto expected = ledgerjournal::balances(journal, k.dates + posted, 5, &error);
        ASSERT_TRUE(expected) << error.toStdString();
        ChartListing::Input in;
        in.kind = k.kind;
        const auto r = ChartListing(conn()).run(in);
        ASSERT_EQ(r.outcome, ChartListing::Outcome::Ready) << r.error.toStdString();
        ASSERT_EQ(r.rows.rowCount(), conn().scalar("SELECT COUNT(*) FROM cocatalogo").toInt());
        for (int i = 0; i < r.rows.rowCount(); ++i) {
            const QString code = r.rows.value(i, "ccuentacon").toString();
            const auto found = expected->find(ledgerjournal::accountName(code));
            const Decimal debitsLessCredits = found == expected->end() ? Decimal() : found->second;
            const bool debit = ChartListing::debitNature(r.rows.value(i, "crangocont").toString());
            EXPECT_EQ(r.rows.value(i, ChartListing::kBalanceColumn).toDecimal(), debit ? debitsLessCredits : -debitsLessCredits)
                << code.toStdString();
        }
    }
    // The cases the journal holds: the reversed expense nets to zero in February, the
    // dollars' local figures, the account without movement.
    const auto all = ledgerjournal::balances(journal, posted, 5, &error);
    ASSERT_TRUE(all) << error.toStdString();
    EXPECT_EQ(all->count(ledgerjournal::accountName(kInvestments)), 0u);
    EXPECT_EQ(all->at(ledgerjournal::accountName(kDollars)), dec("3594.75"));
    EXPECT_EQ(all->at(ledgerjournal::accountName(kExpenses)), dec("45.25"));
    const auto february = ledgerjournal::balances(journal, QStringList{"-b", "2024/02/01", "-e", "2024/02/15"} + posted, 5, &error);
    ASSERT_TRUE(february) << error.toStdString();
    EXPECT_EQ(february->count(ledgerjournal::accountName(kExpenses)), 0u) << "an entry and its reversal";
    const auto text = ledgerjournal::text(conn());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("    A:1:101:01:02    5.00 \"002\" @@ 2600.00\n")) << text->toStdString();
    EXPECT_TRUE(text->contains("; Movimiento: Transitos")) << text->toStdString();
    EXPECT_CASH_INVARIANTS(conn());
}

}  // namespace

VELNOR_DB_TEST_SUITE(ChartListingOracleTest);
