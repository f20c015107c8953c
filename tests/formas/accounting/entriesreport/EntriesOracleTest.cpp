// The entries report's summaries against the ledger command-line tool, on both engines,
// over a journal of history, posted and transit entries (an expense and its reversal,
// lines in dollars): for selections by movement kind, entry type and dates, the summary
// by account gives each account's balance as `ledger balance` does for the same entries,
// the day summary (client 0225) each day's as ledger gives it for that day alone, and
// every entry of the summary by entry balances.
#include "EntriesReportFixture.h"
#include "LedgerJournal.h"

#include <QTemporaryDir>

namespace {

using namespace entriestest;

// The tests run the report on Request objects, without the screen, and read the rows it hands to
// the layout from printed. The same database is exported to a journal, so both sides of a
// comparison start from the same entries.
class EntriesOracleTest : public EntriesReportFixture {
protected:
    void SetUp() override {
        EntriesReportFixture::SetUp();
        // A skip raised in the base SetUp() only leaves that function, so it has to be looked at
        // here before the database is used.
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(writeLedger());
        journal = dir.filePath(QStringLiteral("diario.ledger"));
        QString error;
        // The export comes after writeLedger(), because it reads the entries back from the
        // database.
        ASSERT_TRUE(ledgerjournal::write(conn(), journal, &error)) << error.toStdString();
    }
    // Debits less credits of each account in rows of a summary.
    static std::map<QString, Decimal> net(const Cursor& rows) {
        std::map<QString, Decimal> out;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const Decimal amount = rows.value(i, "nmontomovi").toDecimal();
            // An account seen for the first time starts at zero. A debit of 40.00 and a credit of
            // 15.00 on the same account leave 25.00, and a net credit comes out negative.
            Decimal& sum = out[rows.value(i, "ccuentacon").toString()];
            sum = rows.value(i, "ctipomovim").toString() == QLatin1String("DB") ? sum + amount : sum - amount;
        }
        return out;
    }
    static const QStringList& accounts() {
        static const QStringList list = {kCash, kDollars, kInvestments, kSavings, kCapital, kInterest, kExpenses};
        return list;
    }
    // Looks the account up under the name it has in the journal. One that is absent from the
    // balances counts as zero, the same rule the tests use for an account absent from the report.
    static Decimal ledgerOf(const std::map<QString, Decimal>& balances, const QString& account) {
        const auto found = balances.find(ledgerjournal::accountName(account));
        return found == balances.end() ? Decimal() : found->second;
    }
    // The directory is removed with its contents when the test object goes, so the journal lasts
    // for one test.
    QTemporaryDir dir;
    QString journal;
};
VELNOR_DB_TEST_SUITE(EntriesOracleTest);

// One selection described for both sides: selected() turns it into a request for the report and
// ledgerArguments() into a query on the journal. A new field has to be handled in both, or the two
// would compare different entries.
struct Selection {
    const char* what;
    const char* movement;
    const char* tag;        // the journal's Movimiento tag
    const char* type;       // nullptr: every type
    QDate from, until;      // invalid: no dates
};

const Selection kSelections[] = {
    {"history", "Historicos", "Historicos", nullptr, {}, {}},
    {"posted this month", "Aplicados del Mes", "Aplicados", nullptr, {}, {}},
    {"transit", "Transitos", "Transitos", nullptr, {}, {}},
    {"posted, type 001, the reversal's days", "Aplicados del Mes", "Aplicados", "001", {2024, 2, 10}, {2024, 2, 11}},
    {"transit, type 002", "Transitos", "Transitos", "002", {}, {}},
};

// The dates are passed apart from the selection so that the day summary can ask for one day at a
// time. The end date of ledger is exclusive, hence the extra day: 10 to 11 February becomes -b
// 2024/02/10 -e 2024/02/12.
QStringList ledgerArguments(const Selection& s, const QDate& from, const QDate& until) {
    QStringList args;
    if (from.isValid()) args << "-b" << from.toString("yyyy/MM/dd") << "-e" << until.addDays(1).toString("yyyy/MM/dd");
    args << QStringLiteral("%Movimiento=") + s.tag;
    // The "and" is needed because ledger joins plain query terms with "or". The payee must begin
    // with the type followed by a space, so 001 does not also match a longer code that starts the
    // same way.
    if (s.type) args << "and" << QStringLiteral("@^") + s.type + u' ';
    return args;
}

// The widest bounds and every type are the starting point, and the selection narrows them. The
// report is asked for lines, since the amounts compared are those of the lines.
Request selected(const Selection& s) {
    Request r;
    r.firstNumber = QStringLiteral("1");
    r.lastNumber = QStringLiteral("9999999999");
    r.movement = QString::fromLatin1(s.movement);
    r.include = QString::fromLatin1(entriesreport::kWithLines);
    r.start = r.end = QDate(2024, 1, 1);
    if (s.type) {
        r.allTypes = false;
        r.entryType = QString::fromLatin1(s.type);
    }
    if (s.from.isValid()) {
        r.byDates = true;
        r.start = s.from;
        r.end = s.until;
    }
    return r;
}

