/*
 * Decides from the values passed in whether the cashier is asked to recalculate a loan's term, and
 * which changes the loan's UPDATE makes. The outcome of termQuestion returns to chooseLoanUpdate
 * as the line's termAnswer. The plan starts from ordinary or policy-linked balance and payment
 * values, then the first matching branch of a chain adjusts it, so the order of the branches
 * matters.
 */
#include "LoanUpdateChoice.h"

#include "services/Installation.h"

namespace cashdesk::apply::loanupdate {

namespace {

bool is(const QString& value, const char* code) { return value.trimmed() == QLatin1String(code); }

// The 0020 rule: a line with a rising instalment is asked only with the right to change it.
bool rule0020(const Installation& installation, const QString& ccuotacrec) {
    return installation.isClient({"0020"}) && is(ccuotacrec, "S");
}

}  // namespace

TermQuestion termQuestion(const Installation& installation, const TermFacts& f) {
    TermQuestion q;
    if (!f.deposit || is(f.paymentType, "0004") || is(f.paymentType, "0006") || f.newInstalment || f.termAtCapture ||
        is(f.ccuotaprog, "S"))
        return q;
    // Returns whether or not the question is asked, so the ccuotaprog and payment type conditions
    // further down do not apply to these lines.
    if (rule0020(installation, f.ccuotacrec)) {
        q.ask = is(f.vpbc_cautmodicp, "S");
        if (q.ask) q.text = QStringLiteral("No recalculó la cuota, ¿Desea recalcular el plazo?");
        return q;
    }
    if (installation.isClient({"0220"})) return q;
    if (!is(f.ccuotaprog, "N") || !is(f.paymentType, "0002")) return q;
    if (installation.isClient({"0020"}) && installation.hasColumn(QStringLiteral("crparamexe"), QStringLiteral("ccodigolin")) &&
        f.lineExcepted)
        return q;
    // Earliest interest 150.00 against an amount of 100.00 spares the line; against exactly 150.00
    // the question is still asked.
    if (f.accruedInterest && f.earliestItemInterest && *f.earliestItemInterest > f.amount) {
        q.spared = true;
        return q;
    }
    q.ask = true;
    q.text = QStringLiteral(
        "No recalculó la cuota, ¿Desea recalcular el plazo?\n"
        "Al recalcular el plazo se asignará un nuevo plazo considerando la cuota actual y se inicializarán los pagos "
        "efectuados en cero.");
    return q;
}

// An instalment of 250.00 with nplazopres 0 is a new one; with nplazopres 18 it is not, and the
// line takes the term branch instead.
bool hasNewInstalment(const UpdateLine& line) { return !line.ncuotapres.isZero() && line.nplazopres <= 0; }

LoanUpdatePlan chooseLoanUpdate(const Installation& installation, const UpdateLine& line, const UpdateSettings& s) {
    LoanUpdatePlan p;
    const bool cancellation = is(line.paymentType, "0006");

    // B and P: the ordinary values, or those of a policy-linked loan.
    p.balance = cancellation && !s.considera_planitran ? BalanceChange::Zero : BalanceChange::Less;
    p.balanceLess = line.amortizaci;
    p.paymentsPlus = line.nnumcuotas;
    // One unit of balance and one payment replace amortizaci and nnumcuotas, unless a case below
    // sets its own values.
    if (s.policy.linked) {
        p.balance = BalanceChange::Less;
        p.balanceLess = Decimal(1);
        p.paymentsPlus = 1;
        if (cancellation) {
            // Raises npagosefec to nnumcuotas but never lowers it, so no count is added.
            p.payments = PaymentsChange::UpToTerm;
            p.paymentsPlus = 0;
            const bool zero = line.amortizaci.isZero() || !s.considera_planitran;
            p.balance = zero ? BalanceChange::Zero : BalanceChange::Less;
            p.balanceLess = line.amortizaci;
        } else if (is(line.paymentType, "0003")) {
            // A draft that paid 3 instalments takes 3 off the balance and adds 3 payments.
            p.balanceLess = Decimal(static_cast<long long>(s.policy.appliedCount));
            p.paymentsPlus = s.policy.appliedCount;
        }
    }
    // † An accrued-interest line that settled no pending instalment leaves the count.
    const auto paymentsDagger = [&] {
        if (line.accruedInterest && s.prpr_pendcancela == 0) p.payments = PaymentsChange::None;
    };
    // ‡ The accrued interest is written for accrued-interest lines only.
    p.accrued = line.accruedInterest;

    if (hasNewInstalment(line)) {
        p.instalmentChangeRecords = true;
        p.modificationLog = installation.isClient({"0462"});
        p.bitacDevDesc = line.accruedInterest;
        p.instalment = true;
        paymentsDagger();
    } else if (line.nplazopres > 0 || cancellation || is(line.ccuotaprog, "S")) {
        p.bitacDevDesc = line.accruedInterest;
        p.paidUpToNow = line.accruedInterest && cancellation;
        paymentsDagger();
        // A term recalculated at capture is written with the payments reset, as a term
        // recalculated here is.
        if (line.nplazopres > 0) {
            // Comes after paymentsDagger so that Reset replaces the None it may have set.
            p.term = TermChange::FromCapture;
            p.payments = PaymentsChange::Reset;
        }
    } else if (rule0020(installation, line.ccuotacrec)) {
        // A Yes here changes the term but keeps the payment count, unlike the last branch, which
        // resets it.
        p.accrued = false;
        if (line.termAnswer == TermAnswer::Yes) p.term = TermChange::Computed;
    } else if (installation.isClient({"0220"}) || line.termAnswer != TermAnswer::Yes) {
        // NotAsked, No and Spared all end here with the term unchanged.
        paymentsDagger();
    } else if (line.accruedInterest) {
        // The plan's own term stays None: the server procedure is called for it before the UPDATE.
        p.descendingProcedure = true;
        p.bitacDevDesc = true;
        paymentsDagger();
    } else {
        p.accrued = false;
        p.payments = PaymentsChange::Reset;
        p.term = TermChange::Computed;
        p.modificationLog = installation.isClient({"0462"});
    }

    if (is(line.paymentType, "0004")) {
        // Starting from a fresh plan drops the balance, interest and term changes chosen above;
        // only the two record flags are carried over.
        LoanUpdatePlan dates;
        dates.datesOnly = true;
        dates.payments = PaymentsChange::None;
        dates.instalmentChangeRecords = p.instalmentChangeRecords;
        dates.modificationLog = p.modificationLog;
        return dates;
    }
    return p;
}

}  // namespace cashdesk::apply::loanupdate
