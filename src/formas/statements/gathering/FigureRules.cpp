/*
 * Turns run options, movement sums and statement lines already in memory into period figures;
 * nothing is kept between calls. For a product, the window and the chosen computation feed
 * productFigures, whose result productPrevious then uses or replaces according to client and
 * option rules. The summary rows take another path: they walk a product's or a credit's lines in
 * order, so a different line order gives different figures. A credit is first reduced to steps,
 * then to a fold, and only the fold writes the row.
 */
#include "FigureRules.h"

#include <functional>

namespace statements {

namespace {

bool among(int f, std::initializer_list<int> list) {
    for (int g : list)
        if (g == f) return true;
    return false;
}

// Compares whole strings, so codes must come in already trimmed and with their leading zeros: "8"
// does not match "0008".
bool among(const QString& code, std::initializer_list<const char*> list) {
    for (const char* c : list)
        if (code == QLatin1String(c)) return true;
    return false;
}

using Pick = std::function<bool(const MovementSum&)>;

// The member pointer chooses which column is added up, so one loop serves amount, interest and
// commission. With no matching movement the total stays at zero.
Decimal sumOf(const std::vector<MovementSum>& ms, const Pick& pick, Decimal MovementSum::*field) {
    Decimal total;
    for (const MovementSum& m : ms)
        if (pick(m)) total += m.*field;
    return total;
}

bool plus(const MovementSum& m) { return m.op == QLatin1String("+"); }
bool minus(const MovementSum& m) { return m.op == QLatin1String("-"); }

// Installation 039500 with format 17 or 34 (or 16 in the summary) leaves the withdrawals
// out of a history statement's previous balance.
bool withoutWithdrawals(const RunOptions& o, std::initializer_list<int> formats) {
    return o.installation.isClient({"039500"}) && among(o.format, formats);
}

const QString kPayroll = QStringLiteral("12");

// A line's origin is trimmed here because it may carry padding; the origins in MovementSum are
// compared as they are, being trimmed beforehand.
bool payroll(const StatementLine& l) { return l.origen.trimmed() == kPayroll; }

}  // namespace

std::optional<FigureWindow> figureWindow(const RunOptions& o, const std::vector<QDate>& closings) {
    const bool history = o.sections.history;
    const QDate end = history ? o.sections.closing : o.workingDate;
    if (!end.isValid()) return std::nullopt;
    if (!o.sections.fromPreviousClosing) return FigureWindow{QDate(end.year(), end.month(), 1), end};
    // The latest closing before the chosen one; a current statement takes the latest.
    std::optional<QDate> previous;
    // For a history the comparison is strict, so the chosen closing never counts as its own
    // predecessor. With closings on 31 January, 28 February and 31 March and a history closing on
    // 31 March, previous is 28 February and the window starts on 1 March.
    for (const QDate& c : closings)
        if ((!history || c < end) && (!previous || c > *previous)) previous = c;
    if (!previous) return std::nullopt;
    return FigureWindow{previous->addDays(1), end};
}

bool summarisedFormat(int format) { return among(format, {16, 24, 43}); }

ProductComputation productComputationFor(const RunOptions& o) {
    const Installation& in = o.installation;
    // The order of these tests decides. A summarised format wins over any client rule, so client
    // 0094 in format 24 gets Summary, and format 26 gives C for whichever client before D and E
    // are looked at.
    if (summarisedFormat(o.format)) return ProductComputation::Summary;
    if ((in.isClient({"0094"}) && o.format == 15) || o.format == 26) return ProductComputation::C;
    if (in.isClient({"0114"}) && among(o.format, {17, 23})) return ProductComputation::D;
    if (in.isClient({"0186"}) && among(o.format, {23, 35, 45})) return ProductComputation::E;
    return ProductComputation::F;
}

ProductFigures productFigures(const RunOptions& o, ProductComputation kind, const FigureWindow& window,
                              const ProductInputs& in) {
    const bool history = o.sections.history;
    const std::vector<MovementSum>& ms = in.movements;
    const Decimal& p = in.principal;
    ProductFigures f;
    // Fills the four basic sums in f from the movements that `counted` accepts. Interest takes "+"
    // movements only, while commission takes them whatever their operator. Each case calls it
    // first and then overrides what differs, so an override placed before the call would be lost.
    const auto standard = [&](const Pick& counted) {
        f.deposits = sumOf(ms, [&](const MovementSum& m) { return counted(m) && plus(m); }, &MovementSum::amount);
        f.withdrawals = sumOf(ms, [&](const MovementSum& m) { return counted(m) && minus(m); }, &MovementSum::amount);
        f.interest = sumOf(ms, [&](const MovementSum& m) { return counted(m) && plus(m); }, &MovementSum::interest);
        f.commission = sumOf(ms, counted, &MovementSum::commission);
    };
    // D, F, Summary and the earlier rule of E leave origin 15 out; C counts every origin, and E's
    // later rule leaves out only origin 42.
    const Pick notOrigin15 = [](const MovementSum& m) { return m.origin != QLatin1String("15"); };
    switch (kind) {
    case ProductComputation::C:
        standard([](const MovementSum&) { return true; });
        if (history) {
            f.interest = in.closingInterest;
            f.ncomisinte = f.commission;   // kept positive in a history
            f.ninteract = f.interest;
        } else {
            f.ncomisinte = -f.commission;
        }
        f.ccapitaliza = in.capitalises;
        f.ownPrevious = p - f.deposits + f.withdrawals;
        break;
    case ProductComputation::D:
        standard(notOrigin15);
        f.other = in.product == QLatin1String("0010") ? in.otherInterest : Decimal();
        f.ncomisinte = -f.commission;
        f.ninteract = f.interest;
        f.notrosint = f.other;
        f.ownPrevious = p - f.deposits + f.withdrawals;
        break;
    case ProductComputation::E: {
        // The window's end decides, not the working date: a window ending on 31 December 2008
        // still takes the earlier rule, one ending the next day the later.
        const bool later = window.end > QDate(2008, 12, 31) && among(in.product, {"0008", "0015", "0016"});
        if (!later) {
            standard(notOrigin15);
            // For these products the restriction to origin 05 touches the interest alone; deposits
            // and withdrawals still count every origin but 15.
            const bool only05 = among(in.product, {"0035", "0036", "0037", "0038"});
            f.interest = Decimal();
            // Interest is net here: "-" movements subtract and any other operator adds, unlike the
            // "+" only sum it replaces.
            for (const MovementSum& m : ms)
                if (notOrigin15(m) && (!only05 || m.origin == QLatin1String("05")))
                    f.interest += minus(m) ? -m.interest : m.interest;
        } else {
            // Origin 42 movements are the interest under this rule, taken from their amount. They
            // are kept out of the standard sums so that the same money is not also counted as a
            // deposit or withdrawal.
            standard([](const MovementSum& m) { return m.origin != QLatin1String("42"); });
            f.interest = Decimal();
            for (const MovementSum& m : ms)
                if (m.origin == QLatin1String("42")) f.interest += plus(m) ? m.amount : -m.amount;
        }
        f.ncomisinte = -f.commission;
        f.ninteract = f.interest;
        // The previous balance comes from the snapshot, not from working back from P; without a
        // snapshot it is zero.
        f.ownPrevious = in.snapshotPrincipal.value_or(Decimal());
        break;
    }
    case ProductComputation::F:
    case ProductComputation::Summary:
        standard(notOrigin15);
        // This must come before the previous balance, since the history formula adds the
        // withdrawals back.
        if (o.installation.isClient({"0126"}))
            f.withdrawals += sumOf(ms, [&](const MovementSum& m) { return notOrigin15(m) && minus(m); }, &MovementSum::interest);
        f.ncomisinte = -f.commission;
        f.ninteract = f.interest;
        f.amortiza = f.deposits;
        // A zero P gives a zero previous balance instead of a negative one. Otherwise, with P
        // 1000, deposits 200, interest 10 and withdrawals 50, a history gives 840, or 790 where
        // withdrawals are left out.
        if (p.isZero())
            f.ownPrevious = Decimal();
        else if (history)
            f.ownPrevious = withoutWithdrawals(o, {17, 34}) ? p - f.deposits - f.interest
                                                           : p - f.deposits - f.interest + f.withdrawals;
        else
            f.ownPrevious = p - f.deposits - f.interest;
        break;
    }
    return f;
}

std::optional<Decimal> productPrevious(const RunOptions& o, const ProductInputs& in, const ProductFigures& f) {
    const Installation& ins = o.installation;
    const bool history = o.sections.history;
    const Decimal& p = in.principal;
    // The first matching rule wins, so moving a test changes results: client 0114 keeps its own
    // balance even with vpbc_opcion at 1, while 0094 and 0186 reach theirs only when that option
    // is not 1.
    if (ins.isClient({"0111"}) && o.format == 23) return p - f.deposits + f.withdrawals;
    if (ins.isClient({"0114"})) return f.ownPrevious;
    if (o.sections.vpbc_opcion == 1) {
        const auto all = [](const MovementSum&) { return true; };
        // Summed again from the movements because f.deposits and f.withdrawals may have origins
        // left out, and this option counts them all.
        const Decimal dep = sumOf(in.movements, [&](const MovementSum& m) { return all(m) && plus(m); }, &MovementSum::amount);
        const Decimal wd = sumOf(in.movements, [&](const MovementSum& m) { return all(m) && minus(m); }, &MovementSum::amount);
        return history ? p - dep + wd : p - dep;
    }
    if (ins.isClient({"0094", "0186"})) return f.ownPrevious;
    if (ins.isClient({"0201"})) return p - f.deposits + f.withdrawals;
    if (history)
        return withoutWithdrawals(o, {17, 34}) ? p - f.deposits - f.interest : p - f.deposits - f.interest + f.withdrawals;
    return p - f.deposits - f.interest;
}

StatementLine productSummary(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& principal) {
    // Needs at least one line, as the row starts as a copy of the first.
    StatementLine row = *lines.front();
    summariseProduct(o, lines, principal, row);
    return row;
}

void summariseProduct(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& principal,
                      StatementLine& row) {
    const auto deposit = [](const StatementLine& l) { return l.ccodoperad == QLatin1String("+") ? l.monto_inter : Decimal(); };
    // The sign is turned, so a "-" line holding -50 counts as a withdrawal of 50.
    const auto withdrawal = [](const StatementLine& l) { return l.ccodoperad == QLatin1String("-") ? -l.monto_inter : Decimal(); };
    bool anyPayroll = false;
    for (const StatementLine* l : lines) anyPayroll = anyPayroll || payroll(*l);
    // Without a payroll line only the first line's own amounts count; the other lines add nothing
    // to the row.
    if (!anyPayroll) {
        row.ndepositos = deposit(row).rounded(2);
        row.nretiros = withdrawal(row).rounded(2);
        row.nsaldoant = principal.isZero() ? Decimal() : (principal - row.ndepositos + row.nretiros).rounded(2);
        return;
    }
    const bool noWithdrawals = o.installation.isClient({"039500"}) && o.format == 16;
    Decimal d, w, pd, pw;
    int n = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& l = *lines[i];
        d += deposit(l);
        w += withdrawal(l);
        // The balance works back from P through every line so far, payroll or not, whereas the
        // deposits and withdrawals shown add up payroll lines only.
        const Decimal s = principal.isZero() ? Decimal() : noWithdrawals ? principal - d : principal - d + w;
        if (payroll(l)) {
            if (++n == 1 && i > 0) row.fechaord = l.fechaord;
            pd += deposit(l);
            pw += withdrawal(l);
            row.ndepositos = pd.rounded(2);
            row.nretiros = pw.rounded(2);
        } else {
            // The last line walked decides what stays. With P 1000, a payroll "+" of 100 followed
            // by an ordinary "-" of -30 ends with deposits 0 and previous balance 930; in the
            // opposite order deposits end at 100 and the balance is still 930.
            row.ndepositos = row.nretiros = Decimal();
        }
        row.nsaldoant = s.rounded(2);
        if (o.installation.isClient({"0068"}) && n == 1) break;
    }
}

