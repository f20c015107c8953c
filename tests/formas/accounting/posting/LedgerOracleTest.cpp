// The posting run checked against an outside oracle: a few thousand balanced entries over
// a small chart of depth four are posted firm, and every account's debits and credits,
// ancestors included, must equal what the ledger command-line tool reports for the same
// entries written as a ledger journal, its accounts named as LedgerJournal names them
// ("1-101-05-11" is "A:1:101:05:11"), so ledger's own roll-up gives the ancestors' figures.
#include "LedgerJournal.h"
#include "PostingFixture.h"

#include "formas/accounting/posting/PostingRun.h"
#include "services/AccountingPeriod.h"

#include <QTemporaryDir>

#include <random>

using namespace postingtest;

namespace {

class LedgerOracleTest : public DbTest {
protected:
    // The ledger's totals of the postings that `predicate` keeps, by account name, at
    // every depth from 2 (the chart's first level) to 5.
    std::map<QString, Decimal> ledgerTotals(const QString& journal, const char* predicate) {
        QString error;
        const auto totals =
            ledgerjournal::balances(journal, {QStringLiteral("--limit"), QString::fromLatin1(predicate)}, 5, &error);
        EXPECT_TRUE(totals) << error.toStdString();
        return totals ? *totals : std::map<QString, Decimal>{};
    }
};

}  // namespace

