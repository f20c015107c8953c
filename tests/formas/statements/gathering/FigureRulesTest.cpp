// The rules of the period figures without a database: the window, the computation by
// format and installation, the product figures and previous balances, the summary walks
// of products and credits, and the guarantee text.
#include "formas/statements/gathering/CreditFigures.h"
#include "formas/statements/gathering/FigureRules.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Amounts pass as text, not as floating point, so values such as 20.125 and 2.005 reach the rules
// exactly. The rounding checks on the credit summary depend on that.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The closing is filled in for current runs too, so of what is set here only the history flag
// separates the two kinds of run. The windows and days expected below depend on the fixed working
// date, 10 March 2026, and the closing of 28 February 2026.
RunOptions options(const char* client, int format, bool history = false) {
    RunOptions o;
    o.installation = Installation::fixed(s(client));
    o.format = format;
    o.workingDate = QDate(2026, 3, 10);
    o.sections.history = history;
    o.sections.closing = QDate(2026, 2, 28);
    return o;
}

TEST(StatementFigureRules, TheWindow) {
    RunOptions current = options("", 1), history = options("", 1, true);
    // The closings are listed newest first, and each is a month end.
    const std::vector<QDate> closings{QDate(2026, 2, 28), QDate(2026, 1, 31), QDate(2025, 12, 31)};
    // Without fromPreviousClosing the window opens on the first day of a month: that of the
    // working date for a current run (1 to 10 March), that of the chosen closing for a history (1
    // to 28 February).
    EXPECT_EQ(figureWindow(current, closings)->start, QDate(2026, 3, 1));
    EXPECT_EQ(figureWindow(current, closings)->end, QDate(2026, 3, 10));
    EXPECT_EQ(figureWindow(history, closings)->start, QDate(2026, 2, 1));
    EXPECT_EQ(figureWindow(history, closings)->end, QDate(2026, 2, 28));
    // Both runs switch rule here, so the four checks above have to stay before this line. The
    // starts come out the same because the closings are month ends: 28 February plus a day is 1
    // March, 31 January plus a day is 1 February.
    current.sections.fromPreviousClosing = history.sections.fromPreviousClosing = true;
    EXPECT_EQ(figureWindow(current, closings)->start, QDate(2026, 3, 1)) << "the day after the latest closing";
    EXPECT_EQ(figureWindow(history, closings)->start, QDate(2026, 2, 1)) << "the day after the closing before the chosen";
    // A history needs a closing older than its own and a current run needs at least one. Otherwise
    // the optional is empty, so a caller has to test it before reading the dates.
    EXPECT_FALSE(figureWindow(history, {QDate(2026, 2, 28)})) << "no earlier closing: no window";
    EXPECT_FALSE(figureWindow(current, {}));
}

TEST(StatementFigureRules, TheComputationByFormatAndInstallation) {
    struct Case {
        const char* client;
        int format;
        ProductComputation kind;
    };
    using K = ProductComputation;
    // Neither the format nor the installation decides alone: 17 gives D for 0114 but F for 0186,
    // 23 gives D for 0114 but E for 0186, and 15 gives C for 0094 but F for 0114 and 0001.
    const Case cases[] = {{"0094", 15, K::C}, {"0001", 26, K::C}, {"0094", 16, K::Summary}, {"0001", 24, K::Summary},
                          {"0001", 43, K::Summary},  {"0114", 17, K::D}, {"0114", 23, K::D}, {"0114", 15, K::F},
                          {"0186", 23, K::E},   {"0186", 35, K::E}, {"0186", 45, K::E}, {"0186", 17, K::F},
                          {"0001", 15, K::F},   {"0126", 1, K::F}};
    for (const Case& c : cases)
        EXPECT_EQ(productComputationFor(options(c.client, c.format)), c.kind) << c.client << " " << c.format;
}

// Movements of one instance: deposits 100 (origin 12), a withdrawal 30 with 2 of
// interest, origin 15 deposits 50, and an origin 42 deposit of 8.
ProductInputs inputs(const char* product, const char* principal) {
    ProductInputs in;
    in.product = s(product);
    in.principal = d(principal);
    // The columns are origin, sign, amount, interest and commission. The "+" interest adds up to 5
    // + 3 + 0 + 4 = 12, or 9 without origin 15, and the commissions to 1.5. The "+" amounts make
    // 158, or 108 without origin 15. The figure and previous balance tests both build on these
    // sums, so a changed number moves the expectations of both.
    in.movements = {{s("12"), s("+"), d("100"), d("5"), d("1")},
                    {s("12"), s("-"), d("30"), d("2"), d("0.5")},
                    {s("15"), s("+"), d("50"), d("3"), d("0")},
                    {s("42"), s("+"), d("8"), d("0"), d("0")},
                    {s("05"), s("+"), d("0"), d("4"), d("0")}};
    in.capitalises = s("S");
    return in;
}

