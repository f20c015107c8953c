// Payment plans: the identities every plan keeps, over seeded random loans, and the
// layouts, the single-row and refused plans and the squaring of the last row.
#include "Printers.h"
#include "services/loans/CutoffDates.h"
#include "services/loans/LoanMath.h"
#include "services/loans/PaymentPlan.h"
#include "QuadOracle.h"

#include <gtest/gtest.h>

#include <random>

using namespace loans;

namespace {
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Every loan built here starts on 31 January 2024, a month end in a leap year, so monthly dates
// must cope with shorter months. The instalment is left unset, which makes the plan work out its
// own.
PlanArguments loan(const char* mode, const char* amount, const char* rate, int term, int frequency, int base, int grace = 0) {
    PlanArguments a;
    a.mode = mode;
    a.financed = dec(amount);
    a.principal = a.financed;
    a.annualRate = dec(rate);
    a.term = term;
    a.frequency = frequency;
    a.yearDays = base;
    a.grace = grace;
    a.start = QDate(2024, 1, 31);
    return a;
}
}  // namespace

TEST(PaymentPlan, IdentitiesOverRandomLoans) {
    // The fixed seed repeats the same draws with a given standard library, so a failing loan can
    // be reproduced. Adding, removing or reordering a draw inside the loop changes the loans from
    // that point on.
    std::mt19937_64 rng(20240131);
    const char* modes[] = {"CN", "CD", "CF"};
    const int frequencies[] = {7, 14, 15, 30};
    const int bases[] = {360, 364, 365};
    std::uniform_int_distribution<int> pick3(0, 2), pick4(0, 3), cents(100000, 200000000), rateBp(0, 3600), terms(1, 120),
        graces(0, 3), charges(0, 5000), fromStart(0, 1);
    for (int n = 0; n < 4000; ++n) {
        PlanArguments a;
        a.mode = modes[pick3(rng)];
        // Raw values count millionths, so cents times 10000 is an exact two-decimal amount: 100000
        // cents become 1000.00. The rate and the charge are built the same way, 3600 giving 36.00
        // %.
        a.financed = Decimal::fromRaw(__int128(cents(rng)) * 10000);
        a.principal = a.financed;
        a.annualRate = Decimal::fromRaw(__int128(rateBp(rng)) * 10000);
        a.term = terms(rng);
        // At least one row must be left to amortise, because a grace as long as the term is
        // refused. A term of 1 therefore forces grace 0 whatever was drawn.
        a.grace = std::min(graces(rng), a.term - 1);
        a.frequency = frequencies[pick4(rng)];
        a.yearDays = bases[pick3(rng)];
        a.chargePerInstalment = Decimal::fromRaw(__int128(charges(rng)) * 10000);
        a.interestFromStart = fromStart(rng) == 1;
        a.start = QDate(2023, 1, 1).addDays(n % 730);
        const std::string what = a.mode.toStdString() + " " + a.financed.toString().toStdString() + " " +
                                 a.annualRate.toString(2).toStdString() + "% n=" + std::to_string(a.term) + " g=" +
                                 std::to_string(a.grace) + " f=" + std::to_string(a.frequency) + " b=" +
                                 std::to_string(a.yearDays);
        PaymentPlan plan;
        ASSERT_GT(buildPaymentPlan(a, {}, plan), 0) << what;
        // A plan may end before its term, so the checks below run over plan.size() and take the
        // last row from back().
        ASSERT_LE(int(plan.size()), a.term) << what;
        // Both totals are rebuilt from the rows' principal alone, one up from zero and one down
        // from the financed amount, so a wrong stored balance cannot hide a wrong amortisation.
        Decimal principal, balance = a.financed;
        QDate previous = a.start;
        for (size_t k = 0; k < plan.size(); ++k) {
            const PlanRow& r = plan[k];
            SCOPED_TRACE(what + " row " + std::to_string(k + 1));
            ASSERT_EQ(r.nnumcuota, int(k) + 1);
            ASSERT_EQ(r.nmontocuot, r.nmontoprin + r.nmontointe + r.nmontocacu);
            ASSERT_EQ(r.nmontocacu, a.chargePerInstalment);
            int days = a.frequency;
            // A period normally counts the nominal frequency. Real days count in a 365-day year,
            // or in the first row when interest runs from the start: from 31/01/2024 to 29/02/2024
            // that is 29 days instead of 30.
            if (a.yearDays == 365 || (k == 0 && a.interestFromStart)) days = int(previous.daysTo(r.dfechapago));
            // CF charges interest on the full financed amount throughout; the other two modes
            // charge it on what is still owed before this row.
            const Decimal base = a.mode == "CF" ? a.financed : balance;
            ASSERT_EQ(r.nmontointe, periodInterest(base, a.annualRate, Decimal(days), a.yearDays, 2));
            ASSERT_GE(r.nmontoprin, Decimal(0));
            // Rows inside the grace pay interest and charges only, so the balance stands still
            // until row index a.grace.
            if (int(k) < a.grace) ASSERT_EQ(r.nmontoprin, Decimal(0));
            balance -= r.nmontoprin;
            ASSERT_EQ(r.nmontosald, balance);
            principal += r.nmontoprin;
            previous = r.dfechapago;
        }
        EXPECT_EQ(principal, a.financed) << what;
        EXPECT_EQ(plan.back().nmontosald, Decimal(0)) << what;
        // Constant amortisation and flat interest, the last row aside (it squares the cents).
        for (size_t k = size_t(a.grace) + 1; k + 1 < plan.size(); ++k) {
            // Row index a.grace is the first that amortises and serves as the reference. With
            // grace 2 and six rows, indexes 3 and 4 are compared with index 2, and index 5 is left
            // out.
            if (a.mode == "CD") ASSERT_EQ(plan[k].nmontoprin, plan[size_t(a.grace)].nmontoprin) << what;
            if (a.mode == "CF" && a.yearDays != 365 && !a.interestFromStart)
                ASSERT_EQ(plan[k].nmontointe, plan[0].nmontointe) << what;
        }
    }
}

