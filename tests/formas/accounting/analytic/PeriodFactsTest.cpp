// Where an analytic-ledger run's start lies in the accounting calendar, without a
// database: calendar and October-September years, period type 2, the history and its
// snapshot filter, and the installations' closing rules with their fixed dates.
#include "formas/accounting/analytic/PeriodFacts.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace periodfacts;

namespace {

// Each test fills an Input, hands it to work() and compares the Facts that come back, or what
// openingFor, accumulationFor, condition and specialFormat derive from them. A common builder
// supplies a valid 2024 input and the cases override just the fields they are about, so a changed
// default there moves many expectations at once. The current month in the input and the start date
// together decide between the current period and history; the first closing decides how far
// history reaches. Tables of cases carry a name into SCOPED_TRACE, so that a failure tells its
// row.
QDate d(int y, int m, int day) { return QDate(y, m, day); }

// A calendar year 2024 closing in December, in March.
Input calendar(QDate start) {
    // The start is not tied to the year 2024 set here: a case whose start lies in another year has
    // to set ciniperiod and cfinperiod itself if the current month should follow.
    Input in;
    in.ciniperiod = in.cfinperiod = QStringLiteral("2024");
    in.cmesciecon = QStringLiteral("12");
    in.cmescontac = in.cmesconact = QStringLiteral("03");
    in.start = start;
    return in;
}

// The last two members have defaults, so rows without a first closing can leave them out: with no
// history to reach the cut-off, no closing month is required either.
struct Expected {
    QString closing, year;
    QDate cutoff, currentStart, lowerBound;
    bool history;
    QString snapshotMonth;
    QStringList requiredMonths = {};
    bool reaches = false;
};

// EXPECT and not ASSERT, so one wrong case shows all its differing fields in a single run.
void expectFacts(const Facts& f, const Expected& e) {
    EXPECT_EQ(f.cmescierre, e.closing);
    EXPECT_EQ(f.currentYear, e.year);
    EXPECT_EQ(f.cutoff, e.cutoff);
    EXPECT_EQ(f.currentMonthStart, e.currentStart);
    EXPECT_EQ(f.lowerBound, e.lowerBound);
    EXPECT_EQ(f.historyBranch, e.history);
    EXPECT_EQ(f.cmescieapl, e.snapshotMonth);
    EXPECT_EQ(f.filter.closingMonths, e.requiredMonths);
    EXPECT_EQ(f.historyReachesCutoff, e.reaches);
}

}  // namespace

