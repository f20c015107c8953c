/*
 * Picks a credit line's rate for a value from its ranges. fun_cambtasa reads the line first, lets
 * two of its codes decide through rateWithMargin whether the margin counts, and hands that to
 * rangeRate, whose single read supplies both rate and margin. The period calculation at the end
 * stands apart and only translates a day base.
 */
#include "LineRate.h"

#include "Instalment.h"
#include "PaymentPlanGenerators.h"
#include "db/Connection.h"

namespace loans {

bool rateWithMargin(const QString& ctasarevis, const QString& cintereflu) {
    return ctasarevis.trimmed() == QLatin1String("S") || cintereflu.trimmed() == QLatin1String("S");
}

std::optional<Decimal> rangeRate(Connection& c, const QString& line, const Decimal& value, bool withMargin) {
    Cursor r;
    // Both bounds are inclusive, so a value on a shared bound fits two ranges and the order
    // decides: with 0 to 1000 and 1000 to 5000, the value 1000 takes the first.
    if (!c.execTolerant(QStringLiteral("SELECT t.ntasarefer, t.ntasamargi FROM crtipotasa t"
                                       " INNER JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin"
                                       " WHERE t.ccodigolin = ? AND t.nrangoinic <= ? AND t.nrangofina >= ?"
                                       " ORDER BY t.nrangoinic, t.nrangofina LIMIT 1"),
                        {line.trimmed(), value, value}, &r) ||
        r.isEmpty())
        return std::nullopt;
    // With ntasarefer 12 and ntasamargi 3 the rate is 15 when the margin counts, else 12.
    return r.value(0, 0).toDecimal() + (withMargin ? r.value(0, 1).toDecimal() : Decimal(0));
}

std::optional<Decimal> fun_cambtasa(Connection& c, const QString& line, const Decimal& value) {
    const std::optional<PlanLine> l = readPlanLine(c, line);
    if (!l) return std::nullopt;
    return rangeRate(c, line, value, rateWithMargin(l->ctasarevis, l->cintereflu));
}

QString noRangeRateMessage(const QString& line) {
    return QStringLiteral("La línea de crédito %1 no tiene una tasa definida para el saldo o el plazo del crédito")
        .arg(line.trimmed());
}

std::optional<long long> fnc_calculaperiodoliq(const QString& mode, const Decimal& balance, const Decimal& annualRate,
                                               const Decimal& instalment, int yearDays, int frequency, int grace) {
    // fnc_calculaperiodo's code 1 is the year of 360 days, any other code 365.
    return fnc_calculaperiodo(mode, balance, annualRate, instalment, yearDays == 360 ? 1 : 2, frequency, grace);
}

}  // namespace loans