TEST(PaymentPlan, DatesByLayout) {
    PlanOptions byFrequency;
    // A frequency of 30 steps by calendar month and keeps the starting day where the month has it:
    // after 29/02 comes 31/03, so the clamped day does not carry over. Frequency 14 below simply
    // adds days.
    EXPECT_EQ(paymentDates(QDate(2024, 1, 31), 30, 3, byFrequency),
              (std::vector<QDate>{QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)}));
    EXPECT_EQ(paymentDates(QDate(2024, 1, 10), 14, 2, byFrequency), (std::vector<QDate>{QDate(2024, 1, 24), QDate(2024, 2, 7)}));
    PlanOptions calendar;
    calendar.layout = DateLayout::PayrollCalendar;
    // With the payroll calendar a frequency of 15 alternates between two fixed days of the month,
    // here the 25th and the 10th, where adding 15 days would drift to 09/02.
    EXPECT_EQ(paymentDates(QDate(2023, 1, 10), 15, 4, calendar),
              (std::vector<QDate>{QDate(2023, 1, 25), QDate(2023, 2, 10), QDate(2023, 2, 25), QDate(2023, 3, 10)}));
    EXPECT_EQ(paymentDates(QDate(2023, 1, 15), 30, 3, calendar),
              (std::vector<QDate>{QDate(2023, 2, 15), QDate(2023, 3, 31), QDate(2023, 4, 30)}));
    calendar.payrollCalendar = false;  // a payroll type that counts days
    EXPECT_EQ(paymentDates(QDate(2023, 1, 15), 15, 2, calendar), (std::vector<QDate>{QDate(2023, 1, 30), QDate(2023, 2, 14)}));
    PlanOptions employer;
    employer.layout = DateLayout::EmployerCutoffDay;
    employer.cutoffDay = 23;
    // The first date is the first cut-off day strictly after the start: a loan of 10/01 pays on
    // 23/01, but one made on the 23rd itself waits until 23/02.
    EXPECT_EQ(paymentDates(QDate(2023, 1, 10), 30, 2, employer), (std::vector<QDate>{QDate(2023, 1, 23), QDate(2023, 2, 23)}));
    EXPECT_EQ(paymentDates(QDate(2023, 1, 23), 30, 2, employer), (std::vector<QDate>{QDate(2023, 2, 23), QDate(2023, 3, 23)}));
    employer.cutoffDay = 31;
    // A cut-off day the month lacks falls on its last day, and the next month returns to 31.
    EXPECT_EQ(paymentDates(QDate(2023, 1, 31), 30, 2, employer), (std::vector<QDate>{QDate(2023, 2, 28), QDate(2023, 3, 31)}));
}

