/*
 * Computes the three columns of an indicator line and words them for display; compute yields a
 * value or none for each column, and columnText turns that into text.
 */
#include "IndicatorLineFigures.h"

namespace finanalysis::indicatorline {

Columns compute(const IndicatorLine& line, const std::vector<Figures>& terms) {
    Columns out;
    // The member pointer picks the same figure from every term, so a zero divisor in one column
    // leaves the other two intact. Terms must follow the order of the line's boxes; too few make
    // evaluate's at() throw.
    const auto column = [&](Decimal Figures::*figure) {
        std::vector<Decimal> x;
        for (const Figures& f : terms) x.push_back(f.*figure);
        return evaluate(line.formula, x, 2);
    };
    out[0] = column(&Figures::accumulated);
    out[1] = column(&Figures::current);
    out[2] = column(&Figures::previous);
    return out;
}

QString columnText(const IndicatorLine& line, const std::optional<Decimal>& value) {
    if (!value) return QStringLiteral("Div. / 0");
    return line.formula.percent ? value->toString(2) + QStringLiteral(" % ") : value->toString(2);
}

QString lineText(const IndicatorLine& line, const std::function<QString(int box)>& code) {
    QString out = line.margin ? QStringLiteral("Margen Financiero ( / ) ") : QString();
    out += QString::fromUtf8(line.captions[0]) + QStringLiteral(" (") + code(line.shownBoxes[0]) + u')';
    if (line.captions[1]) {
        const QString joiner = line.formula.kind == Formula::Kind::Difference ? QStringLiteral(" ( - ) ")
                                                                               : QStringLiteral(" ( / ) ");
        out += joiner + QString::fromUtf8(line.captions[1]) + QStringLiteral(" (") + code(line.shownBoxes[1]) + u')';
    }
    return out;
}

}  // namespace finanalysis::indicatorline