TEST_P(EntriesOracleTest, TheSummaryByAccountGivesTheLedgersBalances) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";
    for (const Selection& s : kSelections) {
        Request r = selected(s);
        r.byAccountSummary = true;
        dialogs.answer(Dialogs::Yes);
        // Emptied so that back() is the report of this selection and not one left by the selection
        // before.
        printed.clear();
        ASSERT_EQ(run(r).outcome, EntriesReportRun::Outcome::Printed) << s.what << dialogs.last().text.toStdString();
        ASSERT_EQ(printed.back().layout, "coreaside3");
        QString error;
        const auto ledger = ledgerjournal::balances(journal, ledgerArguments(s, s.from, s.until), 5, &error);
        ASSERT_TRUE(ledger) << error.toStdString();
        const auto ours = net(printed.back().rows);
        // The loop goes over the fixed list of accounts and not over either result. An account
        // that only one side knows is therefore compared with zero and fails unless its balance is
        // zero.
        for (const QString& account : accounts()) {
            const auto found = ours.find(account);
            EXPECT_EQ(found == ours.end() ? Decimal() : found->second, ledgerOf(*ledger, account))
                << s.what << " " << account.toStdString();
        }
    }
}

// Needs no ledger tool, so it still checks the lines where the comparisons with the journal are
// skipped.
TEST_P(EntriesOracleTest, EveryEntryOfTheSummaryByEntryBalances) {
    for (const Selection& s : kSelections) {
        dialogs.answer(Dialogs::Yes);
        printed.clear();
        ASSERT_EQ(run(selected(s)).outcome, EntriesReportRun::Outcome::Printed) << s.what;
        const Cursor& rows = printed.back().rows;
        std::map<QString, Decimal> byEntry;
        for (int i = 0; i < rows.rowCount(); ++i) {
            // The type is part of the key, as in 001-0000000041, so entries of different types
            // with the same number are not added together.
            const QString entry = rows.value(i, "ctipasient").toString() + u'-' + rows.value(i, "cnumasient").toString();
            const Decimal amount = rows.value(i, "nmontomovi").toDecimal();
            byEntry[entry] = rows.value(i, "ctipomovim").toString() == QLatin1String("DB") ? byEntry[entry] + amount
                                                                                            : byEntry[entry] - amount;
        }
        // Without rows the loop below would check nothing and the test would pass.
        EXPECT_FALSE(byEntry.empty()) << s.what;
        for (const auto& [entry, difference] : byEntry) EXPECT_TRUE(difference.isZero()) << s.what << " " << entry.toStdString();
    }
}

TEST_P(EntriesOracleTest, TheDaySummaryGivesEachDaysLedgerBalances) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0225");
    const QDate days[] = {{2024, 1, 2}, {2024, 1, 15}, {2024, 2, 10}, {2024, 2, 11}, {2024, 2, 12}, {2024, 2, 20}, {2024, 2, 21}};
    int consecutive = 0;
    // Gives each of the seven days a consecutive number, from 0000000001 to 0000000007, before the
    // day summary is run.
    for (const QDate& d : days)
        ASSERT_TRUE(conn().exec("INSERT INTO coconsasie (dfechadias, cconsecuti) VALUES (?, ?)",
                                {QDateTime(d, QTime(0, 0)), QString::number(++consecutive).rightJustified(10, u'0')}));
    for (const Selection& s : kSelections) {
        Request r = selected(s);
        r.specialSummary = true;
        printed.clear();
        ASSERT_EQ(run(r).outcome, EntriesReportRun::Outcome::Printed) << s.what;
        const Cursor& rows = printed.back().rows;
        std::map<QDate, Cursor> byDay;
        for (int i = 0; i < rows.rowCount(); ++i) {
            // The first row of a day creates a cursor with the same columns and later rows find
            // it, so net() can work on one day's rows as it does on a whole report.
            Cursor& day = byDay.try_emplace(rows.value(i, "dfechaasi1").toDate(), rows.columns()).first->second;
            day.append(rows.row(i));
        }
        EXPECT_FALSE(byDay.empty()) << s.what;
        for (const auto& [day, dayRows] : byDay) {
            QString error;
            // The day is both the start and the end, in place of the selection's own dates. Only
            // days present in the report are compared, each with the journal's balances for that
            // day.
            const auto ledger = ledgerjournal::balances(journal, ledgerArguments(s, day, day), 5, &error);
            ASSERT_TRUE(ledger) << error.toStdString();
            const auto ours = net(dayRows);
            for (const QString& account : accounts()) {
                const auto found = ours.find(account);
                EXPECT_EQ(found == ours.end() ? Decimal() : found->second, ledgerOf(*ledger, account))
                    << s.what << " " << day.toString("dd/MM/yyyy").toStdString() << " " << account.toStdString();
            }
        }
    }
}

}  // namespace