TEST(PaymentPlan, SingleRowAndRefusedPlans) {
    // A term of zero or less is not refused: it gives one row with the whole principal and one
    // period of interest, 1000 × 12 % × 30 / 360 = 10.00.
    for (int term : {0, -2}) {
        PaymentPlan plan;
        ASSERT_EQ(buildPaymentPlan(loan("CN", "1000", "12", term, 30, 360), {}, plan), 1);
        EXPECT_EQ(plan[0].nmontoprin, dec("1000"));
        EXPECT_EQ(plan[0].nmontointe, dec("10.00"));
        EXPECT_EQ(plan[0].nmontosald, Decimal(0));
    }
    PaymentPlan plan;
    // One plan object serves all the refusals, so the emptiness check at the end shows that none
    // of them left rows behind.
    EXPECT_EQ(buildPaymentPlan(loan("CN", "0", "12", 12, 30, 360), {}, plan), -1);
    EXPECT_EQ(buildPaymentPlan(loan("CN", "1000", "12", 12, 30, 0), {}, plan), -1);
    EXPECT_EQ(buildPaymentPlan(loan("CN", "1000", "12", 12, 0, 360), {}, plan), -1);
    EXPECT_EQ(buildPaymentPlan(loan("CD", "1000", "12", 3, 30, 360, 3), {}, plan), -1) << "all grace";
    EXPECT_EQ(buildPaymentPlan(loan("XX", "1000", "12", 3, 30, 360), {}, plan), -1);
    EXPECT_TRUE(plan.empty());
}

TEST(PaymentPlan, ContinuesTheLoansNumbering) {
    // A given instalment replaces the computed one. The first interest is 5000 × 18 % × 15 / 360 =
    // 37.50, which leaves 862.50 of principal. Five rows of 900 still leave 622.32 owed, so the
    // sixth row is needed and the numbers run from 13 to 18.
    PlanArguments a = loan("CN", "5000", "18", 6, 15, 360);
    a.firstNumber = 13;
    a.instalment = dec("900");
    PaymentPlan plan;
    ASSERT_EQ(buildPaymentPlan(a, {}, plan), 6);
    EXPECT_EQ(plan.front().nnumcuota, 13);
    EXPECT_EQ(plan.back().nnumcuota, 18);
    EXPECT_EQ(plan.front().nmontoprin, dec("900") - dec("37.50"));
}

TEST(PaymentPlan, SquaringTheLastRow) {
    for (const char* difference : {"10.00", "-10.00", "0"}) {
        PaymentPlan plan;
        ASSERT_GT(buildPaymentPlan(loan("CN", "1000", "12", 4, 30, 360), {}, plan), 0);
        const PlanRow before = plan.back();
        // The second argument is the principal the plan should add up to. The rows already total
        // 1000, so the last one takes exactly the difference, in its principal and its instalment,
        // while its interest and zero balance stay as they were.
        met_cuadramont(plan, dec("1000") + dec(difference));
        EXPECT_EQ(plan.back().nmontoprin, before.nmontoprin + dec(difference));
        EXPECT_EQ(plan.back().nmontocuot, before.nmontocuot + dec(difference));
        EXPECT_EQ(plan.back().nmontointe, before.nmontointe);
        EXPECT_EQ(plan.back().nmontosald, Decimal(0));
    }
    PaymentPlan none;
    // An empty plan has no last row to adjust and must come back empty.
    met_cuadramont(none, dec("1000"));
    EXPECT_TRUE(none.empty());
}

TEST(PaymentPlan, CursorOfTheGrids) {
    PaymentPlan plan;
    ASSERT_EQ(buildPaymentPlan(loan("CD", "300", "12", 3, 30, 360), {}, plan), 3);
    const Cursor c = planCursor(plan);
    // Both names and order are checked, so renaming or moving a column of the cursor fails here.
    EXPECT_EQ(c.columns(), (QStringList{"nnumcuota", "dfechapago", "nmontocuot", "nmontoprin", "nmontointe", "nmontosald",
                                        "nmontocacu", "nmontopocu", "ntipcambio"}));
    ASSERT_EQ(c.rowCount(), 3);
    EXPECT_EQ(c.value(0, "nmontoprin").toDecimal(), dec("100"));
    EXPECT_EQ(c.value(2, "dfechapago").toDate(), QDate(2024, 4, 30));
}

