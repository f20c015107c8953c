// The plain listing made from the rows themselves: one line per row while the columns fit
// the page, more lines (and a landscape page) when they do not, formats by the kind of
// each column, and the headings in the places of their columns.
#include "ReportTestSupport.h"

#include "reports/ListingLayout.h"
#include "reports/ReportEngine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace reporttest;

namespace {

// The fields of a band by the line they sit on.
std::map<double, std::vector<const ReportField*>> byLine(const ReportBand& band) {
    // Fields share a line only when their y values are exactly equal, and the map then runs from
    // the top line down. It holds pointers into the band, so the layout must outlive it.
    std::map<double, std::vector<const ReportField*>> out;
    for (const ReportField& f : band.fields)
        if (f.source == ReportField::Source::Column) out[f.y].push_back(&f);
    return out;
}

// Printable width in millimetres. The page size is given upright, so landscape swaps its sides
// first: a Letter page, 215.9 by 279.4, counts as 279.4 wide before the margins come off.
double room(const ReportLayout& l) {
    QSizeF page = l.pageSize.size(QPageSize::Millimeter);
    if (l.orientation == QPageLayout::Landscape) page.transpose();
    return page.width() - l.margins.left() - l.margins.right();
}

TEST(ListingLayout, NarrowRowsOnOneLineWideRowsOnSeveral) {
    Cursor narrow({"ccodigo", "cnombre", "nmonto", "dfecha", "nveces"});
    narrow.append({"001", "Uno", Decimal::fromString(u"1234.5"), QDate(2024, 2, 29), qint64(7)});
    narrow.first();
    // Two headings for five columns: the other three have none given.
    const ReportLayout n = listing::layoutFor("narrow", "Prueba", narrow, {"Código", "Nombre"});
    EXPECT_EQ(n.orientation, QPageLayout::Portrait);
    EXPECT_EQ(byLine(n.detail).size(), 1u);
    EXPECT_TRUE(ReportEngine::check(n, narrow).isEmpty());

    QStringList columns;
    // Padded to two digits, so the names run from ncolumna01 to ncolumna31 and all have the same
    // length.
    for (int i = 1; i <= 31; ++i) columns << QString("ncolumna%1").arg(i, 2, 10, QChar('0'));
    Cursor wide(columns);
    std::vector<Value> row;
    for (int i = 1; i <= 31; ++i) row.push_back(Decimal(i * 1000));
    wide.append(row);
    wide.first();
    const ReportLayout w = listing::layoutFor("wide", "Ancho", wide);
    EXPECT_EQ(w.orientation, QPageLayout::Landscape);
    const auto lines = byLine(w.detail);
    EXPECT_GT(lines.size(), 1u);
    size_t placed = 0;
    // The right edge starts again at 0 on each line, and a field must begin at or after the end of
    // the one before it. This also requires a line's fields to be stored from left to right. The
    // 0.001 absorbs rounding in the summed widths.
    for (const auto& [y, fields] : lines) {
        double end = 0;
        for (const ReportField* f : fields) {
            EXPECT_GE(f->x, end) << "no two columns overlap on a line";
            end = f->x + f->width;
            EXPECT_LE(end, room(w) + 0.001);
        }
        placed += fields.size();
    }
    // A column left out would pass the loop above unnoticed; the total catches it.
    EXPECT_EQ(placed, 31u);
    // The band must grow with its lines, at least 4 for each: three lines need a height of 12 or
    // more.
    EXPECT_GE(w.detail.height, lines.size() * 4.0);
}

TEST(ListingLayout, PrintsEveryValueInItsForm) {
    Cursor rows({"ccodigo", "cnombre", "nmonto", "dfecha", "nveces"});
    rows.append({"001", "Uno", Decimal::fromString(u"1234.5"), QDate(2024, 2, 29), qint64(7)});
    // Null amount and date: they must print as nothing, neither a zero nor a placeholder, so this
    // row reads "002 Dos 12".
    rows.append({"002", "Dos", Value(), Value(), qint64(12)});
    rows.first();
    const ReportLayout l = listing::layoutFor("listado_prueba", "Listado de prueba", rows, {"Código", "Nombre"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("l.pdf");
    QString error;
    ASSERT_TRUE(renderToPdf(l, rows, {{"vpbc_nomempresa", "Cooperativa Ejemplo"}}, pdf, &error)) << error.toStdString();
    const QStringList lines = normalizedLines(pdfText(pdf));
    EXPECT_TRUE(lines.contains("Cooperativa Ejemplo"));
    EXPECT_TRUE(lines.contains("Listado de prueba"));
    // Columns past the end of the heading list are headed by their own names.
    EXPECT_TRUE(lines.contains("Código Nombre nmonto dfecha nveces")) << lines.join("\n").toStdString();
    // The value's kind picks the form: the decimal 1234.5 gets a thousands comma and two decimals,
    // the date prints day first, and the integer 7 stays bare.
    EXPECT_TRUE(lines.contains("001 Uno 1,234.50 29/02/2024 7")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("002 Dos 12")) << lines.join("\n").toStdString();
    // The row with nulls counts as well.
    EXPECT_TRUE(lines.contains("Total de registros: 2"));
}

}  // namespace
