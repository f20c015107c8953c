#include "LineReads.h"

#include "ReceiptLoanMemo.h"

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const MemberFacts::Facts* memberFactsOf(const LoanPostingContext& ctx) {
    if (!ctx.receiptMemo) return nullptr;
    const MemberFacts::Facts* f = ctx.receiptMemo->memberFacts();
    return f && f->found ? f : nullptr;
}

}  // namespace

::loans::ArrearsInputs arrearsInputsOf(const LoanPostingContext& ctx) {
    ::loans::ArrearsInputs out;
    // The grace days are a setting, which nothing the line did since can change.
    // So is the line's default rate (none without a line, as the instalments' own read
    // finds it).
    if (const Cursor* row = ctx.loan.rowOf(ctx.member, false); row && row->hasColumn(s("l_nintermora"))) {
        out.graceDays = int(row->value(0, s("grace_days")).toInt());
        out.defaultRate = row->value(0, s("l_nintermora")).toDecimal();
    }
    // fun_diasbaseasoc: the payroll type's days a year when above 0, else 360.
    if (const MemberFacts::Facts* f = memberFactsOf(ctx)) out.yearDays = f->ndiasxano > 0 ? f->ndiasxano : 360;
    return out;
}

void addPayrollDateFacts(const LoanPostingContext& ctx, PayrollDatesContext& dates) {
    if (const MemberFacts::Facts* f = memberFactsOf(ctx)) dates.calendar = PayrollCalendar{f->ccalcperio};
    // The loan's frequency and formalisation and its line's rule, which a payment does not
    // change; a loan whose credit line is missing is left to the step's own read, which
    // refuses it.
    const Cursor* row = ctx.loan.rowOf(ctx.member, false);
    if (!row || !row->hasColumn(s("l_cusacortei")) || row->value(0, s("l_line")).isNull()) return;
    LoanCutoffRule rule;
    rule.formalisationCutoff = row->value(0, s("l_cusacortei")).toString().trimmed() == u"N";
    rule.frequency = int(row->value(0, s("nfrecupago")).toInt());
    rule.formalised = row->value(0, s("dfechaform")).toDate();
    dates.loanRule = rule;
}

}  // namespace cashdesk::apply::loans