// The period's facts from the parameters alone (no closing yet).
TEST(PeriodFacts, CalendarCases) {
    // The fiscal year runs over two calendar years, 2023 to 2024. Current month 10 is later than
    // closing month 09, so it belongs to the opening year: the current month starts on 01/10/2023,
    // not in 2024.
    Input octSep = calendar(d(2023, 10, 20));
    octSep.ciniperiod = QStringLiteral("2023");
    octSep.cmesciecon = QStringLiteral("09");
    octSep.cmescontac = octSep.cmesconact = QStringLiteral("10");
    Input octSepEarlier = octSep;
    octSepEarlier.start = d(2023, 8, 10);
    Input octSepFirst = octSep;
    octSepFirst.start = d(2023, 10, 1);
    // The months have to be compared as numbers. As text "3" sorts after "12", which would pick
    // the opening year 2024; as numbers 3 is not later than 12, so the year is 2025 and the
    // current month starts on 01/03/2025.
    Input typeTwo = calendar(d(2025, 3, 10));
    typeTwo.cfinperiod = QStringLiteral("2025");
    typeTwo.cmesconact = QStringLiteral("3");   // period type 2: no leading zero
    // There is no calendar month 13, so the current month is taken from the closing month: 12
    // gives 01/12/2024, and a start on 05/12 stays in the current period.
    Input fiscalMonth = calendar(d(2024, 12, 5));
    fiscalMonth.cmescontac = fiscalMonth.cmesconact = QStringLiteral("13");

    struct Case {
        const char* name;
        Input in;
        Expected e;
    };
    // The cut-off is the last day of the month before the start's: 15/03/2024 gives 29/02/2024,
    // and 20/10 and 01/10/2023 both give 30/09/2023. The history branch needs a start before the
    // first day of the current month, so that day itself is still current. The snapshot month is
    // the cut-off's month in two digits, except that a cut-off in the closing month gives "13":
    // 31/12/2023 with closing 12, or 30/09/2023 with closing 09.
    const Case cases[] = {
        {"calendar year, inside the month", calendar(d(2024, 3, 15)),
         {"12", "2024", d(2024, 2, 29), d(2024, 3, 1), d(2024, 2, 29), false, "02"}},
        {"calendar year, an earlier month", calendar(d(2024, 1, 20)),
         {"12", "2024", d(2023, 12, 31), d(2024, 3, 1), d(2023, 12, 31), true, "13"}},
        {"October-September, a month after the closing one", octSep,
         {"09", "2023", d(2023, 9, 30), d(2023, 10, 1), d(2023, 9, 30), false, "13"}},
        {"October-September, before the current month", octSepEarlier,
         {"09", "2023", d(2023, 7, 31), d(2023, 10, 1), d(2023, 7, 31), true, "07"}},
        {"October-September, the first day of the current month", octSepFirst,
         {"09", "2023", d(2023, 9, 30), d(2023, 10, 1), d(2023, 9, 30), false, "13"}},
        {"period type 2: month 3 is not later than 12", typeTwo,
         {"12", "2025", d(2025, 2, 28), d(2025, 3, 1), d(2025, 2, 28), false, "02"}},
        {"the fiscal closing month stands for the closing month", fiscalMonth,
         {"12", "2024", d(2024, 11, 30), d(2024, 12, 1), d(2024, 11, 30), false, "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectFacts(work(c.in), c.e);
    }
}

// The history start and the snapshot filter: the month of the first closing, or the
// cut-off day; the closing-month test adds the fiscal closing.
TEST(PeriodFacts, HistoryAndSnapshotFilter) {
    // History begins on the first day of the first closing's month, 01/01/2024. The cut-off of
    // 31/12/2023 lies before it and cannot be reached, so the filter falls back to the whole of
    // January, with the upper bound excluded.
    Input inFirstMonth = calendar(d(2024, 1, 10));
    inFirstMonth.firstClosing = d(2024, 1, 31);
    Facts f = work(inFirstMonth);
    EXPECT_EQ(f.historyStart, d(2024, 1, 1));
    EXPECT_TRUE(f.startInHistoryStartMonth);
    EXPECT_FALSE(f.historyReachesCutoff);
    EXPECT_EQ(f.filter.from, d(2024, 1, 1));
    EXPECT_EQ(f.filter.until, d(2024, 2, 1));

    // A first closing in January and a cut-off of 29/02/2024: history reaches it, and the filter
    // narrows to that one day. This holds although a start on 05/03 is in the current period, so
    // reaching the cut-off and the history branch are separate facts.
    Input later = calendar(d(2024, 3, 5));
    later.firstClosing = d(2024, 1, 31);
    f = work(later);
    EXPECT_TRUE(f.historyReachesCutoff);
    EXPECT_EQ(f.filter.from, d(2024, 2, 29));
    EXPECT_EQ(f.filter.until, d(2024, 3, 1));
    EXPECT_TRUE(f.filter.closingMonths.isEmpty());
    // The upper bound is the next midnight and excluded, so a snapshot stamped at any hour of the
    // cut-off day matches. The parameters follow the order of the question marks.
    const SqlFilter sql = f.filter.condition(QStringLiteral("h"));
    EXPECT_EQ(sql.sql, "h.dfechacata >= ? AND h.dfechacata < ?");
    // ASSERT, because the next line indexes the parameters and must not run on a shorter list.
    ASSERT_EQ(sql.params.size(), 2u);
    EXPECT_EQ(sql.params[0].toDateTime(), QDateTime(d(2024, 2, 29), QTime(0, 0)));

    // With no first closing, history starts on the start date itself. The cut-off, 31/01/2024, is
    // then always earlier and is not reached.
    Input none = calendar(d(2024, 2, 10));
    f = work(none);
    EXPECT_EQ(f.historyStart, d(2024, 2, 10));
    EXPECT_FALSE(f.historyReachesCutoff);

    // A cut-off in the closing month: the fiscal closing's snapshot describes the accounts.
    Input afterYear = calendar(d(2025, 1, 10));
    // Both years move to 2025 so that the current month becomes March 2025 and the start in
    // January falls before it. The cut-off of 31/12/2024 is in closing month 12, which adds the
    // third condition with "13". An empty alias must leave out the dot as well.
    afterYear.ciniperiod = afterYear.cfinperiod = QStringLiteral("2025");
    afterYear.firstClosing = d(2024, 1, 31);
    f = work(afterYear);
    EXPECT_TRUE(f.closingMonthTest());
    EXPECT_EQ(f.filter.closingMonths, QStringList{"13"});
    EXPECT_EQ(f.cmescieapl, "13");
    EXPECT_EQ(f.filter.condition(QString()).sql, "dfechacata >= ? AND dfechacata < ? AND cmescierre = ?");
}

// The installations' rules, in their order, with their fixed dates.
TEST(PeriodFacts, InstallationRules) {
    // By default the start's own month is the current one, padded to two digits (9 gives "09"),
    // and a first closing in 2010 puts these cut-offs within reach of history. The change runs
    // last, so a case can override any of these defaults before the facts are worked out.
    auto with = [](QDate start, const char* client, auto&& change) {
        Input in = calendar(start);
        in.ciniperiod = QString::number(start.year());
        in.cfinperiod = QString::number(start.year());
        in.cmescontac = in.cmesconact = QStringLiteral("%1").arg(start.month(), 2, 10, QLatin1Char('0'));
        in.client = QString::fromLatin1(client);
        in.firstClosing = d(2010, 1, 31);
        change(in);
        return work(in);
    };
    auto nothing = [](Input&) {};
    auto fiscalChange = [](Input& in) { in.fiscalPeriodAnswer = true; };

    // 0444: September closings up to the cut-off of 30/09/2014.
    EXPECT_EQ(with(d(2014, 10, 15), "044400", nothing).cmescierre, "09");
    // A start on 15/10/2014 has its cut-off on 30/09/2014, the last day the rule still covers.
    // With closing month 09 that cut-off falls in the closing month, hence "13". The longer code
    // "044400" comes under the same rule as "0444".
    EXPECT_EQ(with(d(2014, 10, 15), "044400", nothing).cmescieapl, "13");
    EXPECT_EQ(with(d(2014, 11, 15), "0444", nothing).cmescierre, "12");
    // After the change to December, a cut-off of 31/10/2014 is not in the closing month, yet two
    // snapshots on that day make the filter ask for "13". One snapshot leaves nothing to choose
    // between, and the filter stays open.
    EXPECT_EQ(with(d(2014, 11, 15), "0444", [](Input& in) { in.snapshotsOnCutoff = 2; }).filter.closingMonths,
              QStringList{"13"});
    EXPECT_TRUE(with(d(2014, 11, 15), "0444", [](Input& in) { in.snapshotsOnCutoff = 1; }).filter.closingMonths.isEmpty());

    // The fiscal-period change: September before 30/09/2019, December from then on, never
    // for 0103; 0419 has it without the server function, whose answer prevails.
    EXPECT_EQ(with(d(2019, 9, 15), "0001", fiscalChange).cmescierre, "09");
    // Here the limit day already belongs to December: the cut-off is 30/09/2019 itself and gives
    // "12", while the case above, with 31/08/2019, gives "09". The 0444 rule treats its own limit
    // day the other way.
    EXPECT_EQ(with(d(2019, 10, 15), "0001", fiscalChange).cmescierre, "12");
    EXPECT_EQ(with(d(2019, 9, 15), "0103", fiscalChange).cmescierre, "12");
    EXPECT_EQ(with(d(2019, 9, 15), "0419", nothing).cmescierre, "09");
    // An answer of false differs from no answer: unset, 0419 falls back to its own rule and gives
    // "09"; an explicit false gives "12".
    EXPECT_EQ(with(d(2019, 9, 15), "0419", [](Input& in) { in.fiscalPeriodAnswer = false; }).cmescierre, "12");
    EXPECT_EQ(with(d(2019, 9, 15), "0001", nothing).cmescierre, "12");

    // A December cut-off without a fiscal-closing snapshot: history no longer reaches it,
    // and the snapshot month of 31/12/2019 is "12".
    auto noFiscalSnapshot = [](Input& in) {
        // The answer is true, but a cut-off of 31/12/2019 is past the limit day, so the closing
        // month stays "12".
        in.fiscalPeriodAnswer = true;
        // March as the current month puts starts in January and February of 2020 on the history
        // branch.
        in.cmescontac = in.cmesconact = QStringLiteral("03");
    };
    // The first closing of 2010 would let history reach 31/12/2019. The missing fiscal snapshot
    // withdraws that, and with it the "13" in both the filter and the snapshot month; the branch
    // stays history.
    const Facts dec2019 = with(d(2020, 1, 10), "0001", noFiscalSnapshot);
    EXPECT_FALSE(dec2019.historyReachesCutoff);
    EXPECT_TRUE(dec2019.filter.closingMonths.isEmpty());
    EXPECT_TRUE(dec2019.historyBranch);
    EXPECT_EQ(dec2019.cmescieapl, "12");
    // One fiscal snapshot on the cut-off is enough to bring back the usual closing-month handling.
    const Facts withSnapshot = with(d(2020, 1, 10), "0001", [&](Input& in) {
        noFiscalSnapshot(in);
        in.fiscalSnapshotsOnCutoff = 1;
    });
    EXPECT_TRUE(withSnapshot.historyReachesCutoff);
    EXPECT_EQ(withSnapshot.filter.closingMonths, QStringList{"13"});
    EXPECT_EQ(withSnapshot.cmescieapl, "13");

    // Client 0032's special format takes that first December cut-off as the current
    // period, and only it: the switch, history not reaching it, the closing month "12"
    // and the date 31/12/2019 all hold.
    const struct {
        // Each further row breaks one of the conditions, so the branch has to stay as it was. The
        // first row's facts were worked out for client 0001 and still change: specialFormat does
        // not ask for client 0032, so choosing when to call it is up to the caller.
        const char* name;
        Facts facts;
        bool historyBranch;
    } special[] = {
        {"the cut-off of 31/12/2019", dec2019, false},
        {"history reaching it", withSnapshot, true},
        {"without the switch", with(d(2020, 1, 10), "0032", [](Input& in) { in.cmescontac = in.cmesconact = "03"; }), true},
        {"another cut-off", with(d(2020, 2, 10), "0032", noFiscalSnapshot), true},
        {"closing month 09", with(d(2019, 9, 15), "0032", [](Input& in) {
             // The cut-off of 31/08/2019 precedes the limit day, which gives closing month "09";
             // current month 11 keeps the September start in history.
             in.fiscalPeriodAnswer = true;
             in.cmescontac = in.cmesconact = "11";
         }), true},
    };
    for (const auto& c : special) {
        SCOPED_TRACE(c.name);
        // Without this check, facts already on the current branch would meet an expected false
        // without specialFormat having done anything.
        ASSERT_TRUE(c.facts.historyBranch);
        const Facts f = periodfacts::specialFormat(c.facts);
        EXPECT_EQ(f.historyBranch, c.historyBranch);
        // The closing month and the cut-off must come through unchanged, whether or not the branch
        // moves.
        EXPECT_EQ(f.cmescierre, c.facts.cmescierre);
        EXPECT_EQ(f.cutoff, c.facts.cutoff);
    }

    // 0073: the procedure's closing month when it counts two closings or more.
    auto closings = [](int count) {
        // The count is captured by value because the returned lambda outlives the call that made
        // it.
        return [count](Input& in) {
            in.cvalcierre = true;
            in.closings = ClosingsAnswer{count, QStringLiteral("06")};
        };
    };
    // The procedure's "06" is required although the cut-off is 29/02/2024. A count of one, or
    // another client with the same answer, adds no condition.
    EXPECT_EQ(with(d(2024, 3, 10), "0073", closings(2)).filter.closingMonths, QStringList{"06"});
    EXPECT_TRUE(with(d(2024, 3, 10), "0073", closings(1)).filter.closingMonths.isEmpty());
    EXPECT_TRUE(with(d(2024, 3, 10), "0074", closings(2)).filter.closingMonths.isEmpty());

    // 9999 leaves the fiscal closing's snapshots out.
    const Facts nines = with(d(2024, 3, 10), "9999", nothing);
    // This is the reverse of the closing-month test: the third condition excludes a month with <>
    // where the other requires one with =.
    EXPECT_TRUE(nines.filter.excludeFiscal);
    EXPECT_EQ(nines.filter.condition(QStringLiteral("h")).sql, "h.dfechacata >= ? AND h.dfechacata < ? AND h.cmescierre <> ?");
}

// Where each kind of row takes its opening amounts from, by branch and snapshot.
TEST(PeriodFacts, OpeningAmountsByKindOfRow) {
    // With March 2024 as the current month, the three starts give the current period, history with
    // a reachable cut-off of 31/01/2024, and history inside the first closing's month.
    Input current = calendar(d(2024, 3, 15));
    current.firstClosing = d(2024, 1, 31);
    Input history = calendar(d(2024, 2, 10));
    history.firstClosing = d(2024, 1, 31);
    Input firstMonth = calendar(d(2024, 1, 10));
    firstMonth.firstClosing = d(2024, 1, 31);
    const Facts inCurrent = work(current), inHistory = work(history), inFirstMonth = work(firstMonth);
    // The table below rests on these branches; if the calendar rules shift, the test stops here
    // and not in misleading rows.
    ASSERT_FALSE(inCurrent.historyBranch);
    ASSERT_TRUE(inHistory.historyBranch);
    ASSERT_TRUE(inFirstMonth.startInHistoryStartMonth);

    using S = Source;
    struct Case {
        const char* name;
        // A reference, so the facts named in the table must outlive it; they are locals of this
        // test.
        const Facts& facts;
        RowKind kind;
        bool snapshot;
        Opening expected;
    };
    // In the first closing's month the opening is zero even with a snapshot, as no earlier closing
    // can supply one. An unapplied row in history takes its two amounts from different places: the
    // current chart and the cut-off's snapshot.
    const Case cases[] = {
        {"history select with its snapshot", inHistory, RowKind::History, true, {S::Snapshot, S::SnapshotAccumulated}},
        {"history select in the first closing's month", inFirstMonth, RowKind::History, true, {S::Zero, S::Zero}},
        {"history select without a snapshot", inHistory, RowKind::History, false, {S::Zero, S::Zero}},
        {"applied, current period", inCurrent, RowKind::Applied, true, {S::CurrentChart, S::CurrentChart}},
        {"unapplied, history branch", inHistory, RowKind::Unapplied, false, {S::CurrentChart, S::CutoffSnapshot}},
        {"without movement, history branch", inHistory, RowKind::WithoutMovement, true, {S::Snapshot, S::SnapshotAccumulated}},
        {"without movement, no snapshot", inHistory, RowKind::WithoutMovement, false, {S::Zero, S::Zero}},
        {"without movement, current period", inCurrent, RowKind::WithoutMovement, false, {S::CurrentChart, S::CurrentChart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.facts.openingFor(c.kind, c.snapshot) == c.expected);
    }
}

// The accumulations before the start: none from the first day of a month; in the current
// period the applied and unapplied lines from the first of the month, by movement kind;
// in history the history lines from the first of the start's month.
TEST(PeriodFacts, AccumulationsBeforeTheStart) {
    // These two differ in the start day alone. The 15th leaves 1 to 14 March to be accumulated,
    // the 1st leaves nothing.
    const Facts mid = work(calendar(d(2024, 3, 15)));
    const Facts first = work(calendar(d(2024, 3, 1)));
    Input earlier = calendar(d(2024, 2, 10));
    earlier.firstClosing = d(2024, 1, 31);
    const Facts history = work(earlier);
    const Facts historyFirst = work(calendar(d(2024, 2, 1)));
    struct Case {
        const char* name;
        Accumulation got, expected;
    };
    // In the current period the first table holds applied lines and the second unapplied ones, and
    // the movement kind empties the one not wanted. History uses codesghist in the second place,
    // leaving the first for codesgante. The special format puts codesghist in the first place
    // instead, but leaves the current period's pair alone. An empty result stands for a start on
    // the first of the month.
    const Case cases[] = {
        {"current period, the first day", first.accumulationFor(RowKind::Applied, Movement::All, d(2024, 3, 1)), {}},
        {"current period, all kinds", mid.accumulationFor(RowKind::Applied, Movement::All, d(2024, 3, 15)),
         {"codesgaplic", "codesgnoapli", d(2024, 3, 1)}},
        {"current period, in transit", mid.accumulationFor(RowKind::Unapplied, Movement::Transit, d(2024, 3, 15)),
         {"", "codesgnoapli", d(2024, 3, 1)}},
        {"current period, applied", mid.accumulationFor(RowKind::Applied, Movement::Applied, d(2024, 3, 15)),
         {"codesgaplic", "", d(2024, 3, 1)}},
        {"history, the first day", historyFirst.accumulationFor(RowKind::History, Movement::All, d(2024, 2, 1)), {}},
        {"history", history.accumulationFor(RowKind::History, Movement::History, d(2024, 2, 10)),
         {"", "codesghist", d(2024, 2, 1)}},
        {"history with the reference catalogue",
         history.accumulationFor(RowKind::History, Movement::History, d(2024, 2, 10), true),
         {"codesgante", "codesghist", d(2024, 2, 1)}},
        {"the reference catalogue is the history select's only",
         history.accumulationFor(RowKind::Applied, Movement::All, d(2024, 2, 10), true), {"", "codesghist", d(2024, 2, 1)}},
        {"special format, history in the first pair",
         periodfacts::specialFormat(history).accumulationFor(RowKind::Applied, Movement::All, d(2024, 2, 10)),
         {"codesghist", "", d(2024, 2, 1)}},
        {"special format, the current period as ever",
         periodfacts::specialFormat(mid).accumulationFor(RowKind::Applied, Movement::Transit, d(2024, 3, 15)),
         {"", "codesgnoapli", d(2024, 3, 1)}},
        {"special format, the first day", periodfacts::specialFormat(historyFirst).accumulationFor(RowKind::History, Movement::All, d(2024, 2, 1)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared member by member, so a failure tells a wrong table from a wrong date.
        EXPECT_EQ(c.got.firstTable, c.expected.firstTable);
        EXPECT_EQ(c.got.secondTable, c.expected.secondTable);
        EXPECT_EQ(c.got.from, c.expected.from);
    }
}
