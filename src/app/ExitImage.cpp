/*
 * Draws a 40-pixel exit button in code and swaps between a plain and a highlighted picture as the
 * mouse enters and leaves. Each mouse handler does its own work first and then passes the event on
 * to QLabel.
 */
#include "ExitImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSize = 40;
}

ExitImage::ExitImage(QWidget* parent) : QLabel(parent) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Salir"));
    // Set directly, because setHighlighted(false) would return at once: m_highlighted already
    // starts as false.
    setPixmap(picture(false));
}

QPixmap ExitImage::picture(bool highlighted) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring = highlighted ? QColor(0xff, 0xc0, 0x40) : QColor(0xd0, 0xd8, 0xe0);
    const QColor fill = highlighted ? QColor(0xc0, 0x30, 0x30) : QColor(0x60, 0x68, 0x70);
    p.setPen(QPen(ring, highlighted ? 3 : 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, kSize - 6, kSize - 6));
    // A power symbol: an open arc and a stroke.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(12, 12, kSize - 24, kSize - 24);
    // Angles are sixteenths of a degree, counter-clockwise from three o'clock. Starting at 120 and
    // sweeping 300 ends at 60, which leaves the gap at the top for the stroke.
    p.drawArc(arc, 120 * 16, 300 * 16);
    p.drawLine(QPointF(kSize / 2.0, 9), QPointF(kSize / 2.0, kSize / 2.0));
    return pm;
}

void ExitImage::setHighlighted(bool on) {
    if (on == m_highlighted) return;
    m_highlighted = on;
    setPixmap(picture(on));
}

void ExitImage::enterEvent(QEnterEvent* event) {
    setHighlighted(true);
    QLabel::enterEvent(event);
}

void ExitImage::leaveEvent(QEvent* event) {
    setHighlighted(false);
    QLabel::leaveEvent(event);
}

void ExitImage::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the picture and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}