TEST_P(LedgerOracleTest, PostedFiguresMatchTheLedgerTool) {
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed; the oracle check is skipped";

    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03',"
                                           " cmescierre = '12', ciniperiod = '2024', cfinperiod = '2024'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('001', 'Diario'),"
                                           " ('002', 'Caja')")));
    // The chart: 2 x 3 x 2 x 3 posting accounts under their headers.
    QStringList posting;
    {
        Transaction tx(conn());
        auto add = [&](const QString& code, const char* aux) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cauxiliarc, crangocont) VALUES (?, ?, 'A1')"),
                                    {code, QString::fromLatin1(aux)}));
        };
        for (int a = 1; a <= 2; ++a) {
            add(QStringLiteral("%1-   -  -").arg(a), "N");
            for (int b = 1; b <= 3; ++b) {
                const QString l2 = QStringLiteral("%1-%2").arg(a).arg(a * 100 + b);
                add(l2 + QStringLiteral("-  -"), "N");
                for (int c = 1; c <= 2; ++c) {
                    const QString l3 = l2 + QStringLiteral("-%1").arg(c, 2, 10, QChar(u'0'));
                    add(l3 + u'-', "N");
                    for (int d = 1; d <= 3; ++d) {
                        posting << l3 + QStringLiteral("-%1").arg(d * 10 + c, 2, 10, QChar(u'0'));
                        add(posting.back(), "S");
                    }
                }
            }
        }
        ASSERT_TRUE(tx.commit());
    }

    // 3000 balanced entries of 2 to 5 lines, and a few the run must leave out: unbalanced,
    // unmarked, of the next month. Only the posted ones go into the journal.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString journalPath = dir.filePath(QStringLiteral("diario.ledger"));
    QString journal;
    std::mt19937 random(20240315);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    {
        Transaction tx(conn());
        std::vector<Params> headerRows, lineRows;
                for (int i = 1; i <= 3200; ++i) {
            const QString type = i % 3 ? QStringLiteral("001") : QStringLiteral("002");
            const QString number = QStringLiteral("%1").arg(i, 10, 10, QChar(u'0'));
            const int kind = i <= 3000 ? 0 : 1 + i % 3;  // 0 posted, 1 unbalanced, 2 unmarked, 3 April
            const QDateTime date = kind == 3 ? kInApril : QDateTime(QDate(2024, 3, 1 + pick(31)), QTime(pick(24), pick(60), pick(60)));
            headerRows.push_back({number, type, date, "N", kind == 2 ? "N" : "S", date});
            const int count = 2 + pick(4);
            std::vector<std::pair<QString, qint64>> debits, credits;  // cents
            qint64 total = 0;
            for (int k = 0; k < count - 1; ++k) {
                const qint64 cents = 1 + pick(2000000);
                debits.push_back({posting[pick(int(posting.size()))], cents});
                total += cents;
            }
            credits.push_back({posting[pick(int(posting.size()))], total + (kind == 1 ? 1 : 0)});
            if (i % 2 && total > 1) {  // sometimes the credit side in two lines
                const qint64 part = 1 + pick(int(std::min<qint64>(total - 1, 1000000)));
                credits.back().second -= part;
                credits.push_back({posting[pick(int(posting.size()))], part});
            }
            if (kind == 0) journal += QStringLiteral("2024/03/%1 %2 %3\n").arg(date.date().day(), 2, 10, QChar(u'0')).arg(type, number);
            auto put = [&](const std::vector<std::pair<QString, qint64>>& side, const char* movement) {
                for (const auto& [account, cents] : side) {
                    const Decimal amount = Decimal(cents) / Decimal(100);
                    lineRows.push_back({number, account, movement, amount, type});
                    if (kind == 0)
                        journal += QStringLiteral("    %1    %2%3\n")
                                       .arg(ledgerjournal::accountName(account), QLatin1String(movement[0] == 'D' ? "" : "-"), amount.toString(2));
                }
            };
            put(debits, "DB");
            put(credits, "CR");
            if (kind == 0) journal += u'\n';
        }
        // One batch at a time: PostgreSQL runs one COPY at a time on a connection.
        auto headers = conn().batchInsert(QStringLiteral("coasientos"),
                                          {"cnumasient", "ctipasient", "dfechaasie", "cstatusasi", "cmarcadoas", "dfechacrea"});
        for (const Params& row : headerRows) ASSERT_TRUE(headers->add(row));
        ASSERT_TRUE(headers->finish()) << headers->error().toStdString();
        auto lines = conn().batchInsert(QStringLiteral("codesgnoapli"),
                                        {"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "ctipasient"});
        for (const Params& row : lineRows) ASSERT_TRUE(lines->add(row));
        ASSERT_TRUE(lines->finish()) << lines->error().toStdString();
        ASSERT_TRUE(tx.commit());
    }
    QFile file(journalPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(journal.toUtf8());
    file.close();

    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
    PostingRun::Input in;
    in.mode = PostingRun::Mode::Firm;
    in.period = PostingRun::currentMonth(period);
    in.user = QStringLiteral("CONTA");
    const auto r = PostingRun(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.posted, 3000);

    const auto debits = ledgerTotals(journalPath, "amount > 0");
    const auto credits = ledgerTotals(journalPath, "amount < 0");
    ASSERT_FALSE(debits.empty());
    Cursor chart;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit FROM cocatalogo"), {}, &chart));
    ASSERT_EQ(chart.rowCount(), 2 * (1 + 3 * (1 + 2 * (1 + 3))));
    // With this many entries every account, at every level, receives both debits and credits.
    EXPECT_EQ(int(debits.size()), chart.rowCount());
    EXPECT_EQ(int(credits.size()), chart.rowCount());
    int mismatches = 0;
    for (int i = 0; i < chart.rowCount() && mismatches < 10; ++i) {
        const QString code = chart.value(i, 0).toString();
        const QString name = ledgerjournal::accountName(code);
        const Decimal debit = debits.count(name) ? debits.at(name) : Decimal();
        const Decimal credit = credits.count(name) ? -credits.at(name) : Decimal();
        if (chart.value(i, 1).toDecimal() != debit || chart.value(i, 2).toDecimal() != credit) ++mismatches;
        EXPECT_EQ(chart.value(i, 1).toDecimal(), debit) << code.toStdString() << " debits";
        EXPECT_EQ(chart.value(i, 2).toDecimal(), credit) << code.toStdString() << " credits";
    }
}

VELNOR_DB_TEST_SUITE(LedgerOracleTest);
