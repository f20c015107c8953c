/*
 * Builds a report layout out of a result set alone, by measuring the columns and laying them out
 * on a Letter page. layoutFor() first takes a format, an alignment and a width for each column
 * from its heading and its values. place() then assigns lines and positions, in portrait first and
 * again in landscape if one line is not enough. The heading fields and the detail fields are made
 * from the same placed columns, which is what keeps headings above their values. All lengths are
 * in millimetres, with y counted from the top of each band.
 */
#include "ListingLayout.h"

#include <algorithm>

namespace listing {

namespace {

// Millimetres per character at the listing's size, and between columns.
constexpr double kCharWidth = 1.6;
// place() adds the gap after a column but leaves it out of the fit test, so the last column of a
// line may end exactly at the margin.
constexpr double kGap = 3.0;
constexpr double kLine = 4.5;        // height of one line of the detail
constexpr double kFontSize = 8;

// layoutFor() fills in the name, heading, format, alignment and wanted width; place() then sets
// line and x, and may reduce the width.
struct Column {
    QString name;
    QString heading;
    ReportField::Format format = ReportField::Format::Natural;
    bool right = false;
    double width = 0;
    int line = 0;
    double x = 0;
};

// The kind of a column, from its first value that is not null.
ReportField::Format formatOf(const Cursor& rows, int c, bool* right) {
    *right = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Value v = rows.value(r, c);
        switch (v.type()) {
        // Inside the switch, continue belongs to the loop, so a null passes the decision on to the
        // next row.
        case Value::Type::Null: continue;
        case Value::Type::Integer: *right = true; return ReportField::Format::Integer;
        case Value::Type::Decimal:
        case Value::Type::Double: *right = true; return ReportField::Format::Amount;
        case Value::Type::Date:
        case Value::Type::DateTime: return ReportField::Format::Date;
        case Value::Type::Text: return ReportField::Format::Text;
        }
    }
    // Reached when there are no rows or only nulls: the column is then a left-aligned text.
    return ReportField::Format::Text;
}

// Characters the value takes once printed, not as stored: a date counts as day/month/year, and
// 1234.5 is measured after rounding and grouping, with its separator and both decimals.
int shownLength(const Value& v, ReportField::Format f) {
    switch (f) {
    case ReportField::Format::Date: return 10;
    case ReportField::Format::Amount: return int(v.toDecimal().rounded(2).toGroupedString(2).size());
    default: return int(v.toString().size());
    }
}

ReportField field(ReportField::Source source, const QString& name, double x, double y, double width,
                  ReportField::Format format = ReportField::Format::Natural, bool right = false, bool bold = false) {
    ReportField f;
    f.source = source;
    f.name = name;
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = kLine;
    f.format = format;
    f.align = right ? Qt::AlignRight : Qt::AlignLeft;
    f.bold = bold;
    return f;
}

// Places the columns on lines no wider than `room`; the number of lines used.
int place(std::vector<Column>& columns, double room) {
    int line = 0;
    double x = 0;
    for (Column& c : columns) {
        // A column wider than the whole line is cut to the line, since moving it down could not
        // make it fit.
        const double w = std::min(c.width, room);
        // The test on x keeps the first column of a line from wrapping and leaving an empty line.
        // With 191.9 mm of room, two columns of 97 mm need 97 + 3 + 97 = 197, so the second one
        // wraps.
        if (x > 0 && x + w > room) {
            ++line;
            x = 0;
        }
        c.line = line;
        c.x = x;
        c.width = w;
        x += w + kGap;
    }
    return line + 1;
}

}  // namespace

