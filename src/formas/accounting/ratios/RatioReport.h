#pragma once
// The financial ratios report: the rows of `resultados`, one per ticked ratio in the
// order 1..13, from the held balances and descriptions, with the value recomputed from
// them, and the report's variables. Each row carries its unit (`unidad`: " Veces" or
// " %", or "Div. / 0" when the divisor's balance is zero and `total` is empty), since
// `vpbcindicad` holds only the unit of the last row written. A ticked ratio whose terms
// hold no balance yet (never computed nor entered) is left out.
#include "RatioCalculator.h"
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

namespace finanalysis {

struct RatioReport {
    Cursor resultados;
    ReportVariables variables;
};

QStringList resultadosColumns();
RatioReport ratioReport(const std::array<bool, 14>& ticked, const HeldValues& held);

}  // namespace finanalysis
