// The cut-off rules as one table of cases: the current cut-off from today, the next
// cut-off by the standard and the variant rules, the rule set the run chooses, and the
// previous cut-off; month ends, leap years, the year's turn and the client rows.
#include "services/PayrollCutOffRules.h"
#include "services/Installation.h"

#include <gtest/gtest.h>

namespace {

using cutoff::Rules;

// Checks the cut-off date functions with plain dates and hand-built rules, without a database.
// Each row of the case table is turned into a rule set by rules() and into dates by dmy(), and its
// Op selects the function that receives them; the result must equal the row's expected date. A
// second test builds its rules directly, to reach combinations the table cannot express, and
// checks how the change switch follows from an installation's client and columns.
enum class Op { Current, Standard, Variant, Chosen, Previous };

// Null and empty text both give the null QDate, so an expected "" matches a function that returns
// no date. Text that does not parse as dd/MM/yyyy also ends up null, so a mistyped expected date
// would read as "no date expected".
QDate dmy(const char* text) { return text && *text ? QDate::fromString(QString::fromLatin1(text), u"dd/MM/yyyy") : QDate(); }

// One row of the table. Rows for Op::Previous use only the days and the date, which is why their
// calendar, client and employer are empty.
struct Case {
    const char* what;
    Op op;
    const char* calendar;
    int days;
    // May be longer than four characters: the row with 037301 expects the half-month step of
    // client 0373, 31/12/2010 to 15/01/2011.
    const char* client;
    // Matters for client 0017 at 30 days: from 31/05/2010 the chosen rules give 30/06/2010 for
    // employer 0000000003, but 15/06/2010 for 0000000004.
    const char* employer;
    const char* change;     // ccambiofec of the loaded change ("S" changes), nullptr: none loaded
    const char* newDay;     // dfeincamfe
    const char* date;       // today, or the reference date
    const char* expected;   // "" for the empty date
};

// Builds the rule set of a row. A non-null change both turns the switch on and loads the change,
// so a row cannot have one without the other; the second test sets them separately.
Rules rules(const Case& c) {
    Rules r{QString::fromLatin1(c.calendar), c.days, QString::fromLatin1(c.client), QString::fromLatin1(c.employer)};
    if (c.change) {
        r.changeSwitch = true;
        const QDate day = dmy(c.newDay);
        // Only the day of the month is kept from the new date: 15/03/2011 becomes 15, and the
        // month comes from the reference date. A missing date leaves the day unset. Wrapping "S"
        // in std::string makes the comparison one of text, not of pointers.
        r.change = cutoff::CutOffChange{c.change == std::string("S"), day.isValid() ? std::optional<int>(day.day()) : std::nullopt};
    }
    return r;
}

// Expected dates can be worked out by hand. With switch "N" and 15 days, a date up to the 15th
// goes to its own month's end (10/01/2010 to 31/01/2010) and a later one to the next month's 15th
// (20/01/2010 to 15/02/2010). Counted days are simply added: 31/01/2010 plus 30 crosses the 28
// days of February and lands on 02/03/2010. A new day the target month lacks, such as 31 in April,
// gives no date instead of the month's last day.
const Case kCases[] = {
    // Standard next cut-off, calendar switch "N", 15 days.
    {"N15 after a month end", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "31/01/2010", "15/02/2010"},
    {"N15 after the 15th of February", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "15/02/2010", "28/02/2010"},
    {"N15 leap year", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "15/02/2012", "29/02/2012"},
    {"N15 December's 15th", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "15/12/2010", "31/12/2010"},
    {"N15 the year's turn", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "31/12/2010", "15/01/2011"},
    {"N15 day 20", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "20/01/2010", "15/02/2010"},
    {"N15 day 10", Op::Standard, "N", 15, "0101", "E", nullptr, nullptr, "10/01/2010", "31/01/2010"},
    // 30 days and counted days.
    {"N30 into February", Op::Standard, "N", 30, "0101", "E", nullptr, nullptr, "31/01/2010", "28/02/2010"},
    {"N30 leap February", Op::Standard, "N", 30, "0101", "E", nullptr, nullptr, "31/01/2012", "29/02/2012"},
    {"N30 November", Op::Standard, "N", 30, "0101", "E", nullptr, nullptr, "30/11/2010", "31/12/2010"},
    {"N30 the year's turn", Op::Standard, "N", 30, "0101", "E", nullptr, nullptr, "31/12/2010", "31/01/2011"},
    {"N7 counts days", Op::Standard, "N", 7, "0101", "E", nullptr, nullptr, "03/03/2010", "10/03/2010"},
    {"counted switch, no client row", Op::Standard, "S", 30, "0101", "E", nullptr, nullptr, "31/01/2010", "02/03/2010"},
    // Client rows of the standard rules, calendar switch other than "N".
    {"0237 day 7", Op::Standard, "S", 15, "0237", "E", nullptr, nullptr, "07/05/2010", "21/05/2010"},
    {"0237 day 21", Op::Standard, "S", 15, "0237", "E", nullptr, nullptr, "21/05/2010", "07/06/2010"},
    {"0237 the year's turn", Op::Standard, "S", 15, "0237", "E", nullptr, nullptr, "21/12/2010", "07/01/2011"},
    {"0237 another day", Op::Standard, "S", 15, "0237", "E", nullptr, nullptr, "10/05/2010", "25/05/2010"},
    {"0237 30 days", Op::Standard, "S", 30, "0237", "E", nullptr, nullptr, "31/05/2010", "15/06/2010"},
    {"0373 30 days", Op::Standard, "S", 30, "037301", "E", nullptr, nullptr, "31/12/2010", "15/01/2011"},
    {"0017 15 days", Op::Standard, "S", 15, "0017", "E", nullptr, nullptr, "31/05/2010", "15/06/2010"},
    {"0017 30 days standard", Op::Standard, "S", 30, "0017", "0000000003", nullptr, nullptr, "31/05/2010", "15/06/2010"},
    {"change: the new day next month", Op::Standard, "S", 30, "0190", "E", "S", "20/03/2011", "20/03/2011", "20/04/2011"},
    {"change: no 31 April", Op::Standard, "S", 30, "0190", "E", "S", "31/03/2011", "31/03/2011", ""},
    // Variant rules.
    {"variant N15 as standard", Op::Variant, "N", 15, "0101", "E", nullptr, nullptr, "20/01/2010", "15/02/2010"},
    {"variant N30 change, no 31 April", Op::Variant, "N", 30, "0190", "E", "S", "31/03/2011", "31/03/2011", ""},
    {"variant N30 change to the 15th", Op::Variant, "N", 30, "0190", "E", "S", "15/03/2011", "28/02/2011", "15/03/2011"},
    {"variant N30 change not S", Op::Variant, "N", 30, "0190", "E", "N", "15/03/2011", "28/02/2011", "31/03/2011"},
    {"variant N30 without change", Op::Variant, "N", 30, "0101", "E", nullptr, nullptr, "31/01/2010", "28/02/2010"},
    {"variant N7", Op::Variant, "N", 7, "0101", "E", nullptr, nullptr, "28/02/2010", "07/03/2010"},
    {"variant 0017 30 days", Op::Variant, "S", 30, "0017", "0000000003", nullptr, nullptr, "31/05/2010", "30/06/2010"},
    {"variant other switch with change", Op::Variant, "S", 30, "0190", "E", "S", "15/03/2011", "15/01/2011", "28/02/2011"},
    {"variant counted", Op::Variant, "S", 15, "0101", "E", nullptr, nullptr, "31/05/2010", "15/06/2010"},
    // The rule set chosen for the run and the interest.
    {"chosen: 0017 employer 3 variant", Op::Chosen, "S", 30, "0017", "0000000003", nullptr, nullptr, "31/05/2010", "30/06/2010"},
    {"chosen: 0017 other employer", Op::Chosen, "S", 30, "0017", "0000000004", nullptr, nullptr, "31/05/2010", "15/06/2010"},
    {"chosen: change applies", Op::Chosen, "N", 30, "0190", "E", "S", "15/03/2011", "28/02/2011", "15/03/2011"},
    {"chosen: change of a 15-day type", Op::Chosen, "N", 15, "0190", "E", "S", "20/03/2011", "28/02/2011", "15/03/2011"},
    {"chosen: change switch off", Op::Chosen, "N", 30, "0190", "E", nullptr, nullptr, "28/02/2011", "31/03/2011"},
    // The current cut-off from today.
    {"current N30", Op::Current, "N", 30, "0101", "E", nullptr, nullptr, "10/01/2012", "29/02/2012"},
    {"current N15 day 20", Op::Current, "N", 15, "0101", "E", nullptr, nullptr, "20/03/2010", "15/03/2010"},
    {"current N15 day 16", Op::Current, "N", 15, "0101", "E", nullptr, nullptr, "16/03/2010", "15/03/2010"},
    {"current N15 day 15: last month's end", Op::Current, "N", 15, "0101", "E", nullptr, nullptr, "15/03/2012", "29/02/2012"},
    {"current N15 early January", Op::Current, "N", 15, "0101", "E", nullptr, nullptr, "03/01/2011", "31/12/2010"},
    {"current N7 today", Op::Current, "N", 7, "0101", "E", nullptr, nullptr, "09/06/2010", "09/06/2010"},
    {"current 0017 September", Op::Current, "S", 30, "0017", "E", nullptr, nullptr, "20/09/2010", "30/09/2010"},
    {"current 0017 December", Op::Current, "S", 30, "0017", "E", nullptr, nullptr, "05/12/2010", "31/12/2010"},
    {"current change applies", Op::Current, "S", 30, "0190", "E", "S", "10/01/2011", "05/02/2011", "28/02/2011"},
    {"current counted today", Op::Current, "S", 30, "0101", "E", nullptr, nullptr, "05/02/2011", "05/02/2011"},
    // The previous cut-off.
    {"previous 15 of a 15th in a leap year", Op::Previous, "", 15, "", "", nullptr, nullptr, "15/03/2012", "29/02/2012"},
    {"previous 15 of a month end", Op::Previous, "", 15, "", "", nullptr, nullptr, "31/03/2010", "15/03/2010"},
    {"previous 15 of February's end", Op::Previous, "", 15, "", "", nullptr, nullptr, "28/02/2010", "15/02/2010"},
    {"previous 30 leap", Op::Previous, "", 30, "", "", nullptr, nullptr, "31/03/2012", "29/02/2012"},
    {"previous 30 the year's turn", Op::Previous, "", 30, "", "", nullptr, nullptr, "15/01/2011", "31/12/2010"},
    {"previous 7", Op::Previous, "", 7, "", "", nullptr, nullptr, "10/03/2010", "03/03/2010"},
};

TEST(CutOffDates, RulesTable) {
    // EXPECT_EQ does not stop the loop, so one run reports every failing row by its description.
    for (const Case& c : kCases) {
        const Rules r = rules(c);
        const QDate d = dmy(c.date);
        // Starts null, so an Op added without its own case below would pass unnoticed on rows that
        // expect "".
        QDate got;
        switch (c.op) {
        // Today is passed in from the row, so the result does not depend on the day the suite
        // runs.
        case Op::Current: got = cutoff::currentCutOff(r, d); break;
        case Op::Standard: got = cutoff::nextStandard(r, d); break;
        case Op::Variant: got = cutoff::nextVariant(r, d); break;
        case Op::Chosen: got = cutoff::nextCutOff(r, d); break;
        // Takes the number of days directly and ignores the rule set built above.
        case Op::Previous: got = cutoff::previousCutOff(d, c.days); break;
        }
        EXPECT_EQ(got, dmy(c.expected)) << c.what << ": got " << got.toString(u"dd/MM/yyyy").toStdString();
    }
}

// Changes one condition at a time: the change applies only with a change loaded, the switch on and
// its flag set. The later checks cover missing dates and the switch itself.
TEST(CutOffDates, WhenTheChangeOfDayAppliesAndTheSwitch) {
    Rules r{QStringLiteral("N"), 30, QStringLiteral("0190"), QStringLiteral("E")};
    EXPECT_FALSE(cutoff::changeApplies(r)) << "nothing loaded";
    // Loaded while the switch is still off, a state rules() never produces.
    r.change = cutoff::CutOffChange{true, 15};
    EXPECT_FALSE(cutoff::changeApplies(r)) << "switch off";
    r.changeSwitch = true;
    EXPECT_TRUE(cutoff::changeApplies(r));
    // The switch stays on here, so the flag alone turns the answer to false.
    r.change->changes = false;
    EXPECT_FALSE(cutoff::changeApplies(r)) << "ccambiofec not S";
    // No dfeincamfe, no new day: no date.
    r.change = cutoff::CutOffChange{true, std::nullopt};
    // With 15 as the new day, the same reference date gives 15/03/2011 in the table; without a day
    // there is nothing to build the date from.
    EXPECT_EQ(cutoff::nextVariant(r, QDate(2011, 2, 28)), QDate());
    // No reference date: no date.
    EXPECT_EQ(cutoff::nextStandard(r, QDate()), QDate());

    const QStringList both{QStringLiteral("asinttrab.ccambiofec"), QStringLiteral("asinttrab.dfeincamfe")};
    // The switch needs both columns and the right client. 019001 passes as 0190 does in the rules;
    // dropping either column name or changing the client to 0101 must turn it off.
    EXPECT_TRUE(cutoff::cutOffChangeSwitch(Installation::fixed(QStringLiteral("019001"), both)));
    // The right client with only the first of the two columns.
    EXPECT_FALSE(cutoff::cutOffChangeSwitch(Installation::fixed(QStringLiteral("0190"), {both[0]})));
    EXPECT_FALSE(cutoff::cutOffChangeSwitch(Installation::fixed(QStringLiteral("0101"), both)));
}

}  // namespace