TEST(StatementFigureRules, ProductFiguresByComputation) {
    const FigureWindow march{QDate(2026, 3, 1), QDate(2026, 3, 10)};
    struct Case {
        const char* what;
        RunOptions o;
        ProductComputation kind;
        const char* product;
        const char* deposits;
        const char* withdrawals;
        const char* interest;
        const char* ncomisinte;
        // The balance before the period. With a principal of 300, C gives 300 - 158 + 30 = 172, D
        // gives 300 - 108 + 30 = 222 and F gives 300 - 108 - 9 = 183. For E it is the snapshot's
        // principal, 77, with no arithmetic.
        const char* own;
    };
    using K = ProductComputation;
    // The same installation and format as the first case, so that the history flag alone accounts
    // for the other interest (9 for 12) and the other sign of the commission.
    RunOptions cHistory = options("0094", 15, true);
    const Case cases[] = {
        {"C counts origin 15, commission negated", options("0094", 15), K::C, "0001", "158", "30", "12", "-1.5", "172"},
        {"C in a history: the snapshot's interest, commission kept positive", cHistory, K::C, "0001", "158", "30", "9",
         "1.5", "172"},
        {"D leaves origin 15 out", options("0114", 17), K::D, "0001", "108", "30", "9", "-1.5", "222"},
        {"E standard: the - interest negative", options("0186", 23), K::E, "0001", "108", "30", "7", "-1.5", "77"},
        {"E's products 0035-0038: only origin 05 interest", options("0186", 23), K::E, "0035", "108", "30", "4", "-1.5",
         "77"},
        {"F current: P - Dep - I", options("0001", 1), K::F, "0001", "108", "30", "9", "-1.5", "183"},
        {"F for 0126: the - interest added to the withdrawals", options("0126", 1), K::F, "0001", "108", "32", "9",
         "-1.5", "183"},
    };
    for (const Case& c : cases) {
        ProductInputs in = inputs(c.product, "300");
        // Set for all the cases, though few use them: the closing interest shows in C's history,
        // where the movements alone would give 12, and the snapshot principal shows as E's
        // previous balance.
        in.closingInterest = d("9");
        in.snapshotPrincipal = d("77");
        const ProductFigures f = productFigures(c.o, c.kind, march, in);
        EXPECT_EQ(f.deposits, d(c.deposits)) << c.what;
        EXPECT_EQ(f.withdrawals, d(c.withdrawals)) << c.what;
        EXPECT_EQ(f.interest, d(c.interest)) << c.what;
        EXPECT_EQ(f.ncomisinte, d(c.ncomisinte)) << c.what;
        // The -999 stands for an absent balance, so a computation that sets none fails the
        // comparison with its case named instead of reading an empty optional.
        EXPECT_EQ(f.ownPrevious.value_or(Decimal(-999)), d(c.own)) << c.what;
    }
    // E in 0186 for product 0015 across the boundary of 2008: up to 31/12/2008 the standard
    // figures; after it origin 42 is the interest and out of the deposits.
    const ProductInputs p15 = inputs("0015", "300");
    // The two windows meet at the boundary, 31/12/2008 and 01/01/2009, over the same movements. Up
    // to it the deposits are 100 + 8 = 108. After it origin 15 counts and origin 42 does not, 100
    // + 50 = 150, and the 8 of origin 42 becomes the interest.
    const ProductFigures until = productFigures(options("0186", 23), K::E, {QDate(2008, 12, 1), QDate(2008, 12, 31)}, p15);
    const ProductFigures after = productFigures(options("0186", 23), K::E, {QDate(2009, 1, 1), QDate(2009, 1, 1)}, p15);
    EXPECT_EQ(until.deposits, d("108"));
    EXPECT_EQ(after.deposits, d("150"));
    EXPECT_EQ(after.interest, d("8"));
    // C writes the flag; F writes amortiza = Dep; D the other interest only for 0010.
    EXPECT_EQ(productFigures(options("0094", 15), K::C, march, p15).ccapitaliza.value_or(s("?")), "S");
    EXPECT_EQ(*productFigures(options("0001", 1), K::F, march, p15).amortiza, d("108"));
    ProductInputs p10 = inputs("0010", "300");
    p10.otherInterest = d("6");
    EXPECT_EQ(*productFigures(options("0114", 17), K::D, march, p10).notrosint, d("6"));
    // For 0015 the field still holds a value, and that value is zero: the dereference needs it
    // present.
    EXPECT_EQ(*productFigures(options("0114", 17), K::D, march, p15).notrosint, Decimal());
}

