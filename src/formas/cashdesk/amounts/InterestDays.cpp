/*
 * Counts the days of interest from up to four dates: last payment, end, and the latest transit and
 * pending cut-offs, where a null cut-off means there is none. frequencyLineDays picks the rule by
 * case and relies on the other two functions for the starting date. elapsedDays finds that date in
 * a table searched from the top, so the order of its rows is part of the rule.
 */
#include "InterestDays.h"

#include <array>

namespace cashdesk::interestdays {

namespace {

enum class Has { None, Some, Any };
enum class When { Always, PaidBeforeTransit, PaidAfterTransit, PaidBeforePending, PaidAfterPending, EndBeforeTransit };
enum class From { Paid, Transit, Pending };

// One case of the table: which cut-offs must exist, how the dates must compare, and the date the
// count then starts from.
struct Row {
    Has transit, pending;
    When when;
    From from;
};

// The table of D0; the last row catches every other case (R equal to Tt or Tp included).
constexpr std::array<Row, 8> kElapsed{{
    {Has::None, Has::None, When::Always, From::Paid},
    {Has::Some, Has::None, When::PaidBeforeTransit, From::Transit},
    {Has::Some, Has::None, When::PaidAfterTransit, From::Paid},
    {Has::None, Has::Some, When::PaidBeforePending, From::Pending},
    {Has::None, Has::Some, When::PaidAfterPending, From::Paid},
    {Has::Some, Has::Some, When::PaidAfterPending, From::Transit},
    {Has::Some, Has::Some, When::EndBeforeTransit, From::Pending},
    {Has::Any, Has::Any, When::Always, From::Paid},
}};

// Some needs a valid date and None a null one; Any accepts both.
bool matches(Has h, const QDate& d) { return h == Has::Any || (h == Has::Some) == d.isValid(); }

// The comparisons assume that the cut-off exists. elapsedDays calls matches first, and each row
// that compares a cut-off also requires it.
bool holds(When w, const Dates& d) {
    switch (w) {
    case When::Always: return true;
    case When::PaidBeforeTransit: return d.paid < d.latestTransit;
    case When::PaidAfterTransit: return d.paid > d.latestTransit;
    case When::PaidBeforePending: return d.paid < d.latestPending;
    case When::PaidAfterPending: return d.paid > d.latestPending;
    case When::EndBeforeTransit: return d.end < d.latestTransit;
    }
    return false;
}

QDate start(From f, const Dates& d) {
    switch (f) {
    case From::Paid: return d.paid;
    case From::Transit: return d.latestTransit;
    case From::Pending: return d.latestPending;
    }
    return d.paid;
}

}  // namespace

// The first matching row wins. Paid on 1 January with transit on 15 January, nothing pending and
// the end on 31 January, the count starts at the transit date: 16 days.
qint64 elapsedDays(const Dates& d) {
    for (const Row& r : kElapsed)
        if (matches(r.transit, d.latestTransit) && matches(r.pending, d.latestPending) && holds(r.when, d))
            return start(r.from, d).daysTo(d.end);
    return d.paid.daysTo(d.end);
}

// Ignores transit: the count starts at the later of the payment and the latest pending cut-off.
qint64 daysSincePending(const Dates& d) {
    if (d.latestPending.isValid() && d.paid < d.latestPending) return d.latestPending.daysTo(d.end);
    return d.paid.daysTo(d.end);
}

qint64 frequencyLineDays(const FrequencyCase& k, const Dates& d) {
    if (k.cancelling) return k.transitToPayroll ? (k.earlierDates ? d.paid.daysTo(d.end) : elapsedDays(d)) : daysSincePending(d);
    if (!k.maturity) return k.earlierDates ? d.paid.daysTo(d.end) : k.frequency;
    const qint64 elapsed = k.earlierDates ? d.paid.daysTo(d.end) : elapsedDays(d);
    // All or nothing: with a frequency of 30, 30 elapsed days give 0, while 31 or 75 give 30.
    return elapsed > k.frequency ? k.frequency : 0;
}

}  // namespace cashdesk::interestdays
