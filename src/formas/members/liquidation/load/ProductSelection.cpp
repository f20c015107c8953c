/*
 * Decides which of a member's product instances enter the liquidation list and how each is then
 * hidden, marked, numbered and charged. The functions keep no state, so everything they need
 * arrives as arguments. The comparison in sameProductCode underlies the custody rules, so a change
 * there moves the list, the grid's filter and the custody mark together.
 */
#include "ProductSelection.h"

namespace members::liquidation {

namespace {
bool isYes(const QString& t) { return t.trimmed() == u"S"; }
}  // namespace

// Two codes that both parse as integers compare by value. If either does not, the trimmed texts
// must be identical, case included, so "A1" and "a1" differ.
bool sameProductCode(const QString& a, const QString& b) {
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.isEmpty() || y.isEmpty()) return false;
    bool xNumber = false, yNumber = false;
    const qlonglong nx = x.toLongLong(&xNumber), ny = y.toLongLong(&yNumber);
    if (xNumber && yNumber) return nx == ny;
    return x == y;
}

bool amongProductCodes(const QString& code, const QStringList& codes) {
    for (const QString& c : codes)
        if (sameProductCode(code, c)) return true;
    return false;
}

QStringList CustodyCodes::all() const {
    // The single pair stays in the list even when there are several pairs; slots left empty match
    // nothing later.
    QStringList out{origin, destination};
    if (multi)
        for (int k = 0; k < 4; ++k) out << origins[size_t(k)] << destinations[size_t(k)];
    if (labourCondition03Of0100 && !multi) out << QStringLiteral("0003");
    return out;
}

bool listedAtLiquidation(const ProductCandidate& c, const SelectionRules& r) {
    bool number = false;
    const qlonglong priority = c.priority.trimmed().toLongLong(&number);
    if (!number || priority <= 0) return false;
    if (c.currency.trimmed() != r.localCurrency.trimmed()) return false;
    const Decimal balance = c.principal + c.interest;
    // A negative balance keeps the instance out even for a custody code, while a balance of
    // exactly zero is let in for custody codes alone.
    if (balance < Decimal() || (balance.isZero() && !amongProductCodes(c.code, r.custody.all()))) return false;
    if (!r.hasTermColumn) return true;
    // A blank flag keeps the instance out; text other than "S" lets it in as an ordinary product.
    if (!isYes(c.termSavings)) return !c.termSavings.trimmed().isEmpty();
    // A term-savings instance: only client 015600 lists it, when its product says so.
    return r.termSavingsOf015600 && isYes(c.liquidatesTerm);
}

bool hiddenFromGrid(const QString& code, const CustodyCodes& c) {
    if (c.labourCondition03Of0100) return sameProductCode(code, c.origin) || sameProductCode(code, QStringLiteral("0003"));
    if (c.multi) {
        const QStringList origins{c.origins[0], c.origins[1], c.origins[2], c.origins[3]};
        const QStringList destinations{c.destinations[0], c.destinations[1], c.destinations[2], c.destinations[3]};
        // Origins are hidden whatever the status, destinations just until the member is
        // liquidated.
        return amongProductCodes(code, origins) || (!c.liquidated && amongProductCodes(code, destinations));
    }
    return sameProductCode(code, c.origin) || (!c.liquidated && sameProductCode(code, c.destination));
}

QString custodyMark(const QString& code, const CustodyCodes& c) {
    // Origins are tested first, so a code that is both origin and destination is marked "ORI".
    if (sameProductCode(code, c.origin) || (c.toAccount && sameProductCode(code, QStringLiteral("0001"))) ||
        (c.labourCondition03Of0100 && sameProductCode(code, QStringLiteral("0003"))))
        return QStringLiteral("ORI");
    if (c.multi) {
        for (const QString& o : c.origins)
            if (sameProductCode(code, o)) return QStringLiteral("ORI");
        for (const QString& d : c.destinations)
            if (sameProductCode(code, d)) return QStringLiteral("DES");
        return {};
    }
    return sameProductCode(code, c.destination) ? QStringLiteral("DES") : QString();
}

QString nextPaymentNumber(const QString& stored) {
    // Text that is not a number reads as 0, so an empty stored value gives "0001".
    const qint64 next = stored.trimmed().toLongLong() + 1;
    // Up to four digits, written straight into the four characters (every listed product
    // asks for one at each load).
    if (next >= 0 && next < 10000) {
        // Stored "0041" makes next 42, and the four divisions give 0, 0, 4 and 2.
        const char16_t digits[4] = {char16_t(u'0' + next / 1000), char16_t(u'0' + next / 100 % 10), char16_t(u'0' + next / 10 % 10),
                                    char16_t(u'0' + next % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 4);
    }
    // Zeros to the left of the sign are the formatter's; a positive count pads itself.
    if (next < 0) return QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
    return QString::number(next).rightJustified(4, QLatin1Char('0'));
}

Decimal chargeAmount(const ChargeRule& rule, const Decimal& principal, const Decimal& interest) {
    if (!isYes(rule.ccalculiqu)) return {};
    const Decimal hundred(100);
    // The principal wins when both flags are set: 5 percent with principal 200 and interest 10
    // collects 10, not 0.5. A percentage rule with neither flag falls through to the fixed amount.
    if (isYes(rule.cutilporce) && isYes(rule.caplisaldo)) return principal * rule.nmtoporcen / hundred;
    if (isYes(rule.cutilporce) && isYes(rule.capliinter)) return interest * rule.nmtoporcen / hundred;
    return rule.nmontomtos;
}

}  // namespace members::liquidation
