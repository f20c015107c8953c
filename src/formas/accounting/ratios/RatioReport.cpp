#include "RatioReport.h"

namespace finanalysis {

QStringList resultadosColumns() {
    return {QStringLiteral("montoi"),   QStringLiteral("montof"),   QStringLiteral("total"),    QStringLiteral("titulo1"),
            QStringLiteral("titulo"),   QStringLiteral("operador"), QStringLiteral("descripi"), QStringLiteral("descripf"),
            QStringLiteral("montoo"),   QStringLiteral("operador1"), QStringLiteral("descripo"), QStringLiteral("unidad")};
}

RatioReport ratioReport(const std::array<bool, 14>& ticked, const HeldValues& held) {
    RatioReport out;
    out.resultados.reset(resultadosColumns());
    int opci = 0;
    QString lastUnit;
    for (const Ratio& r : ratios()) {
        if (!ticked[size_t(r.number)]) continue;
        const auto balances = ratiocalc::heldBalances(r, held);
        if (!balances) continue;
        const auto value = ratiocalc::total(r, *balances);
        const auto desc = [&](int i) { return Value(held.description[size_t(r.terms[size_t(i)])].left(50)); };
        const bool third = r.termCount() == 3;
        out.resultados.append({balances->at(0), balances->at(1), value ? Value(*value) : Value(),
                               QString::fromUtf8(r.titulo1), QString::fromUtf8(r.titulo), r.operador(), desc(0), desc(1),
                               third ? Value(balances->at(2)) : Value(), Value(), third ? desc(2) : Value(),
                               value ? r.unit() : kDivisionByZero});
        if (third) opci = 1;
        lastUnit = r.unit();
    }
    ReportVariables& v = out.variables;
    v.set(QStringLiteral("vpcempresa"), QStringLiteral("BRIMATOLE"));
    v.set(QStringLiteral("vpccodigo"), QStringLiteral("001"));
    v.set(QStringLiteral("vpcreporte"), QStringLiteral("Razones Financieras"));
    v.set(QStringLiteral("vpbnsuma"), 0);
    v.set(QStringLiteral("vpcopci"), opci);
    v.set(QStringLiteral("vpbcindicad"), lastUnit);
    for (const RatioTerm& t : ratioTerms()) {
        const auto& b = held.balance[size_t(t.number)];
        v.set(heldBalanceName(t.number), b ? Value(*b) : Value());
    }
    for (const Ratio& r : ratios()) {
        const auto& t = held.total[size_t(r.number)];
        v.set(r.heldName(), t ? Value(*t) : Value());
    }
    return out;
}

}  // namespace finanalysis
