/*
 * Keeps two optional amounts and paints them as bars over their captions. setFigures() stores the
 * pair and schedules a repaint; paintEvent() works the scale out again from the stored values.
 */
#include "PositionChart.h"

#include <QPainter>
#include <algorithm>

namespace inquiry::views {

PositionChart::PositionChart(QWidget* parent) : QWidget(parent) { setMinimumSize(360, 220); }

void PositionChart::setFigures(std::optional<Decimal> savings, std::optional<Decimal> debts) {
    m_savings = savings;
    m_debts = debts;
    update();
}

void PositionChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int textHeight = fontMetrics().height();
    // Two text lines are kept free below the bars, for caption and amount.
    const QRect area = rect().adjusted(20, 10, -20, -(2 * textHeight + 10));
    // The closing 0.0 keeps the scale from going negative. With savings 300 and debts 100 the
    // first bar takes the full height and the second a third of it.
    const double top = std::max({m_savings ? m_savings->toDouble() : 0.0, m_debts ? m_debts->toDouble() : 0.0, 0.0});
    struct Bar { const char* caption; const std::optional<Decimal>& value; QColor colour; };
    const Bar bars[] = {{"Ahorros", m_savings, QColor(46, 125, 50)}, {"Créditos", m_debts, QColor(198, 40, 40)}};
    const int slot = area.width() / 2;
    for (int k = 0; k < 2; ++k) {
        const Bar& b = bars[k];
        // The bar fills the middle half of its slot: a slot of 160 gives a bar 80 wide, starting
        // 40 in.
        const QRect column(area.left() + k * slot + slot / 4, area.top(), slot / 2, area.height());
        if (b.value && top > 0 && b.value->toDouble() > 0) {
            const int h = int(column.height() * (b.value->toDouble() / top));
            p.fillRect(QRect(column.left(), column.bottom() - h + 1, column.width(), h), b.colour);
        }
        const QString amount = b.value ? b.value->toGroupedString(2) : QStringLiteral("No disponible");
        const QRect under(area.left() + k * slot, area.bottom() + 4, slot, textHeight);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(under, Qt::AlignCenter, QString::fromUtf8(b.caption));
        p.drawText(under.translated(0, textHeight), Qt::AlignCenter, amount);
    }
    p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
}

}  // namespace inquiry::views
