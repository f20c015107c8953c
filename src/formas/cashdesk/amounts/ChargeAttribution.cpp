/*
 * Adapts the two sources of pending charges, one payroll instalment or rows already read, to the
 * loan arithmetic's distribution, and hands its failure reason to the caller rather than to a
 * dialog.
 */
#include "ChargeAttribution.h"

namespace cashdesk {

bool distribuir_cargos(Connection& c, const Decimal& amount, bool payrollMode, const SettledInstalment& current,
                       std::vector<loans::ProjectionCharge>& cur_cargos, QString* mensaje) {
    // The context keeps only the address of this vector and of `reason`, so both must stay alive
    // until the call below returns.
    const std::vector<loans::PayrollInstalment> one{current.instalment};
    QString reason;
    loans::DistributionContext ctx;
    ctx.operation = current.operation;
    ctx.line = current.line;
    ctx.instalments = &one;
    ctx.failure = &reason;
    const bool ok = loans::met_distribuir_cargos_proy(
        c, amount, payrollMode ? loans::DistributionForm::Payroll : loans::DistributionForm::WorkSet, ctx, cur_cargos);
    if (!ok && mensaje) *mensaje = reason;
    return ok;
}

bool distribuir_cargos(Connection& c, const Decimal& amount, const std::vector<loans::ChargeBalance>& detail,
                       const QString& line, std::vector<loans::ProjectionCharge>& cur_cargos, QString* mensaje) {
    QString reason;
    loans::DistributionContext ctx;
    ctx.line = line;
    ctx.failure = &reason;
    const bool ok = loans::distributeOverDetail(c, amount, detail, ctx, cur_cargos);
    // `mensaje` may be null, and it keeps its earlier text on success.
    if (!ok && mensaje) *mensaje = reason;
    return ok;
}

}  // namespace cashdesk
