// The analytic ledger against the ledger command-line tool, on both engines. January and
// February are posted and closed (their lines in history, their chart snapshots kept),
// March is open with posted lines and an entry not posted. Among the entries: an opening
// entry, an expense and its reversal, lines in dollars and an account left still after
// January. For each case of the table the run's every line must equal what
// `ledger register` lists for its account (date, entry, amount and running balance, the
// balance turned for credit nature), and each account's opening and closing what
// `ledger balance` gives before the start and up to the end.
#include "AnalyticLedgerFixture.h"
#include "CashInvariants.h"
#include "LedgerJournal.h"
#include "XlsxReader.h"

#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/analytic/AnalyticLedgerSpreadsheet.h"
#include "formas/accounting/analytic/LedgerBalances.h"
#include "office/WorkbookOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerRun;

// The form in which dates are handed to the tool. Its end date is exclusive, so the tests pass the
// day after the last one wanted, and the start itself to get what came before it.
QString ledgerDay(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// Builds the same three months for both tests and exports them to a journal once all entries are
// in. The tests only read afterwards: an entry added later would be in the database but not in the
// journal, and the two sides would no longer agree.
class AnalyticLedgerOracleTest : public AnalyticLedgerFixture {
protected:
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        // The base may have skipped the test, and without this return the entries below would be
        // written all the same.
        if (IsSkipped()) return;
        // January: the opening entry and a deposit in dollars.
        write("002", QDate(2024, 1, 2), {{kCash, "DB", "5000.00"}, {kInvestments, "DB", "750.00"}, {kCapital, "CR", "5750.00"}});
        // The fourth value marks a line in dollars; the other line of the entry stays in the base
        // currency.
        write("001", QDate(2024, 1, 15), {{kDollars, "DB", "2600.00", true}, {kSavings, "CR", "2600.00"}});
        write("001", QDate(2024, 1, 20), {{kExpenses, "DB", "12.00"}, {kCash, "CR", "12.00"}});
        // Posting has to come before the month's closing. The wrapper is needed because an
        // assertion failing inside post() or close() leaves that function alone, and SetUp would
        // go on with half the data.
        ASSERT_NO_FATAL_FAILURE(post());
        ASSERT_NO_FATAL_FAILURE(close(QDate(2024, 1, 31)));
        // February: an expense and its reversal, interest earned.
        write("001", QDate(2024, 2, 10), {{kExpenses, "DB", "100.00"}, {kCash, "CR", "100.00"}});
        // The reversal brings February's expense back to zero while both entries stay in the
        // ledger, so a comparison of balances alone would not notice if the pair were missing.
        write("001", QDate(2024, 2, 11), {{kCash, "DB", "100.00"}, {kExpenses, "CR", "100.00"}});
        write("001", QDate(2024, 2, 20), {{kCash, "DB", "300.50"}, {kInterest, "CR", "300.50"}});
        ASSERT_NO_FATAL_FAILURE(post());
        ASSERT_NO_FATAL_FAILURE(close(QDate(2024, 2, 29)));
        // March, open: dollars bought and spent, then an entry not posted.
        write("001", QDate(2024, 3, 5), {{kDollars, "DB", "1040.00", true}, {kCash, "CR", "1040.00"}});
        write("002", QDate(2024, 3, 8), {{kExpenses, "DB", "45.25"}, {kDollars, "CR", "45.25", true}});
        ASSERT_NO_FATAL_FAILURE(post());
        // Written after the last post(), so it remains in transit: it belongs to the closings'
        // totals but not to the openings.
        write("001", QDate(2024, 3, 20), {{kExpenses, "DB", "10.00"}, {kCash, "CR", "10.00"}});
        // Confirms that the two closings moved the open month on to March; the cases below rest on
        // it.
        ASSERT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString(), "03");
        ASSERT_TRUE(dir.isValid());
        journal = dir.filePath(QStringLiteral("diario.ledger"));
        QString error;
        ASSERT_TRUE(ledgerjournal::write(conn(), journal, &error)) << error.toStdString();
    }

    QTemporaryDir dir;
    QString journal;
};

