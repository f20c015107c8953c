#pragma once
// The rules of the charges attached to a credit line (crcarapxli), free of widgets: which
// charges a line is offered, which attached charges payroll already holds for the line's
// loans, which of them compute on other charges, and which stand among the charges that
// vary by period and number of loans. Every code travels as a bound value.
#include "db/Connection.h"
#include "db/SqlFilter.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace credit::lineitems {

// The charges offered to a line. A revolving line takes only the charges applied per
// period ("P"), as a debit note ("N") or on the approved amount ("A"); where the
// installation follows the future-income logic (`futureIncome`), that rule gives way: a
// future-income line takes only the charges marked for it, every other line every charge.
SqlFilter offeredCharges(bool revolving, bool futureIncome, bool futureIncomeLine);

// The first of `codes` (in their order) that a payroll instalment charge of a loan of
// `line` carries, whatever its cut-off date and balance, in `found`: one read for all of
// them. False when the read failed.
bool firstChargeInPayroll(Connection& c, const QString& line, const QStringList& codes, QString* found);

// Of `codes`, those whose charge computes including other charges (cinclotrca "S"), in
// the order of `codes`; a code the catalogue no longer holds does not. False when the
// read failed.
bool chargesOnOtherCharges(Connection& c, const QStringList& codes, QStringList* including);

// The first of `codes` that stands among the charges varying by period and number of
// loans (crcargperi), in `found`. False when the read failed.
bool firstVariableCharge(Connection& c, const QStringList& codes, QString* found);
// The statement that read, for the user to hand on when it failed.
QString variableChargeStatement(int codes);

// The refusal naming the charges that compute on other charges, each (code, description).
QString severalOnOtherChargesText(const std::vector<std::pair<QString, QString>>& charges);
// The refusal of a charge that payroll holds.
QString chargeInPayrollText(const QString& code, const QString& description);

}  // namespace credit::lineitems
