// The loans' interest of the period: the days of each set-up and the interest and
// amortisation of each mode as tables of cases, client variants included; then the walk
// on the database: the write, the rounding switch, the amounts in transit, the loans left
// alone.
#include "RunFixture.h"

#include "formas/payroll/run/LoanInterestStep.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

namespace {

using namespace payroll::run;

// Checks the interest and amortisation a payroll period gives a loan, first as plain calculation
// and then through the database. LoanRow holds an ordinary loan, and a case changes just the
// fields it is about; loanSet turns it into a one-row cursor and state supplies the period, dates
// and client, which loanFigures combines with a LoanContext. The database tests either run an
// employer whole and read the loan rows back, or call a single step with a state filled by hand.
// In the latter, parameters and loans must be loaded before the step is called.
struct LoanRow {
    QString mode = QStringLiteral("CN");
    Decimal approved = Decimal(12000), balance = Decimal(10000), instalment = Decimal(500), rate = Decimal(12);
    int terms = 24, grace = 0, paid = 3;
    QDate formalised = QDate(2009, 6, 10), paidUpTo = QDate(2009, 12, 31), firstPayment = QDate(2009, 7, 31);
    QString firstFromFormalisation = QStringLiteral("N"), firstFromFirstPayment = QStringLiteral("N");
    QString line = QStringLiteral("0000000001");
    Decimal interestInTransit = Decimal(0);
};

// Column names and values come from the same list, so they cannot drift apart when a field is
// added. The cursor has one row, which is why the callers pass row 0 to loanFigures.
Cursor loanSet(const LoanRow& l) {
    Cursor c;
    const std::vector<std::pair<QString, Value>> v{
        {QStringLiteral("cmodcalcin"), l.mode},          {QStringLiteral("nmontoapro"), l.approved},
        {QStringLiteral("nsaldocred"), l.balance},       {QStringLiteral("ncuotapres"), l.instalment},
        {QStringLiteral("ntasainter"), l.rate},          {QStringLiteral("nnumcuotas"), Decimal(l.terms)},
        {QStringLiteral("npergracia"), Decimal(l.grace)}, {QStringLiteral("npagosefec"), Decimal(l.paid)},
        {QStringLiteral("dfechaform"), l.formalised},    {QStringLiteral("dfepagreal"), l.paidUpTo},
        {QStringLiteral("dfeprimabo"), l.firstPayment},  {QStringLiteral("cintfecini"), l.firstFromFormalisation},
        {QStringLiteral("cfechaform"), l.firstFromFirstPayment}, {QStringLiteral("ccrerevolu"), QStringLiteral("N")},
        {QStringLiteral("ccodigolin"), l.line},          {QStringLiteral("ninteretra"), l.interestInTransit}};
    QStringList cols;
    for (const auto& [k, _] : v) cols << k;
    c.reset(cols);
    c.appendNamed(v);
    return c;
}

// The cut-off and the period's final date start out equal. A test about a period that ends later
// has to overwrite vlodfechafinal after this call.
PayrollRunState state(int period, const QDate& stored, const QDate& cut, const QString& client = {}, bool advance = true) {
    PayrollRunState s;
    s.vlondias_calculo = period;
    s.vlcd_fechainicio = stored;
    s.vlodfecha_corte = cut;
    s.vlodfechafinal = cut;
    s.advance = advance;
    s.clientCode = client;
    s.vlocinsti = QStringLiteral("0000000001");
    return s;
}

// Days of interest: calendar count on a 365-day base with the switch "N", the nominal
// period otherwise, and the rules that override both.
TEST(LoanInterestDays, ByPeriodBaseAndClient) {
    // `stored` is the employer's stored date and may be null, `cut` the cut-off being processed,
    // and `bexund` the flag that carries client 0449's variant separately from the client code.
    struct Case {
        const char* what;
        int period, base;
        QString calendar;
        QDate stored, cut;
        QString client;
        bool bexund;
        int days;
        QString memberStatus = {};
    };
    const QDate none;
    // With base 365 and switch "N" the days are those of the calendar: the second half of March
    // runs from the 16th to the 31st, 16 days, and that of February from the 16th to the 28th, 13.
    // A null stored date, base 360 or switch "S" falls back to the nominal period. The liquidated
    // member's 59 days are those from the loan's paidUpTo, 31 December 2009, to 28 February 2010.
    const Case cases[] = {
        {"monthly, February", 30, 365, "N", QDate(2010, 2, 28), QDate(2010, 2, 28), {}, false, 28},
        {"monthly, March", 30, 365, "N", QDate(2010, 3, 31), QDate(2010, 3, 31), {}, false, 31},
        {"fortnight on the 15th", 15, 365, "N", QDate(2010, 3, 15), QDate(2010, 3, 15), {}, false, 15},
        {"fortnight at month end", 15, 365, "N", QDate(2010, 3, 31), QDate(2010, 3, 31), {}, false, 16},
        {"fortnight in February", 15, 365, "N", QDate(2010, 2, 28), QDate(2010, 2, 28), {}, false, 13},
        {"no stored date", 30, 365, "N", none, QDate(2010, 2, 28), {}, false, 30},
        {"base 360", 30, 360, "N", QDate(2010, 2, 28), QDate(2010, 2, 28), {}, false, 30},
        {"calendar switch S", 15, 365, "S", QDate(2010, 2, 28), QDate(2010, 2, 28), {}, false, 15},
        {"client 0017, 15 February", 30, 360, "S", QDate(2010, 2, 15), QDate(2010, 2, 15), "0017", false, 15},
        {"client 0449, 14-day type", 14, 360, "S", QDate(2010, 2, 14), QDate(2010, 2, 14), "0449", true, 15},
        {"client 0449 keeps 0017's date out", 30, 360, "S", QDate(2010, 2, 15), QDate(2010, 2, 15), "0017", true, 30},
        {"liquidated member", 30, 360, "S", QDate(2010, 2, 28), QDate(2010, 2, 28), {}, false, 59, "L"},
    };
    for (const Case& c : cases) {
        PayrollRunState s = state(c.period, c.stored, c.cut, c.client);
        LoanContext ctx;
        ctx.baseDays = c.base;
        ctx.calendarSwitch = c.calendar;
        ctx.memberStatus = c.memberStatus;
        // The switch is on for the whole table while only the last row has status "L", so the
        // other rows show that the switch by itself does not change their days.
        ctx.cutfeliqin = QStringLiteral("S");
        const Cursor loans = loanSet({});
        EXPECT_EQ(loanFigures(s, loans, 0, ctx, c.bexund).days, c.days) << c.what;
    }
}

// The slot holding the last cut-off processed: the period still starts at the cut-off
// before its end, not two periods back.
TEST(LoanInterestDays, StoredDatesNotAheadCountOnePeriod) {
    // The stored date, 31 January, lies before the cut-off of 28 February, and the period is made
    // to end on 31 March. Counting from the cut-off gives 31 days; counting from the stored date
    // would give 59.
    PayrollRunState s = state(30, QDate(2010, 1, 31), QDate(2010, 2, 28), {}, false);
    s.vlodfechafinal = QDate(2010, 3, 31);
    LoanContext ctx;
    ctx.baseDays = 365;
    ctx.calendarSwitch = QStringLiteral("N");
    EXPECT_EQ(loanFigures(s, loanSet({}), 0, ctx, false).days, 31);
}

TEST(LoanInterestFigures, ByModeCapAndClient) {
    // An empty client stands for the general rule. `above` is the part of the interest that
    // exceeds the instalment, and the figures are compared as text with six decimals so that a cut
    // to two decimals is visible.
    struct Case {
        const char* what;
        LoanRow loan;
        QString client;
        bool bexund;
        Decimal transit;
        bool write;
        QString interest, amortisation, above;
    };
    LoanRow high;   // 30 days at 60% on 10,000.00 over 360: 500.00 against an instalment of 300.00
    high.rate = Decimal(60);
    high.instalment = Decimal(300);
    LoanRow cd;
    cd.mode = QStringLiteral("CD");
    cd.terms = 24;
    cd.grace = 4;
    LoanRow other;
    other.mode = QString();
    other.balance = Decimal(200);
    LoanRow cut0011;   // 1000.00 at 12.155928% for 30 days over 360: 10.12994
    cut0011.balance = Decimal(1000);
    cut0011.rate = Decimal::fromString(u"12.155928");
    LoanRow last0344;
    last0344.terms = 24;
    last0344.paid = 23;
    last0344.balance = Decimal(450);
    // The ordinary loan gives 10,000 at 12% for 30 days over 360, which is 100, and the rest of
    // the 500 instalment, 400, amortises. "CF" takes the 12,000 approved, hence 120 and 380. With
    // 4,000 in transit the base is 6,000, hence 60 and 440. "CD" divides the approved amount by
    // the instalments beyond grace, 12,000 / (24 - 4) = 600, whatever the interest. In the last
    // two rows 500 - 4.50 = 495.50 would exceed the balance, so 450 is amortised.
    const Case cases[] = {
        {"CN ordinary", {}, {}, false, Decimal(0), true, "100.000000", "400.000000", "0.000000"},
        {"CF on the approved amount", [] { LoanRow l; l.mode = QStringLiteral("CF"); return l; }(), {}, false, Decimal(0),
         true, "120.000000", "380.000000", "0.000000"},
        {"CN net of amortisation in transit", {}, {}, false, Decimal(4000), true, "60.000000", "440.000000", "0.000000"},
        {"balance covered by transit", {}, {}, false, Decimal(10000), false, "0.000000", "0.000000", "0.000000"},
        {"interest above the instalment", high, {}, false, Decimal(0), true, "300.000000", "0.000000", "200.000000"},
        {"CD constant amortisation", cd, {}, false, Decimal(0), true, "100.000000", "600.000000", "0.000000"},
        {"other mode: the instalment, within the balance", other, {}, false, Decimal(0), true, "0.000000", "200.000000",
         "0.000000"},
        {"client 0011 cuts CN to two decimals", cut0011, "0011", false, Decimal(0), true, "10.120000", "489.880000",
         "0.000000"},
        {"client 0449 does not cut", cut0011, "0011", true, Decimal(0), true, "10.129940", "489.870060", "0.000000"},
        {"client 0344 last instalment pays the balance", last0344, "0344", false, Decimal(0), true, "4.500000",
         "450.000000", "0.000000"},
        {"others cap the last amortisation at the balance", last0344, {}, false, Decimal(0), true, "4.500000",
         "450.000000", "0.000000"},
    };
    for (const Case& c : cases) {
        PayrollRunState s = state(30, QDate(2010, 1, 31), QDate(2010, 1, 31), c.client);
        LoanContext ctx;
        ctx.baseDays = 360;
        ctx.transitAmortisation = c.transit;
        const LoanFigures f = loanFigures(s, loanSet(c.loan), 0, ctx, c.bexund);
        EXPECT_EQ(f.write, c.write) << c.what;
        // A loan that is not to be written has no figures worth comparing; the zeros in its row
        // only fill the columns.
        if (!c.write) continue;
        EXPECT_EQ(f.interest.toString(6), c.interest) << c.what;
        EXPECT_EQ(f.amortisation.toString(6), c.amortisation) << c.what;
        EXPECT_EQ(f.aboveInstalment.toString(6), c.above) << c.what;
    }
}

// The first period from formalisation with interest above the instalment keeps the whole
// interest and still records the excess.
TEST(LoanInterestFigures, FirstPeriodKeepsTheWholeInterest) {
    // The same 500.00 of interest against 300.00 as the capped case above, but no instalment has
    // been paid yet and the first period counts from formalisation. The interest therefore stays
    // at 500.00 instead of 300.00, the amortisation is still 0, and the excess of 200.00 is
    // reported in both cases.
    LoanRow l;
    l.rate = Decimal(60);
    l.instalment = Decimal(300);
    l.firstFromFormalisation = QStringLiteral("S");
    l.paid = 0;
    l.balance = l.approved = Decimal(10000);
    l.formalised = l.paidUpTo = QDate(2010, 1, 1);
    PayrollRunState s = state(30, QDate(2010, 1, 31), QDate(2010, 1, 31));
    // Left at its defaults. The expected 500.00 is 10,000 at 60% for 30 days over 360, so the
    // default base is the 360-day one; over 365 it would be 493.15.
    LoanContext ctx;
    const LoanFigures f = loanFigures(s, loanSet(l), 0, ctx, false);
    EXPECT_EQ(f.days, 30);
    EXPECT_EQ(f.interest.toString(2), QStringLiteral("500.00"));
    EXPECT_EQ(f.amortisation.toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(f.aboveInstalment.toString(2), QStringLiteral("200.00"));
}

class LoanInterestStepTest : public runtest::RunTest {};

// The rounding switch writes whole units, halves away from zero, the arrears columns too;
// items in transit or pending give the in-transit columns; an instalment paid ahead for
// the next cut-off leaves its loan alone.
TEST_P(LoanInterestStepTest, WritesRoundedTransitAndSkipsAdvanced) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET credoninte = 'S'")));
    // The two values sit on either side of the half: 1234.50 must become 1235 and 1234.49 must
    // become 1234. They are set on the loans beforehand because the run rounds these columns
    // without calculating them here.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nintermora = 1234.50, nintmoracu = 1234.49")));
    payrollbuild::Builder b(conn());
    // An earlier cut-off's pending item of the first loan, and a payment ahead of the second.
    ASSERT_TRUE(b.item({.member = "A11", .employer = runtest::kEmployers[0], .cutOff = QDate(2009, 12, 31),
                        .operation = "VIVI000011", .line = "0000000015", .amortisation = Decimal(300),
                        .interest = Decimal(90), .policy = Decimal(4), .charges = Decimal(6), .status = "P"}));
    ASSERT_TRUE(b.item({.member = "A12", .employer = runtest::kEmployers[0], .cutOff = QDate(2010, 2, 28),
                        .operation = "VIVI000012", .line = "0000000015", .amortisation = Decimal(400),
                        .origin = "O"}));
    const auto r = run({runtest::kEmployers[0]});
    ASSERT_EQ(r.employers[0].outcome, EmployerResult::Outcome::Run) << r.employers[0].message.toStdString();
    // Interest and amortisation still add up to the 500 instalment after rounding, 102 + 398. The
    // four in-transit columns repeat the pending item's amounts: 300 amortisation, 90 interest, 6
    // charges and 4 policy.
    EXPECT_EQ(rows(QStringLiteral("SELECT nintereact, namortiact, namortitra, ninteretra, ncargotran, npoliztran, nintermora,"
                                  " nintmoracu FROM crprestamo WHERE cnumoperac = 'VIVI000011'")),
              QStringLiteral("102.00|398.00|300.00|90.00|6.00|4.00|1235.00|1234.00"));
    // An empty calculation date together with zero interest shows that the loan was passed over,
    // not calculated with a result of zero.
    EXPECT_EQ(rows(QStringLiteral("SELECT dfecalcint, nintereact FROM crprestamo WHERE cnumoperac = 'VIVI000012'")),
              QStringLiteral("|0.00"));
}

// "CD" needs more instalments than grace instalments: such a loan refuses the employer,
// naming the loan, and nothing is written.
TEST_P(LoanInterestStepTest, CdWithoutInstalmentsBeyondGraceFailsTheEmployer) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET cmodcalcin = 'CD'")));
    // Grace equal to the number of instalments leaves none to spread the approved amount over, so
    // the divisor of "CD" would be zero. Only this loan is changed, which lets the test check that
    // the message names the right one.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET npergracia = nnumcuotas WHERE cnumoperac = 'VIVI000012'")));
    // Read after the two updates, so that the comparison at the end covers what the run wrote and
    // not the test's own preparation.
    const QString before = employerState(runtest::kEmployers[0]);
    const auto r = run({runtest::kEmployers[0]});
    EXPECT_EQ(r.employers[0].outcome, EmployerResult::Outcome::Failed);
    EXPECT_TRUE(r.employers[0].message.contains(QStringLiteral("VIVI000012")));
    EXPECT_EQ(employerState(runtest::kEmployers[0]), before);
}

