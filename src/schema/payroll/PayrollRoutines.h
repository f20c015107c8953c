#pragma once
// The payroll area's server routines.
#include <QString>

namespace schema::payroll {

// PLENVITRAVIEWCOUNT (operation number; optionally the member): a loan's payroll items
// counted by member, status and commitment mark, one answer row per group with the
// columns cnumoperac, cidasociad, cstatuspla, caplicareg and nconteo.
inline const QString kItemCountView = QStringLiteral("PLENVITRAVIEWCOUNT");

}  // namespace schema::payroll
