#pragma once
// Page 3 "Liquidaciones y Cuentas Contables" of the credit-line screen: what the screen
// needs of it besides the page itself (LinePage3.cpp): its account rows and how their
// search buttons filter the chart.
#include "db/Value.h"
#include "services/Installation.h"

#include <QString>
#include <vector>

#include "LinePage1.h"

namespace line {

// The search button of an account row, as the view-model names it: "cmd" + the column.
// A rule that locks the button apart from its box uses this key.
QString searchKey(const QString& column);

// The condition on the chart (cocatalogo) of an account row's search: posting accounts of
// the line's currency. Client 0048 searches every currency, but on the policy row (slot
// 14); the check of a typed account always compares the currency.
AccountFilter accountSearchFilter(int slot, const QString& currency, const Installation& in);

// The view key holding the accounting parameters' "Núcleos auxiliares pueden modificar
// cuentas contables" (coparametr.cmodctacon), read when the screen opens.
inline const QString kAccountsEditable = QStringLiteral("cmodctacon");

}  // namespace line
