/*
 * Looks up an edition by code in a fixed table and paints its backdrop: a gradient, then a
 * translucent band, then the two texts over both. The painting works only from the entry's own
 * colours and name, so a new edition takes just one more table row. Lookups return references into
 * that table, which lives until the program ends.
 */
#include "EditionBackground.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <vector>

namespace {

// The first entry doubles as the default edition, so the table must not be empty and its order
// matters.
const std::vector<EditionBackground>& editions() {
    static const std::vector<EditionBackground> all = {
        {QStringLiteral("01"), QStringLiteral("Edición Estándar"), QColor(0x1f, 0x4e, 0x79), QColor(0x0b, 0x1f, 0x33),
         QColor(0x5b, 0x9b, 0xd5)},
        {QStringLiteral("02"), QStringLiteral("Edición Corporativa"), QColor(0x38, 0x57, 0x23), QColor(0x12, 0x24, 0x0c),
         QColor(0x8f, 0xc0, 0x5a)},
    };
    return all;
}

}  // namespace

const EditionBackground& EditionBackground::defaultEdition() { return editions().front(); }

const EditionBackground& EditionBackground::forEdition(const QString& code) {
    // Only the argument is trimmed, so the table's codes must be written without blanks: " 02 "
    // finds "02".
    for (const auto& e : editions())
        if (e.code == code.trimmed()) return e;
    return defaultEdition();
}

void EditionBackground::paint(QPainter& p, const QRect& area) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(area, sky);

    // A sweeping band behind the product's name.
    QPainterPath band;
    band.moveTo(area.left(), area.top() + area.height() * 0.55);
    band.cubicTo(area.left() + area.width() * 0.35, area.top() + area.height() * 0.35,
                 area.left() + area.width() * 0.65, area.top() + area.height() * 0.75, area.right(),
                 area.top() + area.height() * 0.5);
    // These two lines turn the curve into an area that reaches the bottom edge. With a height of
    // 200, its upper edge starts 110 below the top and ends at 100.
    band.lineTo(area.right(), area.bottom());
    band.lineTo(area.left(), area.bottom());
    band.closeSubpath();
    QColor bandColour = accent;
    bandColour.setAlpha(70);
    p.fillPath(band, bandColour);

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSizeF(26);
    title.setBold(true);
    p.setFont(title);
    const QRect titleArea(area.left() + 28, area.top() + 36, area.width() - 56, 48);
    p.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velnor Plenar"));

    QFont sub = p.font();
    // The copied font is the title's, so both size and bold must be set back.
    sub.setPointSizeF(12);
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(accent.lighter(150));
    p.drawText(QRect(titleArea.left(), titleArea.bottom() + 4, titleArea.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
               name);
    p.restore();
}