// The request's choices next to the query that makes the tool pick the same postings. An empty
// query means all postings, and that also decides whether the closing can be compared.
struct Case {
    const char* name;
    QDate start, end;
    const char* movement;
    QStringList query;          // ledger's postings of the kind and entry types
    const char* entryType = nullptr;
    const char* excludedType = nullptr;
    QStringList excluded;       // accounts left out
    bool withoutMovement = false;
};

// The account's balance before `day` over the posted entries, by ledger.
Decimal ledgerBalance(const std::map<QString, Decimal>& balances, const QString& code) {
    // An account missing from the tool's list counts as zero, as with one that has no postings
    // before the date.
    const auto found = balances.find(ledgerjournal::accountName(code));
    return found == balances.end() ? Decimal() : found->second;
}

TEST_P(AnalyticLedgerOracleTest, EveryLineAndBalanceMatchTheLedgerTool) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";
    // Openings are built from posted entries alone, so those in transit are taken out of the
    // tool's side as well.
    const QStringList notTransit{"not", "%Movimiento=Transitos"};
    const Case cases[] = {
        {"the current period from its first day", {2024, 3, 1}, {2024, 3, 31}, "Todos", {}},
        {"the current period from a later day", {2024, 3, 6}, {2024, 3, 31}, "Todos", {}},
        {"a month snapshot", {2024, 2, 1}, {2024, 2, 29}, "Historicos", {"%Movimiento=Historicos"}},
        {"a span across a closing", {2024, 1, 16}, {2024, 3, 10}, "Todos", {}},
        {"posted this month", {2024, 3, 1}, {2024, 3, 31}, "Aplicados del Mes", {"%Movimiento=Aplicados"}},
        {"not posted", {2024, 3, 1}, {2024, 3, 31}, "Transitos", {"%Movimiento=Transitos"}},
        {"one entry type only", {2024, 1, 1}, {2024, 3, 31}, "Todos", {"@^001"}, "001"},
        {"an entry type left out", {2024, 1, 1}, {2024, 3, 31}, "Todos", {"not", "@^002"}, nullptr, "002"},
        {"excluded accounts", {2024, 2, 1}, {2024, 3, 31}, "Todos", {}, nullptr, nullptr, {kCash, kExpenses}},
        {"accounts without movement", {2024, 3, 1}, {2024, 3, 31}, "Aplicados del Mes", {"%Movimiento=Aplicados"},
         nullptr, nullptr, {}, true},
    };
    const QStringList accounts{kCash, kDollars, kInvestments, kSavings, kCapital, kInterest, kExpenses};
    QStringList names;
    for (const QString& a : accounts) names << ledgerjournal::accountName(a);
    QString error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analyticledger::Request r = request(c.start, c.end);
        r.movement = QString::fromLatin1(c.movement);
        // The comma joins both assignments into the one statement that the if governs; the same
        // holds for the line below.
        if (c.entryType) r.byEntryType = true, r.entryType = QString::fromLatin1(c.entryType);
        if (c.excludedType) r.excludeEntryType = true, r.excludedType = QString::fromLatin1(c.excludedType);
        r.exclucuentas = !c.excluded.isEmpty();
        r.cuentasel = c.excluded;
        r.withoutMovement = c.withoutMovement;
        const auto run = AnalyticLedgerRun(conn()).run(r);
        ASSERT_TRUE(run.ok()) << dialogs.last().text.toStdString();

        const auto opening = ledgerjournal::balances(journal, QStringList{"-e", ledgerDay(c.start)} + notTransit, 5, &error);
        ASSERT_TRUE(opening) << error.toStdString();
        // Entries in transit stay in here, unlike in the opening, because the cases whose closing
        // is compared list them too.
        const auto closing = ledgerjournal::balances(journal, QStringList{"-e", ledgerDay(c.end.addDays(1))}, 5, &error);
        ASSERT_TRUE(closing) << error.toStdString();
        const auto registers = ledgerjournal::registers(journal, names, {"-b", ledgerDay(c.start), "-e", ledgerDay(c.end.addDays(1))},
                                                        c.query, &error);
        ASSERT_TRUE(registers) << error.toStdString();

        const Cursor& rows = run.curFinal;
        std::set<QString> reported;
        // There is no step here: the inner loop moves i past the account's rows, at least one on
        // each turn. This relies on the rows coming grouped by account.
        for (int i = 0; i < rows.rowCount();) {
            const QString code = rows.value(i, "ccuentacon").toString();
            SCOPED_TRACE(code.toStdString());
            reported.insert(code);
            EXPECT_FALSE(c.excluded.contains(code));
            const bool debit = ledgerbalances::debitForRunning(rows.value(i, "crangocont").toString());
            // The run gives balances in the account's own sense and the tool gives debits less
            // credits; this turns the first into the second.
            auto debitWise = [&](const Decimal& d) { return debit ? d : -d; };
            // The opening as of the start, debits less credits.
            auto at = [&](const char* column) { return rows.value(i, column).toDecimal(); };
            // The opening is spread over three pairs of debits and credits, and their sum must be
            // the balance before the start. For cash from 6 March that is 5000.00 - 12.00 - 100.00
            // + 100.00 + 300.50 - 1040.00 = 4248.50.
            const Decimal open = at("ndebmesant") - at("ncremesant") + at("ndebacumes") - at("ncreacumes") + at("ndebacume2")
                               - at("ncreacume2");
            EXPECT_EQ(open, ledgerBalance(*opening, code)) << "opening";
            // Read before the inner loop, while i is still on the account's first row: at() looks
            // at whichever row i points to at that moment.
            const Decimal iniciosal = at("iniciosal");
            const std::vector<ledgerjournal::RegisterLine>& expected = registers->at(ledgerjournal::accountName(code));
            size_t line = 0;
            Decimal balance = open;
            for (; i < rows.rowCount() && rows.value(i, "ccuentacon").toString() == code; ++i, ++line) {
                // An empty side marks the row of an account without movement. It is allowed just
                // when the case asked for such rows and the tool lists no posting. The continue
                // still counts it as a line.
                if (rows.value(i, "ctipomovim").toString().isEmpty()) {
                    EXPECT_TRUE(c.withoutMovement);
                    EXPECT_TRUE(expected.empty());
                    EXPECT_TRUE(rows.value(i, "dfechaasie").isNull());
                    continue;
                }
                // Must end the test on failure, since expected[line] would otherwise read past the
                // end.
                ASSERT_LT(line, expected.size()) << "a line more than ledger lists";
                const auto& e = expected[line];
                EXPECT_EQ(rows.value(i, "dfechaasie").toDate(), e.date);
                EXPECT_TRUE(e.payee.startsWith(rows.value(i, "ctipasient").toString() + u' ' + rows.value(i, "cnumasient").toString()))
                    << e.payee.toStdString();
                const Decimal amount = at("nmontomovi");
                // The tool writes credits as negative amounts.
                EXPECT_EQ(rows.value(i, "ctipomovim").toString() == u"DB" ? amount : -amount, e.amount);
                // The movement so far is the row's balance less the initial one, turned to debits
                // less credits. For savings from 1 January, a credit of 2600.00 takes the balance
                // from 0.00 to 2600.00, which turns into -2600.00.
                balance = open + debitWise(rows.value(i, "nSaldoFinal").toDecimal() - iniciosal);
                // The register's total starts from zero at the first day listed, so the opening is
                // added to it.
                EXPECT_EQ(balance, ledgerBalance(*opening, code) + e.total) << "running balance";
            }
            // Catches lines missing at the end, which the loop alone would not see. An account
            // without movement has no posting but one row, hence the 1.
            EXPECT_EQ(line, std::max<size_t>(expected.size(), c.withoutMovement && expected.empty() ? 1 : 0));
            // With a filter the last balance leaves postings out. For type 001 from 1 January,
            // cash ends at -761.50, while the tool's full balance is 4238.50; the 5000.00 between
            // them came in with type 002.
            if (c.query.isEmpty()) EXPECT_EQ(balance, ledgerBalance(*closing, code)) << "closing";
        }
        // The loop above checks what the run reported; this one goes the other way and finds
        // accounts with postings that the run left out.
        for (const QString& code : accounts) {
            const bool listed = !registers->at(ledgerjournal::accountName(code)).empty();
            if (listed && !c.excluded.contains(code)) EXPECT_TRUE(reported.count(code)) << code.toStdString() << " missing";
        }
        // Both accounts moved in January alone, so in March they can appear just through the
        // option.
        if (c.withoutMovement) {
            EXPECT_TRUE(reported.count(kInvestments)) << "an account without movement has its row";
            EXPECT_TRUE(reported.count(kCapital));
        }
    }
    EXPECT_CASH_INVARIANTS(conn());
}

