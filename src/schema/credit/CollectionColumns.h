#pragma once
// The collection-management actions (crcodgesti) and their two detail records, the
// charges collected under an action (crcargesco) and its amount ranges (cracciones), as
// column metadata: the credit area's DDL and the typing of the screen's values.
#include "schema/ColumnDef.h"

#include <QString>
#include <vector>

namespace schema::credit {

inline const QString kActionTable = QStringLiteral("crcodgesti");
inline const QString kActionKey = QStringLiteral("ccodigoges");
inline const QString kActionChargeTable = QStringLiteral("crcargesco");
inline const QString kActionRangeTable = QStringLiteral("cracciones");

// crcodgesti in the order of the screen's column list (read and inserted).
const std::vector<ColumnDef>& actionColumns();
// crcargesco: the action and the charge.
const std::vector<ColumnDef>& actionChargeColumns();
// cracciones in the order in which a range is written.
const std::vector<ColumnDef>& actionRangeColumns();

}  // namespace schema::credit
