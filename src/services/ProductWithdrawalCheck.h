#pragma once
// fun_evalconpro: whether a withdrawal of an amount from a member's product instance is
// refused. The answer is a text: a first character "S" refuses the withdrawal and the
// rest is the message to show; anything else lets it go. No rule of the system refuses a
// withdrawal yet, so the answer is "N" until an installation's rule is installed.
#include "ProductInstanceKey.h"
#include "core/Decimal.h"

#include <QString>
#include <functional>

using WithdrawalRule = std::function<QString(const InstanceKey& instance, const Decimal& amount)>;

QString fun_evalconpro(const QString& cidasociad, const QString& ccoddeducc, const QString& cnumdeducc,
                       const Decimal& amount);
// The rule fun_evalconpro answers with; an empty rule restores the plain "N".
void setWithdrawalRule(WithdrawalRule rule);