StatementLine creditSummary(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& balance,
                            const Decimal& payrollPrincipal) {
    StatementLine row = *lines.front();
    std::vector<CreditStep> steps;
    // The steps are copies, so changing the row afterwards cannot alter the walk.
    for (const StatementLine* l : lines) steps.push_back(creditStepOf(*l));
    summariseCredit(o, steps, balance, payrollPrincipal, row);
    return row;
}

CreditStep creditStepOf(const StatementLine& l) {
    return {l.ccodoperad == QLatin1String("+"), l.ccodoperad == QLatin1String("-"), payroll(l), l.amortiza, l.intercor,
            l.intermo, l.poliza, l.fechaord};
}

CreditFold foldCredit(const RunOptions& o, const std::vector<CreditStep>& steps) {
    CreditFold f;
    f.steps = int(steps.size());
    if (steps.empty()) return f;
    // The walk ends on the last step, or on client 0068's first payroll step.
    const bool firstPayrollOnly = o.installation.isClient({"0068"});
    int first = -1;   // the first payroll step
    for (int i = 0; i < f.steps; ++i)
        if (steps[size_t(i)].payroll) {
            first = i;
            break;
        }
    f.last = firstPayrollOnly && first >= 0 ? first : f.steps - 1;
    f.end = steps[size_t(f.last)];
    if (first > 0 && first <= f.last) {
        f.payrollLater = true;
        f.payrollDay = steps[size_t(first)].fechaord;
    }
    // The walk carries its sums over at the first step and at each payroll step: the
    // sums that stand are those since the last carry before the end.
    int from = 0;
    // Looks back from the step before the end for the latest carry. With payroll at steps 1 and 3
    // and the end at 3, the sums cover steps 2 and 3; with the end at 4, only step 4. With no
    // payroll step, step 0 is the carry and is left out, unless it is also the end.
    if (f.last > 0) {
        int carry = f.last - 1;
        while (carry > 0 && !steps[size_t(carry)].payroll) --carry;
        from = carry + 1;
    }
    for (int i = from; i <= f.last; ++i) {
        const CreditStep& t = steps[size_t(i)];
        if (t.plus) {
            f.plus += t.amortiza;
            ++f.plusCount;
        }
        if (t.minus) {
            f.minus += t.amortiza;
            ++f.minusCount;
        }
    }
    return f;
}

