/*
 * Decides the interest a payroll item takes from its loan. fun_interevol reads the line's flag and
 * the loan's amount in one query, then leaves the rule to revolvingItemInterest, which needs no
 * database.
 */
#include "RevolvingInterest.h"

#include "db/Connection.h"

namespace loans {

Decimal revolvingItemInterest(const QString& ccrerevolu, const Decimal& ninterevol, bool limited,
                              const Decimal& amortisation, const Decimal& interest) {
    if (ccrerevolu.trimmed() != QLatin1String("S")) return Decimal(-1);
    Decimal i = ninterevol.isNegative() ? Decimal(0) : ninterevol;
    // With ninterevol 50, amortisation 20 and interest 10, the limited answer is 30; a negative
    // sum is raised to 0 below.
    if (limited && i > amortisation + interest) i = amortisation + interest;
    return i.isNegative() ? Decimal(0) : i;
}

std::optional<Decimal> fun_interevol(Connection& c, const QString& operation, const Decimal& amortisation,
                                     const Decimal& interest) {
    Cursor loan;
    if (!c.exec(QStringLiteral("SELECT l.ccrerevolu, p.ninterevol FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin ="
                               " p.ccodigolin WHERE p.cnumoperac = ?"),
                {operation.trimmed()}, &loan))
        return std::nullopt;
    if (loan.isEmpty()) return Decimal(-1);
    // Two zeros must switch the limit off, or they would cap the interest at 0.
    const Decimal given = amortisation + interest;
    return revolvingItemInterest(loan.value(0, 0).toString(), loan.value(0, 1).toDecimal(), given > Decimal(0), amortisation,
                                 interest);
}

}  // namespace loans