// Format 2 of a span across a closing: each account's summary row ("SI": opening, DB and
// CR totals, final balance) against ledger's balances and postings, in the account's sense.
TEST_P(AnalyticLedgerOracleTest, TheSpreadsheetAgreesWithTheLedgerTool) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'N', ceslanubec = 'N'"));
    // The range takes in the closings of January and February and ends before the entry in transit
    // of 20 March, so the closing below needs no filter for it.
    const QDate start(2024, 1, 16), end(2024, 3, 10);
    AnalyticLedgerRun::Result run;
    const auto sheet = format2Sheet(start, end, dir.path(), &run);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();

    QString error;
    const auto opening = ledgerjournal::balances(journal, {"-e", ledgerDay(start), "not", "%Movimiento=Transitos"}, 5, &error);
    ASSERT_TRUE(opening) << error.toStdString();
    const auto closing = ledgerjournal::balances(journal, {"-e", ledgerDay(end.addDays(1))}, 5, &error);
    ASSERT_TRUE(closing) << error.toStdString();
    // One entry per account, however many rows it has. Its keys are the accounts asked of the tool
    // and the number of summaries expected at the end.
    QHash<QString, QString> ranges;
    for (int i = 0; i < run.curmovactu.rowCount(); ++i)
        ranges.insert(run.curmovactu.value(i, "ccuentacon").toString(), run.curmovactu.value(i, "crangocont").toString());
    QStringList names;
    for (const QString& code : ranges.keys()) names << ledgerjournal::accountName(code);
    const auto registers = ledgerjournal::registers(journal, names, {"-b", ledgerDay(start), "-e", ledgerDay(end.addDays(1))},
                                                    {}, &error);
    ASSERT_TRUE(registers) << error.toStdString();

    auto number = [&](const QString& ref) { return Decimal::fromString(sheet.cell(ref).value); };
    QString code;
    int summaries = 0;
    for (int row = 9; row <= sheet.maxRow; ++row) {
        const QString first = sheet.cell(QStringLiteral("A%1").arg(row)).value;
        // A heading holds the account and its description with three spaces between them. The
        // account found stays in force until the next heading, so the summary row further down can
        // be tied to it.
        if (ranges.contains(first.section(QStringLiteral("   "), 0, 0))) code = first.section(QStringLiteral("   "), 0, 0);
        if (first != u"SI") continue;
        SCOPED_TRACE(code.toStdString());
        ++summaries;
        // The sheet's balances take their sense from the rule for openings, not from the one for
        // running balances that the other test uses.
        const bool debit = ledgerbalances::debitForOpening(ranges.value(code));
        auto accountWise = [&](const Decimal& d) { return debit ? d : -d; };
        // Debits and credits add up separately as positive amounts. For cash, 100.00 + 300.50 =
        // 400.50 and 12.00 + 100.00 + 1040.00 = 1152.00, which take the opening of 5000.00 to
        // 4248.50.
        Decimal debits, credits;
        for (const auto& line : registers->at(ledgerjournal::accountName(code)))
            (line.amount.isNegative() ? credits : debits) += line.amount.abs();
        EXPECT_EQ(number(QStringLiteral("B%1").arg(row)), accountWise(ledgerBalance(*opening, code))) << "opening";
        EXPECT_EQ(number(QStringLiteral("C%1").arg(row)), debits) << "DB";
        EXPECT_EQ(number(QStringLiteral("D%1").arg(row)), credits) << "CR";
        EXPECT_EQ(number(QStringLiteral("E%1").arg(row)), accountWise(ledgerBalance(*closing, code))) << "final";
    }
    // Without this count a sheet with no summary rows would pass, since the checks sit inside the
    // loop; it also catches an account summarised twice.
    EXPECT_EQ(summaries, int(ranges.size()));
    EXPECT_CASH_INVARIANTS(conn());
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnalyticLedgerOracleTest);
