/*
 * Paints a layout over its rows with QPainter and wraps that painting for PDF files and print
 * jobs. render() checks the columns, has ReportPaginator place the bands, then walks pages, bands
 * and fields, scaling their millimetres to device units. Lines and pictures are drawn directly;
 * other fields get their text from fieldText(). The renderToPdf() overloads narrow from a layout's
 * name, to a path, to an opened WholeFile, and the path one alone opens and commits the file.
 */
#include "ReportEngine.h"

#include "LayoutStore.h"
#include "PrintJobPdfWriter.h"
#include "ReportPaginator.h"

#include "core/Dates.h"
#include "services/FolderFiles.h"
#include "services/WholeFile.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// The picture of the file at `path` fitted into `box`, its proportions kept, at the box's
// top left; nothing when the path is empty or names no picture that can be read.
void drawPicture(QPainter& painter, const QString& path, const QRectF& box) {
    if (path.trimmed().isEmpty()) return;
    const QImage image(path.trimmed());
    if (image.isNull()) return;
    // A picture of 400 by 200 pixels in a square box of 100 units comes out 100 by 50, leaving the
    // lower half of the box blank.
    const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.topLeft(), size), image);
}

// A file named by a row, opened only inside the folder the report was given for it.
QString pictureInFolder(const QString& folder, const QString& stored) {
    // An empty answer makes drawPicture() paint nothing, so a row with no picture leaves its box
    // blank.
    if (folder.trimmed().isEmpty() || stored.trimmed().isEmpty()) return {};
    return FolderFiles::resolve(folder.trimmed(), stored.trimmed());
}

// A null amount or integer prints blank, so a missing figure can be told from a zero.
QString formatted(const Value& v, ReportField::Format format) {
    switch (format) {
    case ReportField::Format::Amount:
        return v.isNull() ? QString() : v.toDecimal().toGroupedString(2);
    case ReportField::Format::Integer:
        return v.isNull() ? QString() : v.toDecimal().rounded(0).toString(0);
    case ReportField::Format::Date: {
        // The system's empty date (any day of 1900) prints blank.
        QDate d = v.toDate();
        return dates::isEmptyDate(d) ? QString() : dates::toDmy(d);
    }
    // Text and Natural print alike here. They differ in fieldText(), where a sum or a count turns
    // Natural into Amount or Integer but keeps Text.
    case ReportField::Format::Text:
    case ReportField::Format::Natural:
        break;
    }
    return v.toString();
}

// Replaces each "{name}" of a literal text with the variable's value.
QString substituted(const QString& text, const ReportVariables& variables) {
    if (!text.contains(u'{')) return text;
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString out;
    // `at` is the end of the last name replaced. With page 2 of 5, "Página {page} de {pages}"
    // grows as "Página ", "2", " de ", "5", and the tail after the last brace closes it. The
    // matches run over the original text, so braces inside a variable's value are not replaced
    // again.
    qsizetype at = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += variables.value(m.captured(1)).toString();
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

// How far a field with an indent column moves right on this row, never past its width.
double indentOf(const ReportField& f, const Cursor& cursor, int row) {
    if (f.indentColumn.isEmpty() || row < 0) return 0;
    // Levels count from 1, so 0 and 1 both stay at the left edge. With a step of 4 mm and a width
    // of 20 mm, level 3 moves 8 mm; level 8 would move 28 mm and is held at 18, which leaves a
    // tenth of the width for the text.
    const double steps = std::max(0.0, cursor.value(row, f.indentColumn).toDecimal().toDouble() - 1);
    return std::min(steps * f.indentStep, f.width * 0.9);
}

}  // namespace

// Names the first missing column only. The rows of sub-bands come from other cursors and are not
// checked here, since columnsUsed() leaves them out.
QString ReportEngine::check(const ReportLayout& layout, const Cursor& cursor) {
    for (const QString& column : layout.columnsUsed())
        if (!cursor.hasColumn(column))
            return QStringLiteral("El formato de reporte \"%1\" usa la columna \"%2\", que no está "
                                  "en los datos del reporte")
                .arg(layout.name, column);
    return {};
}