TEST(StatementFigureRules, PreviousBalanceRules) {
    struct Case {
        const char* what;
        RunOptions o;
        const char* principal;
        // With P = 300, Dep 108, Wd 30, I 9 and Dep* 158: G1 and G5 are 300 - 108 + 30 = 222, G2
        // is 300 - 108 - 9 = 183, and G3 is 300 - 158 = 142, or 172 with the withdrawals added
        // back. In a history G6 adds them to its 183, giving 213, except for 039500 with format
        // 17. With P = 0, G6 goes negative, 0 - 108 - 9 = -117, while 0094 stays at 0.
        const char* expected;
    };
    RunOptions moves = options("0001", 1), movesHistory = options("0001", 1, true);
    moves.sections.vpbc_opcion = movesHistory.sections.vpbc_opcion = 1;
    RunOptions moves0114 = options("0114", 1);
    moves0114.sections.vpbc_opcion = 1;
    // Dep 108, Wd 30, I 9 (F); the totals of every origin: Dep* 158, Wd* 30.
    const Case cases[] = {
        {"G1 0111 with 23", options("0111", 23), "300", "222"},
        {"G2 0114: its own, with the movements option too", moves0114, "300", "183"},
        {"G3 movements option, current: P - Dep*", moves, "300", "142"},
        {"G3 movements option, history: P - Dep* + Wd*", movesHistory, "300", "172"},
        {"G4 0094: its own", options("0094", 1), "0", "0"},
        {"G4 0186: its own", options("0186", 1), "300", "183"},
        {"G5 0201", options("0201", 1), "300", "222"},
        {"G6 current", options("0001", 1), "300", "183"},
        {"G6 history", options("0001", 1, true), "300", "213"},
        {"G6 history, 039500 with 17", options("039500", 17, true), "300", "183"},
        {"G6 with P = 0: no special treatment", options("0001", 1), "0", "-117"},
        {"G6 history with P = 0", options("0001", 1, true), "0", "-87"},
    };
    for (const Case& c : cases) {
        const ProductInputs in = inputs("0001", c.principal);
        const ProductFigures f = productFigures(c.o, ProductComputation::F, {QDate(2026, 3, 1), QDate(2026, 3, 10)}, in);
        EXPECT_EQ(productPrevious(c.o, in, f).value_or(Decimal(-999)), d(c.expected)) << c.what;
    }
}

// The amount carries its own sign: withdrawals are passed as negative, "-4" or "-20", and the
// summary shows them as positive.
StatementLine movement(const char* origin, const char* op, const char* amount, int day) {
    StatementLine l;
    l.tipo_a = l.tipo_b = s("D");
    l.origen = s(origin);
    l.ccodoperad = s(op);
    l.monto_inter = d(amount);
    l.fechaord = QDateTime(QDate(2026, 3, day), QTime(0, 0));
    return l;
}

// The result points into the caller's vector, which has to outlive it and must not grow or be
// reassigned meanwhile. A temporary vector would leave the pointers dangling.
std::vector<const StatementLine*> pointers(const std::vector<StatementLine>& lines) {
    std::vector<const StatementLine*> out;
    for (const StatementLine& l : lines) out.push_back(&l);
    return out;
}

TEST(StatementFigureRules, ProductSummaryWalks) {
    struct Case {
        const char* what;
        const char* client;
        std::vector<StatementLine> lines;   // newest first
        const char* deposits;
        const char* withdrawals;
        // The principal of 1000 with the walked lines undone, those of other origins included:
        // 1000 - 10 - 7 - 5 = 978, and 1000 - 10 + 4 - 7 = 987 in the second case, although its
        // deposits and withdrawals show 0. With no payroll line only the newest counts, 1000 + 20
        // = 1020.
        const char* previous;
        int day;                            // the row's fechaord
    };
    const Case cases[] = {
        {"payroll, other, payroll: both payroll lines", "0001",
         {movement("12", "+", "10", 9), movement("01", "+", "7", 8), movement("12", "+", "5", 7)}, "15", "0", "978", 9},
        {"payroll, payroll, other: 0", "0001",
         {movement("12", "+", "10", 9), movement("12", "-", "-4", 8), movement("01", "+", "7", 7)}, "0", "0", "987", 9},
        {"other first, then payroll: the payroll line's date", "0001",
         {movement("01", "+", "7", 9), movement("12", "+", "10", 8)}, "10", "0", "983", 8},
        {"no payroll line: the newest line only", "0001", {movement("01", "-", "-20", 9), movement("01", "+", "7", 8)}, "0",
         "20", "1020", 9},
        {"0068 stops at the first payroll line", "0068",
         {movement("12", "+", "10", 9), movement("01", "+", "7", 8), movement("12", "+", "5", 7)}, "10", "0", "990", 9},
    };
    for (const Case& c : cases) {
        const StatementLine row = productSummary(options(c.client, 16), pointers(c.lines), d("1000"));
        EXPECT_EQ(row.ndepositos, d(c.deposits)) << c.what;
        EXPECT_EQ(row.nretiros, d(c.withdrawals)) << c.what;
        EXPECT_EQ(row.nsaldoant, d(c.previous)) << c.what;
        EXPECT_EQ(row.fechaord->date().day(), c.day) << c.what;
    }
    // A principal of 0 gives a previous balance of 0. Undoing the same lines would give -22.
    EXPECT_EQ(productSummary(options("0001", 16), pointers(cases[0].lines), Decimal()).nsaldoant, Decimal()) << "P of 0";
}

StatementLine loanLine(const char* origin, const char* op, const char* amortiza, const char* interest = "0") {
    StatementLine l;
    l.tipo_a = l.tipo_b = s("P");
    l.origen = s(origin);
    l.ccodoperad = s(op);
    l.amortiza = d(amortiza);
    l.intercor = d(interest);
    // The policy charge is 1 on each line, which is where the ncargact of 1 checked further down
    // comes from.
    l.poliza = d("1");
    return l;
}

TEST(StatementFigureRules, CreditSummaryWalks) {
    struct Case {
        const char* what;
        const char* client;
        std::vector<StatementLine> lines;
        // The balance of 500 plus D less W. The first case gives 500 + 20 - 30 = 490, its opening
        // 50 not counted; 500 - 900 is held at 0. For 0395 the payroll line's -20 serves as D, so
        // 500 - 20 - 20 = 460 and the 70 of origin 01 has no part. 0068 stops at its first line,
        // 500 + 50 = 550, and never reaches the 900.
        const char* previous;
        const char* principal;
        const char* interest;
    };
    const Case cases[] = {
        {"a payroll line last: its figures, D and W since the line before", "0001",
         {loanLine("12", "+", "50", "4"), loanLine("01", "-", "30"), loanLine("12", "+", "20", "2")}, "490", "20", "2"},
        {"another origin last: floor at 0", "0001", {loanLine("12", "+", "50"), loanLine("01", "-", "900")}, "0", "0", "0"},
        {"another origin last, positive", "0001", {loanLine("12", "+", "50"), loanLine("01", "-", "100")}, "400", "0", "0"},
        {"0395: the payroll principal M for D", "0395", {loanLine("01", "+", "70"), loanLine("12", "-", "20", "3")}, "460",
         "-20", "3"},
        {"0395: the payroll principal M for D", "0395", {loanLine("12", "+", "20")}, "520", "20", "0"},
        {"0068 stops at the first payroll line", "0068", {loanLine("12", "+", "50", "4"), loanLine("01", "-", "900")}, "550",
         "50", "4"},
    };
    for (const Case& c : cases) {
        const StatementLine row = creditSummary(options(c.client, 16), pointers(c.lines), d("500"), Decimal());
        EXPECT_EQ(row.nsaldoant, d(c.previous)) << c.what;
        EXPECT_EQ(row.namortact, d(c.principal)) << c.what;
        EXPECT_EQ(row.ninteract, d(c.interest)) << c.what;
        EXPECT_EQ(row.saldo, d("500")) << c.what;
    }
    // A history takes the collection window's payroll principal for M.
    const std::vector<StatementLine> two{loanLine("12", "+", "5")};
    // The collection window's 77 replaces the line's own principal of 5.
    EXPECT_EQ(creditSummary(options("0001", 16, true), pointers(two), d("500"), d("77")).namortact, d("77"));
    // The figures of the last step, rounded to cents; no step leaves the row's own.
    const std::vector<StatementLine> cents{loanLine("01", "-", "30"), loanLine("12", "+", "20.125", "2.005")};
    // 500 + 20.125 is rounded to 520.13; the 30 of the opening line of origin 01 does not enter.
    // Halves go up, 20.125 to 20.13 and 2.005 to 2.01, which takes exact decimals: 2.005 as a
    // double lies just below the half.
    const StatementLine rounded = creditSummary(options("0001", 16), pointers(cents), d("500"), Decimal());
    EXPECT_EQ(rounded.nsaldoant, d("520.13"));
    EXPECT_EQ(rounded.namortact, d("20.13"));
    EXPECT_EQ(rounded.ninteract, d("2.01"));
    EXPECT_EQ(rounded.ncargact, d("1"));
    StatementLine untouched;
    untouched.nsaldoant = d("9");
    untouched.namortact = d("8");
    // With no steps just the balance is written. The 9 and 8 put in beforehand show that the
    // previous balance and the principal are left alone, not cleared.
    summariseCredit(options("0001", 16), {}, d("500"), Decimal(), untouched);
    EXPECT_EQ(untouched.saldo, d("500"));
    EXPECT_EQ(untouched.nsaldoant, d("9"));
    EXPECT_EQ(untouched.namortact, d("8"));
}