// A failed grouped read fails the employer instead of counting as no item.
TEST_P(LoanInterestStepTest, FailedReadOfAmortisationInTransitFailsTheEmployer) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET caplicintt = 'S'")));
    PayrollRunState s;
    s.vlocinsti = runtest::kEmployers[0];
    s.vloccodplanilla = QStringLiteral("01");
    s.vlodfecha_corte = s.vlodfechafinal = runtest::kCut;
    // The step is called without the run around it, so the test loads the parameters itself. This
    // has to follow the UPDATE above, or the state would hold the earlier value of caplicintt.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM plparametr"), {}, &s.PL_Parametros));
    Cursor loans;
    QString why;
    ASSERT_TRUE(selectLoans(conn(), s, false, &loans, &why)) << why.toStdString();
    ASSERT_EQ(loans.rowCount(), 2);
    // Renamed only after the loans are in memory: selectLoans has already succeeded, so the
    // failure can come only from a read inside calculeinteres. A renamed column gives a database
    // error, where an emptied table would merely give no rows.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE plenvitran RENAME COLUMN caplicareg TO caplicare2")));
    EXPECT_FALSE(calculeinteres(conn(), s, loans, questions, {}, false));
    // The failure is reported twice, by the return value and by this flag in the state, and the
    // two must agree.
    EXPECT_FALSE(s.vlolaplicaok);
}

TEST_P(LoanInterestStepTest, RevolvingCheckAsksWhenNotCalculatedToday) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccrerevolu = 'S'")));
    PayrollRunState s;
    const QDate today(2010, 2, 3);
    // One day before `today` is enough to count as not calculated. The answer "No" is queued
    // before the call, because the question is asked and answered inside it, and it makes the
    // check return false.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET dUltIntRev = ?"), {QDateTime(QDate(2010, 2, 2), QTime(0, 0))}));
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(met_validarrevolutivo(conn(), s, today, {}, questions));
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No se les ha calculado los Intereses a los Créditos"
                                                               " Revolutivos a la Fecha de Hoy")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET dUltIntRev = ?"), {QDateTime(today, QTime(0, 0))}));
    // Forgets the first question, so that the check for an empty record speaks only of the second
    // call, where the stored date is today and nothing may be asked.
    dialogs.clear();
    EXPECT_TRUE(met_validarrevolutivo(conn(), s, today, {}, questions));
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(LoanInterestStepTest);

}  // namespace
