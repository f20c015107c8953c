#pragma once
// An indicator line's three columns (accumulated, current month, previous month), each
// computed by itself from its terms' figures by the line's rule, and the texts the
// screen and the report show: amounts for lines 1 to 5, "x.xx % " for a percentage,
// "x.xx" for times, "Div. / 0" for a column whose divisor figure is zero, "0.00" for a
// line not computed.
#include "AccountBalance.h"
#include "IndicatorTables.h"

#include <functional>
#include <optional>
#include <vector>

namespace finanalysis::indicatorline {

inline const QString kNotComputed = QStringLiteral("0.00");

using Columns = std::array<std::optional<Decimal>, 3>;

// The line over its terms' figures (in the order of its boxes).
Columns compute(const IndicatorLine& line, const std::vector<Figures>& terms);
// A text line's column as shown.
QString columnText(const IndicatorLine& line, const std::optional<Decimal>& value);
// The report's text of the line; `code` gives a box's code, trimmed.
QString lineText(const IndicatorLine& line, const std::function<QString(int box)>& code);

}  // namespace finanalysis::indicatorline
