#pragma once
// The variables of the financial indicators report coreindifi, which prints from
// variables alone: the eight group titles vpbc_titulo1..8, the 22 line texts
// vpbc_cuenta<first shown box>, the amounts vpbn_monto1..88 (line k in 4k-3..4k-1: numbers
// for lines 1 to 5, the shown texts for the others; 4k is never given a value) and the
// month names vpbc_actual and vpbc_anteri.
#include "IndicatorTables.h"
#include "db/Value.h"
#include "reports/ReportVariables.h"

#include <array>

namespace finanalysis {

struct IndicatorScreenValues {
    std::array<QString, kIndicatorBoxes + 1> codes;     // by box number, trimmed
    std::array<Value, kIndicatorAmounts + 1> amounts;   // by txtmontos number
    QString actual, anterior;
};

// Every name the report reads, in a fixed order (the screen declares them).
QStringList indicatorVariableNames();
ReportVariables indicatorVariables(const IndicatorScreenValues& v);

}  // namespace finanalysis
