/*
 * Parses two lines of text into parallel lists of labels and values and paints them as columns,
 * bars or a pie with a false depth. setData() and setKind() only change the state and ask for a
 * repaint; paintEvent() then works out the whole geometry from the widget's current size. Columns
 * and bars share drawColumns(), which swaps the axes. Labels and values have the same length after
 * setData(), and the drawing code counts on at least one value.
 */
#include "BudgetChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDepth = 8.0;

// Steps of 37 degrees round the colour wheel keep neighbours apart: items 0, 1 and 2 get hues 0,
// 37 and 74, and item 10 wraps from 370 to 10. Twelve items get twelve different hues.
QColor colourOf(int i) { return QColor::fromHsv((i * 37) % 360, 150, 215); }

// A face of the depth, darker than the front.
QColor shade(const QColor& c, int factor = 140) { return c.darker(factor); }

}  // namespace

BudgetChart::BudgetChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void BudgetChart::setData(const QString& lines) {
    m_labels.clear();
    m_values.clear();
    // Skipping empty parts drops the piece after the last CR LF. For example
    // "\tA\tB\r\n\t10\t-5\r\n" gives two rows of three cells; without the empty first cell they
    // become labels A, B and values 10, -5. A cell that is not a number counts as 0.
    const QStringList rows = lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (rows.size() == 2) {
        QStringList labels = rows[0].split(u'\t');
        QStringList values = rows[1].split(u'\t');
        if (labels.size() == values.size() && labels.size() > 1) {
            labels.removeFirst();
            values.removeFirst();
            m_labels = labels;
            for (const QString& v : values) m_values.push_back(v.toDouble());
        }
    }
    update();
}

void BudgetChart::setKind(Kind kind) {
    m_kind = kind;
    update();
}

void BudgetChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_values.empty()) return;
    // The right margin is wider by kDepth because the side faces stick out past the fronts;
    // drawColumns() leaves the same room at the top.
    const QRectF area = QRectF(rect()).adjusted(12, 12, -12 - kDepth, -12);
    if (m_kind == Kind::Pie)
        drawPie(p, area);
    else
        drawColumns(p, area, m_kind == Kind::Bars);
}

void BudgetChart::drawColumns(QPainter& p, const QRectF& area, bool horizontal) {
    const int n = int(m_values.size());
    // Both limits start at 0, so the axis line lies inside the plot even when all values have one
    // sign.
    double top = 0, bottom = 0;
    for (double v : m_values) top = std::max(top, v), bottom = std::min(bottom, v);
    // When every value is 0 the range would be 0; 1.0 avoids dividing by it and the items are
    // drawn flat on the axis.
    const double span = top - bottom > 0 ? top - bottom : 1.0;
    const QFontMetricsF fm(font());
    const double labelRoom = horizontal ? fm.horizontalAdvance(QStringLiteral("MMMM")) : fm.height() + 4;
    const QRectF plot = horizontal ? area.adjusted(labelRoom, kDepth, 0, 0) : area.adjusted(0, kDepth, 0, -labelRoom);
    const double slot = (horizontal ? plot.height() : plot.width()) / n;
    const double thick = slot * 0.6;
    const double length = horizontal ? plot.width() : plot.height();
    // With values 10 and -5 on a 300 pixel axis the span is 15 and zero lies at 100. The first
    // item then runs from 100 to 300 and the second from 100 back to 0.
    const double zero = (0 - bottom) / span * length;   // from the start of the axis
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    if (horizontal)
        p.drawLine(QPointF(plot.left() + zero, plot.top()), QPointF(plot.left() + zero, plot.bottom()));
    else
        p.drawLine(QPointF(plot.left(), plot.bottom() - zero), QPointF(plot.right(), plot.bottom() - zero));
    for (int i = 0; i < n; ++i) {
        const double a = zero, b = (m_values[size_t(i)] - bottom) / span * length;
        const double lo = std::min(a, b), hi = std::max(a, b);
        QRectF front;
        if (horizontal)
            front = QRectF(plot.left() + lo, plot.top() + i * slot + (slot - thick) / 2, hi - lo, thick);
        else
            front = QRectF(plot.left() + i * slot + (slot - thick) / 2, plot.bottom() - hi, thick, hi - lo);
        const QColor c = colourOf(i);
        // Up and to the right, since y grows downwards.
        const QPointF d(kDepth, -kDepth);
        const QPolygonF topFace({front.topLeft(), front.topLeft() + d, front.topRight() + d, front.topRight()});
        const QPolygonF side({front.topRight(), front.topRight() + d, front.bottomRight() + d, front.bottomRight()});
        p.setPen(QPen(shade(c, 170), 0.8));
        p.setBrush(shade(c, 115));
        p.drawPolygon(topFace);
        p.setBrush(shade(c));
        p.drawPolygon(side);
        p.setBrush(c);
        p.drawRect(front);
        p.setPen(palette().color(QPalette::Text));
        const QString label = m_labels.value(i);
        if (horizontal)
            p.drawText(QRectF(area.left(), front.top(), labelRoom - 4, thick), Qt::AlignRight | Qt::AlignVCenter, label);
        else
            p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, labelRoom), Qt::AlignHCenter | Qt::AlignTop,
                       label);
    }
}

void BudgetChart::drawPie(QPainter& p, const QRectF& area) {
    double total = 0;
    // Slices go by absolute value: 30 and -10 total 40 and take 270 and 90 degrees. If every value
    // is 0 there is nothing to share out and no pie is drawn.
    for (double v : m_values) total += std::abs(v);
    if (total <= 0) return;
    // The ellipse is half as high as it is wide, so the free height is doubled before it is
    // compared with the width. An area of 400 by 200 gives (200 - 16) * 2 = 368, an ellipse of 368
    // by 184.
    const double side = std::min(area.width(), (area.height() - 2 * kDepth) * 2);
    const QRectF top(area.center().x() - side / 2, area.center().y() - side / 4 - kDepth / 2, side, side / 2);
    // The depth first: the same slices, lower and darker, then the top over them.
    for (int layer = int(kDepth); layer >= 0; layer -= 2) {
        // Starts at twelve o'clock. QPainter takes sixteenths of a degree and counts
        // anticlockwise, so the negative sweep makes the slices run clockwise.
        double start = 90.0;
        for (size_t i = 0; i < m_values.size(); ++i) {
            const double sweep = std::abs(m_values[i]) / total * 360.0;
            const QColor c = colourOf(int(i));
            p.setPen(Qt::NoPen);
            p.setBrush(layer == 0 ? c : shade(c));
            p.drawPie(top.translated(0, layer), int(start * 16), int(-sweep * 16));
            if (layer == 0 && sweep > 12) {
                // The label sits on the slice's middle angle, at 0.36 of the full width and
                // height, which is 72% of the way to the rim. Slices of 12 degrees or less get
                // none.
                const double mid = (start - sweep / 2) * M_PI / 180.0;
                const QPointF at(top.center().x() + std::cos(mid) * top.width() * 0.36,
                                 top.center().y() - std::sin(mid) * top.height() * 0.36);
                p.setPen(palette().color(QPalette::Text));
                p.drawText(QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, m_labels.value(int(i)));
            }
            start -= sweep;
        }
    }
}
