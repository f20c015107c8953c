#pragma once
// The instalment and the term of a loan, and the member's day base of the year.
//
// Interest modes (crcodlinea.cmodcalcin): "CN" level instalment with interest on the
// balance; "CD" a constant amortisation (amount ÷ (term − grace)) with interest on the
// balance; "CF" interest on the approved amount with a constant amortisation. Grace
// periods pay interest only and count in the term. A period's rate is annual rate ×
// days ÷ (100 × base); it is never formed alone, see LoanMath.h.
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;

namespace loans {

// fun_diasbaseasoc: ndiasxano of the member's payroll type when above 0, else 360 (also
// for a member without a row or a failed read).
int fun_diasbaseasoc(Connection& c, const QString& memberId);

// The day base of a line's nddiasbase code: 1 means 360 days, any other 365.
int yearDaysOfLineCode(int lineDayBase);

// fun_calccuota: the instalment of principal and interest at two decimals; for "CD" and
// "CF" the first one (amortisation plus the first period's interest). Refused (no value)
// for a term not above the grace periods, a base or frequency not above 0, an amount
// not above 0, or a mode other than the three. The line is accepted for the callers'
// sake.
std::optional<Decimal> fun_calccuota(const QString& mode, int yearDays, const Decimal& financed, int term, int grace,
                                     const Decimal& annualRate, int frequency, const QString& line = {});

// The number of level instalments of `instalment` that pay `amount` off at the period
// rate annualRate × frequency ÷ (100 × yearDays): the last one may be partial. Closed
// form of the count "balance = balance × (1 + i) − instalment until it is 0 or below".
// No value when the instalment does not exceed one period's interest or an input is not
// positive.
std::optional<long long> instalmentsToPayOff(const Decimal& amount, const Decimal& annualRate, int frequency,
                                             int yearDays, const Decimal& instalment);

// fnc_calculaperiodo: the term (instalments, grace included) that pays the financed
// amount off with the instalment; the line's day-base code 1 = 360, 2 = 365. "CN" by the
// count above; "CD" and "CF" by the amortisation the instalment leaves after the first
// period's interest. No value when the instalment cannot pay the amount off.
std::optional<long long> fnc_calculaperiodo(const QString& mode, const Decimal& financed, const Decimal& annualRate,
                                            const Decimal& instalment, int lineDayBase, int frequency, int grace);

}  // namespace loans
