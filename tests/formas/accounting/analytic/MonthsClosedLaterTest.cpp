// Months closed long after they have ended: January to June 2024 are posted and closed by
// the monthly closing run on the server's own clock (years later), July is open with
// posted lines and an entry not posted. The analytic ledger, its format-2 sheet and the
// chart listing must then agree to the cent with a plain sum of the journal's lines,
// each line read from the table of its entry's status: every account's opening as of
// the start, every line's running balance and every closing; each format-2 summary row
// ("SI": opening, debits, credits, final); each account's balance of every kind, parents
// included. The same again with a fiscal year that ends in May, its fiscal closing run
// after May's closing, so that the runs from June's first day open from the fiscal
// closing's snapshot ("13").
#include "AnalyticLedgerFixture.h"
#include "CashInvariants.h"
#include "XlsxReader.h"

#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/analytic/AnalyticLedgerSpreadsheet.h"
#include "formas/accounting/analytic/LedgerBalances.h"
#include "formas/accounting/closings/FiscalClosing.h"
#include "formas/accounting/listings/ChartListing.h"
#include "office/WorkbookOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerRun;

// One line of the journal as the tables hold it.
struct JournalLine {
    QDate date;
    QString entry;      // type and number, "001-0000000001"
    QString account;
    Decimal amount;     // debits positive, credits negative
    bool posted;        // status "A" or "H"
};

