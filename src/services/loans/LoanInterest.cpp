/*
 * Computes a loan's accrued interest by simple interest on actual days. fun_interesprestamo
 * gathers the loan, its line's mode and the member's day base, and passes them to currentInterest,
 * which does the arithmetic without a read. fnc_interefuturos builds on both this and the arrears
 * calculation, and turns their negative failure answers into 0.
 */
#include "LoanInterest.h"

#include "Arrears.h"
#include "Instalment.h"
#include "LoanMath.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

namespace loans {

Decimal fun_interesprestamo(Connection& c, const QString& operation, const QDate& date) {
    // Negative so that a failure stays distinct from 0, a valid answer when nothing has accrued.
    const Decimal cannot(-1);
    const QDate day = date.isValid() ? date : globals().vpbdfechahoy;
    Cursor loan;
    if (!day.isValid() ||
        !c.execTolerant(QStringLiteral("SELECT p.cidasociad, p.nsaldocred, p.nmontoapro, p.ntasainter, p.dfepagreal, l.cmodcalcin"
                                       " FROM crprestamo p LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                       " WHERE p.cnumoperac = ?"),
                        {operation.trimmed()}, &loan) ||
        loan.isEmpty())
        return cannot;
    return currentInterest(loan.value(0, "cmodcalcin").toString().trimmed(), loan.value(0, "nsaldocred").toDecimal(),
                           loan.value(0, "nmontoapro").toDecimal(), loan.value(0, "ntasainter").toDecimal(),
                           loan.value(0, "dfepagreal").toDate(), day,
                           fun_diasbaseasoc(c, loan.value(0, "cidasociad").toString()));
}

Decimal currentInterest(const QString& mode, const Decimal& balance, const Decimal& approved, const Decimal& rate,
                        const QDate& paid, const QDate& date, int yearDays) {
    const Decimal cannot(-1);
    if (!paid.isValid()) return cannot;
    Decimal base;
    if (mode == QLatin1String("CF")) base = approved;
    else if (mode == QLatin1String("CN") || mode == QLatin1String("CD")) base = balance;
    else return cannot;
    // The mode is checked before the days, so an unknown mode answers -1 even when no day has
    // passed.
    const qint64 days = paid.daysTo(date);
    if (days <= 0) return Decimal(0);
    // For example, a base of 10000 at 12 percent for 30 days on a 360-day year gives 10000 × 12 ×
    // 30 ÷ 36000 = 100.00.
    return periodInterest(base, rate, Decimal(days), yearDays);
}

Decimal fnc_interefuturos(Connection& c, const QString& operation, const QString& memberId, const QString& kind,
                          const QString& date) {
    const QDate day = dates::fromDmy(date.trimmed());
    // Needed before the call below: fun_interesprestamo takes an invalid date as the working date
    // and would answer for the wrong day.
    if (!day.isValid()) return Decimal(0);
    if (kind.trimmed() == QLatin1String("N")) {
        const Decimal interest = fun_interesprestamo(c, operation, day);
        return interest.isNegative() ? Decimal(0) : interest;
    }
    if (kind.trimmed() == QLatin1String("M")) {
        Cursor items;
        // A negative answer means failure; otherwise the items it filled are summed.
        if (fnc_calcmora(c, memberId, operation, day, items) < 0) return Decimal(0);
        return items.sum(QStringLiteral("nmtomorato"));
    }
    return Decimal(0);
}

}  // namespace loans
