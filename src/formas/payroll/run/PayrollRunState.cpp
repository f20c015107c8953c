/*
 * Rebuilds the cut-off rules from the run's shared state and clears that state between employers:
 * startEmployer() empties what belongs to one employer, while the success flag, error text,
 * cancelled flag and window switches keep their values.
 */
#include "PayrollRunState.h"

#include "ItemBatch.h"
#include "MemberReads.h"
#include "core/StepTimer.h"


namespace payroll::run {

cutoff::Rules PayrollRunState::cutOffRules() const {
    cutoff::Rules r;
    r.calendarSwitch = vlocccalcperio;
    r.periodDays = vlondias_calculo;
    r.clientCode = clientCode;
    r.employer = vlocinsti;
    r.changeSwitch = prp_cambfec;
    r.change = cur_paramcambfec;
    return r;
}

bool PayrollRunState::isClient(const QString& code) const {
    // A prefix test: a client code "0020A" matches "0020", and an empty code matches every client.
    return clientCode.trimmed().startsWith(code);
}

void PayrollRunState::startEmployer() {
    prp_ccodconcep.clear();
    prp_ccodmovimi.clear();
    prp_lcambiarestatusplanillasanteriores = false;
    cur_paramcambfec.reset();
    changeDate = QDate();
    curPlanillasAnteriores.reset({});
    curupdprod.reset(productItemColumns());
    retainCalculated = false;
    keptOperations.clear();
    keptInstances.clear();
    summaryUnanswered = risingInstalments = false;
    // The answer is dropped here, so one meant for a repeated attempt has to be set after
    // startEmployer().
    goOnWithoutSummary.reset();
    slot = 0;
    itemBatch.reset();
    memberReads.reset();
    vlodfecha_corte = vlcd_fechainicio = vlodfechafinal = QDate();
}

void PayrollRunState::lap(const QString& step) const {
    if (timer) timer->lap(step);
}

QStringList productItemColumns() {
    return {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"),
            QStringLiteral("dfecultenv"), QStringLiteral("nmtotransi")};
}

}  // namespace payroll::run