// The rising instalment rewrites a level plan row by row. Each row as stored adds up (the
// instalment is principal + interest + charges, the balance is the last balance less the
// principal), every amount has two decimals and the last row leaves 0.00; the interest and
// the balance agree with a second reckoning of the recalculation (QuadOracle.h) that
// keeps every amount unrounded, the interest to the cent and the balance within one.
TEST(PaymentPlan, RisingInstalmentRowsAddUp) {
    using quadoracle::Quad;
    // The percentage sets the first instalment as a share of the level one, and the factor raises
    // it each time the interval in days has passed. The case of 100 % with factor 0 changes
    // nothing and so must stay level, at a rate close to zero.
    const struct {
        const char* amount; const char* rate; int term; int frequency; const char* percent; const char* factor;
        int interval; int lineDayBase; const char* charge;
    } cases[] = {
        {"100000", "12", 24, 30, "80", "10", 360, 0, "0"},
        {"100000", "12", 24, 30, "80", "10", 60, 0, "5.25"},
        {"2500.55", "17.333", 36, 15, "70", "3.125", 90, 1, "0.35"},
        {"999999999.99", "24.98765", 120, 30, "55", "7.77777", 180, 0, "0"},
        {"1000.01", "33.3333", 52, 7, "90", "1.5", 28, 2, "0.01"},
        {"5000", "0.00001", 12, 14, "100", "0", 30, 0, "0"},
        {"750", "9", 12, 30, "40", "25", 30, 0, "1"},   // a first instalment below its interest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + c.rate + " %, " + c.percent + " % rising " + c.factor + " % every " +
                     std::to_string(c.interval) + " days");
        PlanArguments a = loan("CN", c.amount, c.rate, c.term, c.frequency, 360);
        a.chargePerInstalment = dec(c.charge);
        PaymentPlan level;
        ASSERT_EQ(buildPaymentPlan(a, {}, level), c.term);
        PlanOptions o;
        o.rising = true;
        o.risingRule = {dec(c.percent), c.interval, dec(c.factor), c.lineDayBase};
        PaymentPlan rising;
        ASSERT_EQ(buildPaymentPlan(a, o, rising), c.term);

        // The rising recalculation picks its own year: 360 for frequencies 15 and 30 or a line day
        // base of 1, otherwise 364. The weekly and 14-day cases are thus reckoned over 364
        // although the plan was built with 360.
        const int year = (c.frequency == 15 || c.frequency == 30 || c.lineDayBase == 1) ? 360 : 364;
        const Quad rate = quadoracle::periodRate(dec(c.rate), c.frequency, year);
        Quad running = quadoracle::of(a.financed);
        // Charges come off before the percentage is applied, so only principal and interest are
        // discounted; each row's charge stays whole.
        Quad discounted = quadoracle::of(level[0].nmontocuot - level[0].nmontocacu) * quadoracle::of(dec(c.percent)) / 100;
        // The interval is counted from the start plus one frequency, here 01/03/2024 for monthly
        // loans, not from the start itself. With an interval of 60 the row of 31/03 is 30 days on
        // and that of 30/04 is 60, so the third instalment is the first to rise.
        QDate lastIncrease = a.start.addDays(c.frequency);
        Decimal balance = a.financed;
        for (size_t k = 0; k < rising.size(); ++k) {
            const PlanRow& r = rising[k];
            SCOPED_TRACE("row " + std::to_string(k + 1));
            // The recalculation may change amounts only; dates and charges must be those of the
            // level plan.
            EXPECT_EQ(r.dfechapago, level[k].dfechapago);
            EXPECT_EQ(r.nmontocacu, level[k].nmontocacu);
            for (const Decimal& amount : {r.nmontocuot, r.nmontoprin, r.nmontointe, r.nmontosald})
                EXPECT_EQ(amount, amount.rounded(2));
            EXPECT_EQ(r.nmontocuot, r.nmontoprin + r.nmontointe + r.nmontocacu);
            EXPECT_EQ(r.nmontosald, balance - r.nmontoprin);
            balance = r.nmontosald;

            // The new instalment applies to the very row that reaches the interval, and the count
            // restarts from that row's date. Increases compound: two of 10 % make 1.21 times the
            // first instalment.
            if (lastIncrease.daysTo(r.dfechapago) >= c.interval) {
                lastIncrease = r.dfechapago;
                discounted *= 1 + quadoracle::of(dec(c.factor)) / 100;
            }
            const Quad interest = running * rate;
            // The difference may be negative, and then the balance grows. In the 999999999.99 case
            // the first interest is about 20.8 million against a discounted instalment of about
            // 12.5 million. The last row takes whatever is owed, however large.
            Quad amortisation = k + 1 == rising.size() ? running : discounted - interest;
            if (amortisation > running) amortisation = running;
            running -= amortisation;
            bool nearTie = false;
            // The routine's balance keeps six decimals: a thousandth of a cent of leeway.
            const Decimal expected = quadoracle::cents(interest, &nearTie, Quad(1e-3));
            // The interest must match to the cent unless its unrounded value lies so near half a
            // cent that a tiny difference in the balance could tip the rounding; only then is one
            // cent allowed.
            EXPECT_LE((r.nmontointe - expected).abs(), nearTie ? dec("0.01") : Decimal(0));
            EXPECT_LE((r.nmontosald - quadoracle::cents(running)).abs(), dec("0.01"));
        }
        EXPECT_EQ(rising.back().nmontosald, dec("0.00"));
    }
}
