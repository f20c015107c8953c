/*
 * Answers the quick calculator with either a level instalment or a term, and turns a generated
 * plan into a rising instalment plan. met_calcularcuota checks its inputs, gets the year length
 * from quickYear and leaves the arithmetic to levelInstalment or instalmentsToPayOff;
 * roundQuickInstalment then applies only if the server procedure supplied the year. The rising
 * path stands apart: it reads its rule from the credit line and changes the caller's plan in
 * place.
 */
#include "QuickCalculator.h"

#include "Instalment.h"
#include "LoanMath.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/Probes.h"

#include <cmath>

namespace loans {

QuickYear quickYear(Connection& c, int days, const QString& line, int dayBaseOption) {
    QuickYear y;
    Value taken;
    // The two sources are exclusive: when the procedure exists but fails, or answers with no row
    // or no numeric ndiasxano, astipoplan is not tried and the fallback below decides.
    if (fnc_existeusp(kParamCalcProcedure) == QLatin1String("S")) {
        Cursor answer;
        if (ServerCatalog::instance().call(c, kParamCalcProcedure, {days, line.trimmed(), dayBaseOption}, &answer) &&
            !answer.isEmpty() && answer.value(0, "ndiasxano").isNumeric()) {
            taken = answer.value(0, "ndiasxano");
            y.rounding = true;
            y.usaDecima = answer.value(0, "cusadecima").toString().trimmed();
            y.tipoRedon = answer.value(0, "ctiporedon").toString().trimmed();
        }
    } else {
        taken = c.scalar(QStringLiteral("SELECT ndiasxano FROM astipoplan WHERE nnumerdias = ? ORDER BY ctipoplani LIMIT 1"),
                         {days});
    }
    const qint64 v = taken.toInt();
    // Without a positive length, option 2 with 14 days gives 364, while 15 or 30 days give 360
    // under either option.
    y.days = v > 0 ? int(v) : ((dayBaseOption == 1 || days == 15 || days == 30) ? 360 : 364);
    return y;
}

Decimal roundQuickInstalment(const Decimal& instalment, const QString& usaDecima, const QString& tipoRedon) {
    const Decimal two = instalment.rounded(2);
    // The "N" test comes first, so it overrides every tipoRedon; an empty or unknown code also
    // ends at two decimals.
    if (usaDecima == QLatin1String("N")) return two;
    if (tipoRedon == QLatin1String("0") || tipoRedon == QLatin1String("N")) return func_decimal(two, 1);
    if (tipoRedon == QLatin1String("5")) return func_decimal(two, 2);
    if (tipoRedon == QLatin1String("D")) return func_decimal(two, 3);
    return two;
}

std::optional<Decimal> met_calcularcuota(Connection& c, const QuickInputs& in) {
    // All seven must be present even though each calculation uses fewer, because the values are
    // dereferenced below. A zero is not missing: it passes here and ends later without a message.
    if (!in.amount || !in.annualRate || !in.termOrInstalment || !in.instalment || !in.variable || !in.dayBaseOption ||
        !in.days) {
        Dialogs::current().message(QString::fromUtf8("Debe pasar los siguientes parámetros: Monto, Tasa Interés, Plazo ó Cuota, "
                                                     "Variable que se va calcular, Días Año, Periodicidad Pago"),
                                   QStringLiteral("Calcular Cuota o Plazo"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    const int b = *in.dayBaseOption, d = *in.days, v = *in.variable;
    if (b <= 0 || d <= 0) return std::nullopt;
    // Unsupported variables leave before quickYear, so they cost no query.
    if (v != 3 && v != 4) return std::nullopt;
    const QuickYear year = quickYear(c, d, in.line, b);
    const Decimal n = *in.amount, r = *in.annualRate;
    if (v == 4) {
        const Decimal x = *in.termOrInstalment;
        // A zero rate would make q equal 1 and the divisor q − 1 zero. For example, 1000 at 12
        // percent with 30 days of 360 has i = 0.01, and 12 periods give about 88.85.
        if (n.isZero() || r.isZero() || x.isZero()) return std::nullopt;
        // C = N × i × q / (q − 1), q = (1 + i)^X, with i = R × D / (100 × Y).
        const auto cuota = levelInstalment(n, r, d, year.days, toLongDouble(x), 6);
        if (!cuota) return std::nullopt;
        return year.rounding ? roundQuickInstalment(*cuota, year.usaDecima, year.tipoRedon) : *cuota;
    }
    // With optbase 2 the shared term-or-instalment value holds an instalment; otherwise the
    // separate one is used.
    const Decimal instalment = in.optbase == 2 ? *in.termOrInstalment : *in.instalment;
    if (instalment.isZero() || r.isZero() || n.isZero()) return std::nullopt;
    const auto count = instalmentsToPayOff(n, r, d, year.days, instalment);
    if (!count) {
        // The figure shown is one period's interest: 1000 at 12 percent for 30 days of 360 gives
        // 10.00, and an instalment no larger than that never reduces the balance.
        const Decimal interest = periodInterest(n, r, Decimal(d), year.days, 2);
        Dialogs::current().message(QString::fromUtf8("El monto de la cuota debe mayor a los intereses mensuales ") +
                                       interest.toString(2) + QChar(u'\n') +
                                       QString::fromUtf8("Entre menor sea la Amortización mayor el Plazo"),
                                   QStringLiteral("Calcular el Plazo dada una Cuota"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    // The full instalments: the last one, which takes the balance to 0 or below, is not counted.
    return Decimal(*count - 1);
}

void met_tablacuotacreciente(Connection& c, PaymentPlan* plan, const QString& line, const Decimal& percent, int days,
                             const Decimal& annualRate, const QDate& start) {
    if (!plan) {
        Dialogs::current().message(
            QString::fromUtf8("No se encuentra generada la tabla de pagos, el recalculo por cuota creciente no será realizado."),
            QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return;
    }
    Cursor l;
    // The result is not checked: with no row, the rule keeps its default interval, factor and day
    // base, and the plan is still recalculated.
    c.execTolerant(QStringLiteral("SELECT nperincrem, nfactincre, nddiasbase FROM crcodlinea WHERE ccodigolin = ?"),
                   {line.trimmed()}, &l);
    RisingInstalment rule;
    rule.percent = percent;
    if (!l.isEmpty()) {
        rule.intervalDays = int(l.value(0, 0).toInt());
        rule.factor = l.value(0, 1).toDecimal();
        rule.lineDayBase = int(l.value(0, 2).toInt());
    }
    applyRisingInstalment(*plan, rule, days, annualRate, start);
}

}  // namespace loans
