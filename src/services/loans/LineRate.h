#pragma once
// The rate a credit line gives a value: its rate range (crtipotasa) holding the value
// (an amount for a line rated by amount, the term in days otherwise), with the range's
// margin when the line's rate is revised or floating. The payment plan and the change of
// a loan's line at liquidation read it alike.
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;

namespace loans {

// Whether a line's rate carries its range's margin (ctasarevis or cintereflu "S").
bool rateWithMargin(const QString& ctasarevis, const QString& cintereflu);
// The rate of the line's first range holding `value`; none when no range holds it or the
// read failed (a tolerated read: the caller's transaction stays usable).
std::optional<Decimal> rangeRate(Connection& c, const QString& line, const Decimal& value, bool withMargin);
// fun_cambtasa: the rate of a loan moved to `line` for the value to rate; none when the
// line cannot be read or no range holds the value.
std::optional<Decimal> fun_cambtasa(Connection& c, const QString& line, const Decimal& value);
QString noRangeRateMessage(const QString& line);
// fnc_calculaperiodoliq: fnc_calculaperiodo with the member's day base in days (360 or
// 365) instead of the line's day-base code.
std::optional<long long> fnc_calculaperiodoliq(const QString& mode, const Decimal& balance, const Decimal& annualRate,
                                               const Decimal& instalment, int yearDays, int frequency, int grace);

}  // namespace loans
