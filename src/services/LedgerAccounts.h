#pragma once
// What the catalogue screens of every area ask of the chart of accounts and of the
// accounting switch that lets them set accounts.
#include <QString>
#include <optional>

namespace ledgeraccounts {

// The accounting parameter "Núcleos auxiliares pueden modificar cuentas contables"
// (coparametr.cmodctacon), read now: true when it is "S". Nothing when it cannot be read
// (no parameters row, or the read failed). Read under a savepoint inside a transaction.
std::optional<bool> auxiliariesMayChangeAccounts();
// The same, with a failed read counting as "not allowed".
bool accountsEditable();

// True when `account` (as cocatalogo.ccuentacon holds it) is a posting account of the
// chart (cauxiliarc "S"), of `currency` when one is given. An empty account, a missing
// one and a failed read all answer false.
bool isPostingAccount(const QString& account, const QString& currency = {});
// The description of an account of the chart, of any kind; empty when there is none.
QString accountDescription(const QString& account);

}  // namespace ledgeraccounts