// `row` is the band's own row, negative when it has none; `first` to `last`, both included, are
// the rows a sum or a count covers. Lines and pictures have no text and answer an empty one.
QString ReportEngine::fieldText(const ReportField& f, const Cursor& cursor, int row, int first,
                                int last, const ReportVariables& variables) {
    using S = ReportField::Source;
    using F = ReportField::Format;
    switch (f.source) {
    case S::Column:
        return formatted(row >= 0 ? cursor.value(row, f.name) : Value(), f.format);
    case S::Variable:
        return formatted(variables.value(f.name), f.format);
    case S::Text:
        return substituted(f.name, variables);
    case S::Sum: {
        int column = cursor.columnIndex(f.name);
        Decimal total;
        // The column test sits in the loop's condition, so a sum over a column the cursor lacks
        // reads no rows and keeps the starting total.
        for (int r = first; column >= 0 && r <= last; ++r) total += cursor.value(r, column).toDecimal();
        return formatted(total, f.format == F::Natural ? F::Amount : f.format);
    }
    case S::Count:
        // Rows 4 to 9 count 6. An empty range such as 0 to -1 gives 0, and the max keeps a more
        // reversed one from going negative.
        return formatted(qint64(std::max(0, last - first + 1)), f.format == F::Natural ? F::Integer : f.format);
    case S::Line:
        break;
    }
    return {};
}

bool ReportEngine::render(const ReportLayout& layout, const Cursor& cursor,
                          const ReportVariables& variables, QPagedPaintDevice& device,
                          QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QString fault = check(layout, cursor);
    if (!fault.isEmpty()) return fail(fault);

    if (!device.paintingActive()) device.setPageLayout(layout.pageLayout());
    // The whole report is paged before anything is painted, because page 1 may already print the
    // total number of pages.
    const std::vector<ReportPage> pages = ReportPaginator::paginate(layout, cursor, &variables);

    QPainter painter;
    if (!painter.begin(&device))
        return fail(QStringLiteral("No se pudo iniciar la impresión del reporte \"%1\"").arg(layout.name));
    // Millimetres to device units.
    const double kx = device.logicalDpiX() / 25.4;
    // At 300 dpi a millimetre is about 11.8 units. The two axes are scaled apart because a device
    // may have a different resolution on each.
    const double ky = device.logicalDpiY() / 25.4;
    QFont base = layout.fontFamily.isEmpty() ? QFont() : QFont(layout.fontFamily);
    if (layout.fixedPitch) {
        if (layout.fontFamily.isEmpty()) base.setFamily(QStringLiteral("Monospace"));
        // The hint lets font matching fall back on another typewriter face when the named family
        // is not installed.
        base.setStyleHint(QFont::TypeWriter);
        base.setFixedPitch(true);
    }
    base.setPointSizeF(layout.fontSize);
    // No ligatures: the PDF's text must read back as the letters printed ("fi", not "ﬁ").
    base.setStyleStrategy(QFont::PreferNoShaping);
    QPen linePen(Qt::black);
    // The pen's width is in device units too: 0.2 mm is about 2.4 units at 300 dpi, so lines keep
    // their thickness at any resolution.
    linePen.setWidthF(0.2 * kx);

    ReportVariables vars = variables.holdsStandard() ? variables : ReportVariables::standard().mergedWith(variables);
    vars.set(ReportVariables::kPages, qint64(pages.size()));
    for (size_t p = 0; p < pages.size(); ++p) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return fail(QStringLiteral("No se pudo pasar a la página %1 del reporte \"%2\"")
                            .arg(p + 1).arg(layout.name));
        }
        vars.set(ReportVariables::kPage, qint64(p + 1));
        for (const PlacedBand& placed : pages[p].bands) {
            for (const ReportField& f : placed.band->fields) {
                const double top = placed.y + f.y;
                if (f.source == ReportField::Source::Line) {
                    painter.setPen(linePen);
                    painter.drawLine(QPointF(f.x * kx, top * ky), QPointF((f.x + f.width) * kx, top * ky));
                    continue;
                }
                // A field without a height takes the rest of its band, but at least 1 mm: in a
                // band of 5 mm, a field at 2 gets 3 and one at 4.5 gets 1.
                const double height = f.height > 0 ? f.height : std::max(1.0, placed.band->height - f.y);
                if (f.source == ReportField::Source::Picture) {
                    // A "picture" field names a variable holding the path itself; a
                    // "pictureColumn" field takes the file's name from the row and its folder from
                    // a variable.
                    const QString path = f.pictureColumn.isEmpty()
                                             ? vars.value(f.name).toString()
                                             : pictureInFolder(vars.value(f.pictureFolder).toString(),
                                                               cursor.value(placed.row, f.pictureColumn).toString());
                    drawPicture(painter, path, QRectF(f.x * kx, top * ky, f.width * kx, height * ky));
                    continue;
                }
                // Each field starts from a fresh copy, so its size and bold do not carry over to
                // the next.
                QFont font = base;
                if (f.fontSize > 0) font.setPointSizeF(f.fontSize);
                font.setBold(f.bold);
                painter.setFont(font);
                painter.setPen(Qt::black);
                // A band with a source reads that cursor, and its row numbers count in it.
                const Cursor& rows = placed.source ? *placed.source : cursor;
                const QString text = fieldText(f, rows, placed.row, placed.first, placed.last, vars);
                const double shift = indentOf(f, rows, placed.row);
                // The shift narrows the box by as much as it moves it, so the right edge stays
                // put: a field at 10 mm, 40 wide and shifted 8, runs from 18 to 50.
                painter.drawText(QRectF((f.x + shift) * kx, top * ky, (f.width - shift) * kx, height * ky),
                                 int(f.align | Qt::AlignTop) | (f.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)),
                                 text);
            }
        }
    }
    // The print job's engine writes its document only when the painting ends, so a device that
    // refuses it is noticed here and not in the loop.
    if (!painter.end())
        return fail(QStringLiteral("No se pudo terminar la impresión del reporte \"%1\"").arg(layout.name));
    return true;
}

