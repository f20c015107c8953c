#pragma once
// The interest of the period of a loan's cancellation projection: the current interest
// of the days that no payroll item covers yet (met_calcinter_proy, and its twin of one
// installation met_calcular_intereses), and the accrued interest not yet collected
// (met_calcular_interesdvg).
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace loans {

struct PeriodInterestInputs {
    QString memberId;
    QString operation;
    bool cancel = true;          // accepted for the callers' sake
    bool onePeriod = false;      // likewise
    bool payrollFlag = false;    // "Considera planilla Tránsito"
    QDate projectionDate;        // D
    Decimal transitAmortisation; // the projection's sum of the in-transit amortisation
    QString ccuaetacob;          // prp_ccuaetacob: "S" turns the accrued-interest option on
};

// met_calcinter_proy: the general rule; two decimals, 0 on every failure (the failed
// reads after a message).
Decimal met_calcinter_proy(Connection& c, const PeriodInterestInputs& in);
// met_calcular_intereses: the rule of one installation (client 0306).
Decimal met_calcular_intereses(Connection& c, const PeriodInterestInputs& in);

// The accrual procedure an installation may provide (not part of this system).
inline const QString kAccruedInterestProcedure = QStringLiteral("Usp_Sel_General_CalcInteDevengo_Filter");

// met_calcular_interesdvg: for each payroll item of the operation whose status is "P"
// (payroll flag set) or "T" or "P" (clear), the interest accrued for its cut-off
// (crinterdia) less what the item already collected (nintdeveng), never below 0 per
// item; the sum, unrounded. Through the accrual procedure when it exists.
Decimal met_calcular_interesdvg(Connection& c, const QString& memberId, const QString& operation, const QString& cutoff,
                                bool payrollFlag);

// The accrued interest still to be collected on one payroll item: the sum of crinterdia
// for its operation and cut-off less the item's nintdeveng, floored at 0.
Decimal uncollectedAccrual(const Decimal& accrued, const Decimal& collected);

}  // namespace loans