ReportLayout layoutFor(const QString& name, const QString& title, const Cursor& rows, const QStringList& headings) {
    ReportLayout l;
    l.name = name;
    l.pageSize = QPageSize(QPageSize::Letter);
    l.margins = QMarginsF(12, 12, 12, 12);
    l.fontSize = kFontSize;

    std::vector<Column> columns;
    for (int c = 0; c < rows.columnCount(); ++c) {
        Column col;
        col.name = rows.columns().at(c);
        col.heading = c < headings.size() && !headings.at(c).isEmpty() ? headings.at(c) : col.name;
        col.format = formatOf(rows, c, &col.right);
        int chars = int(col.heading.size());
        for (int r = 0; r < rows.rowCount(); ++r) chars = std::max(chars, shownLength(rows.value(r, c), col.format));
        // Ten characters give 17 mm; from 60 characters on the width stays at 97 mm.
        col.width = std::min(chars, kMaxChars) * kCharWidth + 1;
        columns.push_back(col);
    }

    auto roomFor = [&l](QPageLayout::Orientation o) {
        QSizeF page = l.pageSize.size(QPageSize::Millimeter);
        // The page size is stored upright, so landscape swaps its sides: Letter offers 191.9 mm
        // between the margins in portrait and 255.4 in landscape.
        if (o == QPageLayout::Landscape) page.transpose();
        return page.width() - l.margins.left() - l.margins.right();
    };
    l.orientation = QPageLayout::Portrait;
    std::vector<Column> tried = columns;
    int lines = place(tried, roomFor(l.orientation));
    if (lines > 1) {
        l.orientation = QPageLayout::Landscape;
        // Start again from the measured columns, because place() has already cut widths and set
        // positions for portrait in the tried copy.
        tried = columns;
        lines = place(tried, roomFor(l.orientation));
    }
    columns = tried;
    const double room = roomFor(l.orientation);

    l.title.height = 12;
    l.title.fields.push_back(field(ReportField::Source::Variable, QStringLiteral("vpbc_nomempresa"), 0, 0, room));
    l.title.fields.back().align = Qt::AlignHCenter;
    l.title.fields.back().bold = true;
    l.title.fields.back().fontSize = 11;
    l.title.fields.push_back(field(ReportField::Source::Text, title, 0, 5.5, room));
    l.title.fields.back().align = Qt::AlignHCenter;
    l.title.fields.back().bold = true;
    l.title.fields.back().fontSize = 10;

    const double headerTop = 5;
    // One line of headings gives 5 + 4.5 + 2 = 11.5 mm: the headings end at 9.5 and the rule below
    // stands at 10.5.
    l.pageHeader.height = headerTop + lines * kLine + 2;
    l.pageHeader.fields.push_back(field(ReportField::Source::Text, QStringLiteral("Fecha: {vpbdfechahoy}"), 0, 0, 60));
    l.pageHeader.fields.push_back(
        field(ReportField::Source::Text, QStringLiteral("Usuario: {vpbc_codusuario}"), room - 60, 0, 60, {}, true));
    for (const Column& c : columns)
        l.pageHeader.fields.push_back(field(ReportField::Source::Text, c.heading, c.x, headerTop + c.line * kLine,
                                            c.width, ReportField::Format::Natural, c.right, true));
    ReportField rule;
    rule.source = ReportField::Source::Line;
    rule.x = 0;
    rule.y = l.pageHeader.height - 1;
    rule.width = room;
    l.pageHeader.fields.push_back(rule);

    // The extra 1.5 mm sets one record apart from the next when records take several lines; a
    // single line needs none.
    l.detail.height = lines * kLine + (lines > 1 ? 1.5 : 0);
    for (const Column& c : columns)
        l.detail.fields.push_back(
            field(ReportField::Source::Column, c.name, c.x, c.line * kLine, c.width, c.format, c.right));

    l.summary.height = 7;
    l.summary.fields.push_back(field(ReportField::Source::Text, QStringLiteral("Total de registros:"), 0, 1.5, 40));
    ReportField count = field(ReportField::Source::Count, {}, 40, 1.5, 20, ReportField::Format::Integer, true);
    count.name.clear();
    l.summary.fields.push_back(count);

    l.pageFooter.height = 6;
    l.pageFooter.fields.push_back(
        field(ReportField::Source::Text, QStringLiteral("Página {page} de {pages}"), room - 60, 1, 60, {}, true));
    return l;
}

}  // namespace listing