void summariseCredit(const RunOptions& o, const std::vector<CreditStep>& steps, const Decimal& balance,
                     const Decimal& payrollPrincipal, StatementLine& row) {
    summariseFold(o, foldCredit(o, steps), balance, payrollPrincipal, row);
}

void summariseFold(const RunOptions& o, const CreditFold& f, const Decimal& balance, const Decimal& payrollPrincipal,
                   StatementLine& row) {
    row.saldo = balance;
    // Without steps only the balance is written and the row's other fields stay as they were.
    if (f.steps == 0) return;
    if (f.payrollLater) row.fechaord = f.payrollDay;
    const CreditStep& t = f.end;
    // The end is a carry (the first step, or a payroll step): its own principal,
    // interest and charges; else only the previous balance, not below 0.
    Decimal previous, principal, interest, charges;
    if (t.payroll || f.last == 0) {
        if (t.payroll) {
            // A history takes the principal passed in, not the step's own; in both cases an
            // operator other than "+" makes it negative.
            const Decimal amount = o.sections.history ? payrollPrincipal : t.amortiza;
            principal = t.plus ? amount : -amount;
            interest = t.intercor + t.intermo;
            charges = t.poliza;
        }
        previous = o.installation.isClient({"0395"}) ? balance + principal - f.minus : balance + f.plus - f.minus;
    } else {
        const Decimal s = balance + f.plus - f.minus;
        previous = s < Decimal() ? Decimal() : s;
    }
    // Rounding waits until here so the sums keep full precision. All four fields are written even
    // when zero, replacing what the first line carried.
    row.nsaldoant = previous.rounded(2);
    row.namortact = principal.rounded(2);
    row.ninteract = interest.rounded(2);
    row.ncargact = charges.rounded(2);
}

}  // namespace statements