bool renderToPdf(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                 WholeFile& file, QString* error) {
    // render() checks this again, but here a fault is told before a writer is set on the file.
    QString fault = ReportEngine::check(layout, cursor);
    if (!fault.isEmpty()) {
        if (error) *error = fault;
        return false;
    }
    // Declared outside the block so that the writer is destroyed, and done with the file, before
    // the caller can commit it.
    bool ok;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(layout.name);
        ok = ReportEngine::render(layout, cursor, variables, writer, error);
    }
    return ok;   // a write the file refused is told by its commit
}

bool renderToPrintJob(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                      QIODevice& out, QString* error) {
    PrintJobPdfWriter writer(&out);
    // Set before render(), which derives its millimetre scale from the device's resolution.
    writer.setResolution(300);
    writer.setTitle(layout.name);
    return ReportEngine::render(layout, cursor, variables, writer, error);
}

bool renderToPdf(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                 const QString& path, QString* error) {
    QString fault = ReportEngine::check(layout, cursor);
    if (!fault.isEmpty()) {
        if (error) *error = fault;
        return false;
    }
    // The pages go to a file of their own that takes the place of `path` only once whole:
    // a refusal or a failure half way leaves the file that was there as it was.
    WholeFile file(path);
    if (!file.open()) {
        if (error) *error = file.refusal();
        return false;
    }
    if (!renderToPdf(layout, cursor, variables, file, error)) return false;
    if (!file.commit()) {
        if (error) *error = file.refusal();
        return false;
    }
    return true;
}

bool renderToPdf(const QString& layoutName, const Cursor& cursor, const ReportVariables& variables,
                 const QString& path, QString* error) {
    auto layout = LayoutStore::load(layoutName, error);
    // The && keeps an empty layout from being read when the load failed.
    return layout && renderToPdf(*layout, cursor, variables, path, error);
}
