/*
 * Keeps one process-wide rule, which setWithdrawalRule replaces and fun_evalconpro consults on
 * each call.
 */
#include "ProductWithdrawalCheck.h"

namespace {

// Built on first use, so a rule can be installed even during static initialisation.
WithdrawalRule& installed() {
    static WithdrawalRule rule;
    return rule;
}

}  // namespace

QString fun_evalconpro(const QString& cidasociad, const QString& ccoddeducc, const QString& cnumdeducc,
                       const Decimal& amount) {
    const WithdrawalRule& rule = installed();
    if (!rule) return QStringLiteral("N");
    return rule(InstanceKey{cidasociad, ccoddeducc, cnumdeducc}.trimmed(), amount);
}

void setWithdrawalRule(WithdrawalRule rule) { installed() = std::move(rule); }