class MonthsClosedLaterTest : public AnalyticLedgerFixture {
protected:
    // The fiscal year ends in December (the fixture's), or in May with its fiscal closing.
    virtual bool fiscalYearEndsInMay() const { return false; }

    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        if (IsSkipped()) return;
        if (fiscalYearEndsInMay()) {
            ASSERT_TRUE(conn().exec("UPDATE coparametr SET ciniperiod = '2023', cfinperiod = '2024', cmescierre = '05'"));
            ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                    " ('009', 'Cierre', 1, 'S')"));
        }
        // January: the opening entry, a deposit in dollars, an expense.
        write("002", QDate(2024, 1, 2), {{kCash, "DB", "5000.00"}, {kInvestments, "DB", "750.00"}, {kCapital, "CR", "5750.00"}});
        write("001", QDate(2024, 1, 15), {{kDollars, "DB", "2600.00", true}, {kSavings, "CR", "2600.00"}});
        write("001", QDate(2024, 1, 31), {{kExpenses, "DB", "12.00"}, {kCash, "CR", "12.00"}});
        closeMonth(1);
        // February: an expense and its reversal, interest earned on the month's last day.
        write("001", QDate(2024, 2, 10), {{kExpenses, "DB", "100.00"}, {kCash, "CR", "100.00"}});
        write("001", QDate(2024, 2, 11), {{kCash, "DB", "100.00"}, {kExpenses, "CR", "100.00"}});
        write("001", QDate(2024, 2, 29), {{kCash, "DB", "300.50"}, {kInterest, "CR", "300.50"}});
        closeMonth(2);
        // March: dollars bought and spent; the investments stay still from here on.
        write("001", QDate(2024, 3, 1), {{kDollars, "DB", "1040.00", true}, {kCash, "CR", "1040.00"}});
        write("002", QDate(2024, 3, 18), {{kExpenses, "DB", "45.25"}, {kDollars, "CR", "45.25", true}});
        closeMonth(3);
        // April: savings withdrawn in two days.
        write("001", QDate(2024, 4, 9), {{kSavings, "DB", "410.10"}, {kCash, "CR", "410.10"}});
        write("001", QDate(2024, 4, 10), {{kSavings, "DB", "89.90"}, {kCash, "CR", "89.90"}});
        closeMonth(4);
        // May: interest and an expense.
        write("001", QDate(2024, 5, 2), {{kCash, "DB", "77.77"}, {kInterest, "CR", "77.77"}});
        write("001", QDate(2024, 5, 31), {{kExpenses, "DB", "1.01"}, {kCash, "CR", "1.01"}});
        closeMonth(5);
        if (fiscalYearEndsInMay()) ASSERT_NO_FATAL_FAILURE(closeFiscalYear());
        // June: a deposit.
        write("001", QDate(2024, 6, 3), {{kCash, "DB", "250.00"}, {kSavings, "CR", "250.00"}});
        closeMonth(6);
        // July, open: a posted deposit and an entry not posted.
        write("001", QDate(2024, 7, 1), {{kCash, "DB", "60.00"}, {kSavings, "CR", "60.00"}});
        ASSERT_NO_FATAL_FAILURE(post());
        write("001", QDate(2024, 7, 28), {{kExpenses, "DB", "10.00"}, {kCash, "CR", "10.00"}});
        ASSERT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString(), "07");
        ASSERT_NO_FATAL_FAILURE(readJournal());
        ASSERT_TRUE(dir.isValid());
    }

    // The fiscal closing of the year ending in May: interest and expenses into the capital.
    void closeFiscalYear() {
        ASSERT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString(), "13");
        AccountingPeriod period;
        ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        FiscalClosing::Input in;
        in.closing = QDateTime(QDate(2024, 5, 31), QTime(0, 0));
        in.ctipasient = QStringLiteral("009");
        in.description = QStringLiteral("Cierre del ejercicio");
        in.user = QStringLiteral("CONTA");
        in.workingDate = QDate(2024, 6, 1);
        in.ccuentauti = kCapital;
        in.budget = BudgetClosing::yearInput(period.parameters());
        FiscalClosing closing(conn());
        const FiscalClosing::Plan plan = closing.prepare(in);
        ASSERT_TRUE(plan.ok) << plan.message.toStdString();
        ASSERT_EQ(plan.lines.size(), 3u);   // interest, expenses and the capital
        const FiscalClosing::Result r = closing.run(in, plan);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        closingLines = int(plan.lines.size());
    }

    void closeMonth(int month) {
        ASSERT_NO_FATAL_FAILURE(post());
        ASSERT_NO_FATAL_FAILURE(close(QDate(2024, month, 1).addMonths(1).addDays(-1)));
    }

    // Every line with its header's date, from the line table of the header's status.
    void readJournal() {
        for (const auto& [table, status] : {std::pair{"codesghist", "H"}, {"codesgaplic", "A"}, {"codesgnoapli", "N"}}) {
            Cursor rows;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT h.dfechaasie, h.ctipasient, h.cnumasient, l.ccuentacon, l.ctipomovim,"
                                                   " l.nmontomovi FROM coasientos h JOIN %1 l ON l.ctipasient = h.ctipasient"
                                                   " AND l.cnumasient = h.cnumasient WHERE h.cstatusasi = ?")
                                        .arg(QString::fromLatin1(table)),
                                    {QString::fromLatin1(status)}, &rows))
                << conn().lastError().toStdString();
            for (int i = 0; i < rows.rowCount(); ++i) {
                const Decimal amount = rows.value(i, 5).toDecimal();
                lines.push_back({rows.value(i, 0).toDate(),
                                 rows.value(i, 1).toString().trimmed() + u'-' + rows.value(i, 2).toString().trimmed(),
                                 rows.value(i, 3).toString().trimmed(),
                                 rows.value(i, 4).toString().trimmed() == u"DB" ? amount : -amount, *status != 'N'});
            }
        }
        ASSERT_EQ(int(lines.size()), 31 + closingLines);
    }

    // Debits less credits of the account (and of the accounts below it) over the lines
    // dated in [from, until) that `keep` accepts.
    template <typename Keep>
    Decimal sum(const QString& account, const QDate& from, const QDate& until, Keep keep) const {
        Decimal total;
        for (const JournalLine& l : lines) {
            if (isBelow(l.account, account) && l.date >= from && l.date < until && keep(l)) total += l.amount;
        }
        return total;
    }
    Decimal sum(const QString& account, const QDate& from, const QDate& until) const {
        return sum(account, from, until, [](const JournalLine&) { return true; });
    }

    // The posting account `code` is `account` or lies below it in the chart.
    static bool isBelow(const QString& code, const QString& account) {
        if (code == account) return true;
        for (const QString& a : accountcode::ancestors(code))
            if (a.trimmed() == account) return true;
        return false;
    }

    void expectLedgerAgrees();
    void expectFormatTwoAgrees();
    void expectChartListingAgrees();

    std::vector<JournalLine> lines;
    int closingLines = 0;   // the fiscal closing entry's
    QTemporaryDir dir;
};

class FiscalYearClosedLaterTest : public MonthsClosedLaterTest {
protected:
    bool fiscalYearEndsInMay() const override { return true; }
};

const QDate kEver(2000, 1, 1);

