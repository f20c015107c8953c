/*
 * Gives the report its variables: one function lists the names, the other fills them from the
 * screen's values. Both walk the same line table, so a label's name is formed identically in each.
 */
#include "IndicatorReport.h"

#include "IndicatorLineFigures.h"

namespace finanalysis {

QStringList indicatorVariableNames() {
    QStringList out;
    for (int i = 1; i <= 8; ++i) out << QStringLiteral("vpbc_titulo%1").arg(i);
    for (const IndicatorLine& l : indicatorLines()) out << l.labelVariable();
    // Declares every fourth number too, though no line fills it.
    for (int i = 1; i <= kIndicatorAmounts; ++i) out << QStringLiteral("vpbn_monto%1").arg(i);
    out << QStringLiteral("vpbc_actual") << QStringLiteral("vpbc_anteri");
    return out;
}

ReportVariables indicatorVariables(const IndicatorScreenValues& v) {
    ReportVariables out;
    for (const IndicatorLine& l : indicatorLines()) {
        // Only a line that opens a group has a title; the others carry titleNumber 0, which names
        // no variable.
        if (l.title) out.set(QStringLiteral("vpbc_titulo%1").arg(l.titleNumber), QString::fromUtf8(l.title));
        out.set(l.labelVariable(), indicatorline::lineText(l, [&v](int box) { return v.codes[size_t(box)]; }));
        for (int i = 0; i < 3; ++i) {
            const int n = l.firstAmount() + i;
            out.set(QStringLiteral("vpbn_monto%1").arg(n), v.amounts[size_t(n)]);
        }
    }
    out.set(QStringLiteral("vpbc_actual"), v.actual);
    out.set(QStringLiteral("vpbc_anteri"), v.anterior);
    return out;
}

}  // namespace finanalysis
