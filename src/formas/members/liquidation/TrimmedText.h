#pragma once
// Texts compared as trimmed without building the trimmed copies: the rows' key columns
// come padded from the tables, and the loops matching them run once per row.
#include <QStringView>

namespace members::liquidation {

inline bool sameTrimmed(QStringView a, QStringView b) { return a.trimmed() == b.trimmed(); }

}  // namespace members::liquidation