// Each month and spans across closings, "Todos": each account's opening, every line in
// the run's order with its running balance, and the closing, against the lines' sums.
void MonthsClosedLaterTest::expectLedgerAgrees() {
    // Each closing dated its snapshot by the month's last day, whatever day it ran.
    for (int month = 1; month <= 6; ++month) {
        SCOPED_TRACE(month);
        const QDate last = QDate(2024, month, 1).addMonths(1).addDays(-1);
        Cursor stamps;
        ASSERT_TRUE(conn().exec("SELECT DISTINCT dfechacata FROM cocatahist WHERE cmescierre = ?",
                                {QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))}, &stamps));
        ASSERT_EQ(stamps.rowCount(), 1);
        EXPECT_EQ(stamps.value(0, 0).toDateTime(), QDateTime(last, QTime(0, 0)));
    }
    if (fiscalYearEndsInMay())
        EXPECT_EQ(conn().scalar("SELECT MIN(dfechacata) FROM cocatahist WHERE cmescierre = '13'").toDateTime(),
                  QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
    const struct {
        QDate start, end;
    } spans[] = {
        {{2024, 1, 1}, {2024, 1, 31}}, {{2024, 2, 1}, {2024, 2, 29}}, {{2024, 3, 1}, {2024, 3, 31}},
        {{2024, 4, 1}, {2024, 4, 30}}, {{2024, 5, 1}, {2024, 5, 31}}, {{2024, 6, 1}, {2024, 6, 30}},
        {{2024, 7, 1}, {2024, 7, 31}}, {{2024, 2, 15}, {2024, 4, 10}}, {{2024, 3, 10}, {2024, 5, 20}},
        {{2024, 4, 10}, {2024, 7, 31}}, {{2024, 1, 1}, {2024, 7, 31}}, {{2024, 7, 16}, {2024, 7, 31}},
        {{2024, 5, 31}, {2024, 6, 3}}, {{2024, 6, 2}, {2024, 7, 2}},
    };
    for (const auto& s : spans) {
        SCOPED_TRACE(s.start.toString(Qt::ISODate).toStdString() + " - " + s.end.toString(Qt::ISODate).toStdString());
        const auto run = AnalyticLedgerRun(conn()).run(request(s.start, s.end));
        ASSERT_TRUE(run.ok()) << dialogs.last().text.toStdString();
        const Cursor& rows = run.curFinal;
        std::map<QString, int> listed;   // lines of the run by account
        for (int i = 0; i < rows.rowCount();) {
            const QString code = rows.value(i, "ccuentacon").toString().trimmed();
            SCOPED_TRACE(code.toStdString());
            auto at = [&](const char* column) { return rows.value(i, column).toDecimal(); };
            const bool debit = ledgerbalances::debitForRunning(rows.value(i, "crangocont").toString());
            const Decimal open = at("ndebmesant") - at("ncremesant") + at("ndebacumes") - at("ncreacumes") + at("ndebacume2")
                               - at("ncreacume2");
            EXPECT_EQ(open, sum(code, kEver, s.start)) << "opening";
            const Decimal iniciosal = at("iniciosal");
            Decimal balance = open;
            for (; i < rows.rowCount() && rows.value(i, "ccuentacon").toString().trimmed() == code; ++i) {
                const QDate day = rows.value(i, "dfechaasie").toDate();
                const QString entry = rows.value(i, "ctipasient").toString().trimmed() + u'-' +
                                      rows.value(i, "cnumasient").toString().trimmed();
                const Decimal amount = rows.value(i, "ctipomovim").toString() == u"DB" ? at("nmontomovi") : -at("nmontomovi");
                const Decimal ofTheEntry = sum(code, day, day.addDays(1), [&](const JournalLine& l) { return l.entry == entry; });
                EXPECT_EQ(amount, ofTheEntry) << entry.toStdString() << " on " << day.toString(Qt::ISODate).toStdString();
                balance += amount;
                EXPECT_EQ(open + (debit ? Decimal(1) : Decimal(-1)) * (rows.value(i, "nSaldoFinal").toDecimal() - iniciosal), balance)
                    << "running balance after " << entry.toStdString();
                ++listed[code];
            }
            EXPECT_EQ(balance, sum(code, kEver, s.end.addDays(1))) << "closing";
        }
        // Every line of the span is in the run, once.
        std::map<QString, int> expected;
        for (const JournalLine& l : lines)
            if (l.date >= s.start && l.date <= s.end) ++expected[l.account];
        EXPECT_EQ(listed, expected);
    }
    EXPECT_CASH_INVARIANTS(conn());
}