// A fold whose principals are set (a last deduction, a history's collection window) gives
// the row of the steps so set: walks ending on a payroll step, on another after a payroll
// stretch, on the first step, and client 0068's stop and 0395's payroll principal.
TEST(StatementFigureRules, CreditSummaryFoldWithItsPrincipalsSet) {
    const std::vector<std::vector<StatementLine>> walks = {
        {loanLine("12", "+", "50", "4")},
        {loanLine("01", "-", "30")},
        {loanLine("12", "+", "50", "4"), loanLine("01", "-", "30"), loanLine("12", "+", "20", "2")},
        {loanLine("01", "+", "7"), loanLine("12", "-", "5", "1"), loanLine("01", "+", "9"), loanLine("01", "-", "900")},
        {loanLine("01", "+", "7"), loanLine("01", "-", "3"), loanLine("12", "+", "11", "2"), loanLine("01", "+", "4")},
    };
    // The figures and the date are joined into one text, so a single comparison covers the row and
    // a failure prints both rows whole. A row without a date shows "-".
    const auto figures = [](const StatementLine& r) {
        return QStringList{r.nsaldoant.toString(2), r.namortact.toString(2), r.ninteract.toString(2), r.ncargact.toString(2),
                           r.fechaord ? r.fechaord->toString(Qt::ISODate) : s("-")}
            .join(u' ');
    };
    for (const char* client : {"0001", "0068", "0395"})
        for (size_t w = 0; w < walks.size(); ++w) {
            SCOPED_TRACE(std::string(client) + " walk " + std::to_string(w));
            const RunOptions o = options(client, 16);
            std::vector<CreditStep> steps;
            int day = 0;
            for (const StatementLine& l : walks[w]) {
                steps.push_back(creditStepOf(l));
                // Each step gets its own day, from 27 March backwards, so the date in the row
                // tells which step it was taken from.
                steps.back().fechaord = QDateTime(QDate(2026, 3, 28 - ++day), QTime(0, 0));
            }
            StatementLine walked, folded;
            // The fold is built while the steps still hold their own principals and only then set
            // to 13. Folding after the loop below would compare 13 with 13 and prove nothing about
            // setPrincipals.
            CreditFold set = foldCredit(o, steps);
            set.setPrincipals(d("13"));
            // The walked side gets the same 13 on each step, so a fold that still held an original
            // principal, such as the 900, would give another previous balance.
            for (CreditStep& step : steps) step.amortiza = d("13");
            summariseCredit(o, steps, d("500"), Decimal(), walked);
            summariseFold(o, set, d("500"), Decimal(), folded);
            EXPECT_EQ(figures(folded), figures(walked));
        }
}

TEST(StatementFigureRules, GuaranteeText) {
    // The blank after the first name is not doubled, and the text ends in a blank even with a
    // single name.
    EXPECT_EQ(guaranteeText({s("Fiduciaria "), s("Hipotecaria")}), s("Fiduciaria / Hipotecaria "));
    EXPECT_EQ(guaranteeText({s("Prendaria")}), s("Prendaria "));
    // No guarantees give an empty text, with neither separator nor closing blank. QString compares
    // null and empty as equal, so either satisfies this.
    EXPECT_EQ(guaranteeText({}), QString());
}

}  // namespace
