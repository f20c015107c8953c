#pragma once
// The current interest a loan has accrued to a date, and its interest at a future date.
//
// The current interest runs from the date up to which the loan is paid (dfepagreal) to
// the date: balance × rate × days ÷ (100 × the member's day base) for "CN" and "CD",
// the approved amount instead of the balance for "CF", rounded to two decimals; 0 when
// the date is not after the paid-up date.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace loans {

// fun_interesprestamo: the interest to `date` (the working date when null); -1 when
// the loan cannot be read, has no paid-up date or the interest mode is not one of the
// three.
Decimal fun_interesprestamo(Connection& c, const QString& operation, const QDate& date = {});
// The same over values already read: the line's interest mode `cmodcalcin`, the loan's
// balance, approved amount, rate and paid-up date, and the member's day base.
Decimal currentInterest(const QString& mode, const Decimal& balance, const Decimal& approved, const Decimal& rate,
                        const QDate& paid, const QDate& date, int yearDays);

// fnc_interefuturos: at the date (dd/MM/yyyy), "N" the current interest as above, "M"
// the default interest of the loan's payroll items (fnc_calcmora); 0 when the date
// cannot be read, the kind is another or the interest cannot be computed.
Decimal fnc_interefuturos(Connection& c, const QString& operation, const QString& memberId, const QString& kind,
                          const QString& date);

}  // namespace loans