// Format 2 of spans that start in history, on the 1st and later: each account's "SI" row.
void MonthsClosedLaterTest::expectFormatTwoAgrees() {
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'N', ceslanubec = 'N'"));
    const struct {
        QDate start, end;
    } spans[] = {{{2024, 2, 15}, {2024, 4, 10}}, {{2024, 3, 1}, {2024, 3, 31}}, {{2024, 5, 1}, {2024, 6, 30}},
                 {{2024, 6, 1}, {2024, 7, 31}}};
    for (const auto& s : spans) {
        SCOPED_TRACE(s.start.toString(Qt::ISODate).toStdString() + " - " + s.end.toString(Qt::ISODate).toStdString());
        AnalyticLedgerRun::Result run;
        const auto sheet = format2Sheet(s.start, s.end, dir.path(), &run);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();

        QHash<QString, QString> ranges;
        for (int i = 0; i < run.curmovactu.rowCount(); ++i)
            ranges.insert(run.curmovactu.value(i, "ccuentacon").toString().trimmed(),
                          run.curmovactu.value(i, "crangocont").toString());
        auto number = [&](const char* column, int row) {
            return Decimal::fromString(sheet.cell(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row)).value);
        };
        const QDate until = s.end.addDays(1);
        auto debits = [](const JournalLine& l) { return !l.amount.isNegative(); };
        auto credits = [](const JournalLine& l) { return l.amount.isNegative(); };
        QString code;
        int summaries = 0;
        for (int row = 9; row <= sheet.maxRow; ++row) {
            const QString first = sheet.cell(QStringLiteral("A%1").arg(row)).value;
            const QString named = first.section(QStringLiteral("   "), 0, 0);
            if (ranges.contains(named)) code = named;
            if (first != u"SI") continue;
            SCOPED_TRACE(code.toStdString());
            ++summaries;
            const Decimal sense = ledgerbalances::debitForOpening(ranges.value(code)) ? Decimal(1) : Decimal(-1);
            EXPECT_EQ(number("B", row), sense * sum(code, kEver, s.start)) << "opening";
            EXPECT_EQ(number("C", row), sum(code, s.start, until, debits)) << "DB";
            EXPECT_EQ(number("D", row), -sum(code, s.start, until, credits)) << "CR";
            EXPECT_EQ(number("E", row), sense * sum(code, kEver, until)) << "final";
        }
        EXPECT_EQ(summaries, int(ranges.size()));
    }
}

// The chart listing in July, every account and parent: kind 1 the posted lines before
// July, kind 2 July's posted lines, kind 3 all of them, in the sense of the nature.
void MonthsClosedLaterTest::expectChartListingAgrees() {
    const QDate july(2024, 7, 1), august(2024, 8, 1);
    auto posted = [](const JournalLine& l) { return l.posted; };
    const struct {
        int kind;
        QDate from, until;
    } kinds[] = {{ChartListing::kBefore, kEver, july}, {ChartListing::kMonth, july, august},
                 {ChartListing::kAccumulated, kEver, august}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ChartListing::Input in;
        in.kind = k.kind;
        const auto r = ChartListing(conn()).run(in);
        ASSERT_EQ(r.outcome, ChartListing::Outcome::Ready) << r.error.toStdString();
        ASSERT_EQ(r.rows.rowCount(), conn().scalar("SELECT COUNT(*) FROM cocatalogo").toInt());
        for (int i = 0; i < r.rows.rowCount(); ++i) {
            const QString code = r.rows.value(i, "ccuentacon").toString().trimmed();
            const Decimal sense = ChartListing::debitNature(r.rows.value(i, "crangocont").toString()) ? Decimal(1) : Decimal(-1);
            EXPECT_EQ(r.rows.value(i, ChartListing::kBalanceColumn).toDecimal(), sense * sum(code, k.from, k.until, posted))
                << code.toStdString();
        }
    }
}

TEST_P(MonthsClosedLaterTest, TheAnalyticLedgerAgreesWithTheLines) { expectLedgerAgrees(); }
TEST_P(MonthsClosedLaterTest, TheFormatTwoSheetAgreesWithTheLines) { expectFormatTwoAgrees(); }
TEST_P(MonthsClosedLaterTest, TheChartListingAgreesWithTheLines) { expectChartListingAgrees(); }
TEST_P(FiscalYearClosedLaterTest, TheAnalyticLedgerAgreesWithTheLines) { expectLedgerAgrees(); }
TEST_P(FiscalYearClosedLaterTest, TheFormatTwoSheetAgreesWithTheLines) { expectFormatTwoAgrees(); }
TEST_P(FiscalYearClosedLaterTest, TheChartListingAgreesWithTheLines) { expectChartListingAgrees(); }

}  // namespace

VELNOR_DB_TEST_SUITE(MonthsClosedLaterTest);
VELNOR_DB_TEST_SUITE(FiscalYearClosedLaterTest);
