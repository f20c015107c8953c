#pragma once
// Paints a layout over the rows of a cursor onto a paged device: a QPdfWriter for PDF
// files, a QPrinter for the printer and for the preview. Pages break where the bands no
// longer fit, the page header repeats on every page, and the variables "page" and "pages"
// give "Página N de M".
#include "ReportLayout.h"
#include "ReportVariables.h"

#include "db/Cursor.h"

class QIODevice;
class QPagedPaintDevice;
class WholeFile;

class ReportEngine {
public:
    // An empty text when the layout can print these rows; otherwise the message to show
    // (a column the layout reads is missing from the cursor).
    static QString check(const ReportLayout& layout, const Cursor& cursor);

    // Paints every page. The layout's page set-up is applied to the device when it is not
    // painting yet. `variables` are laid over ReportVariables::standard() (unless they hold
    // them already: holdsStandard()). False with the
    // message in *error when the rows do not fit the layout or the device cannot paint.
    static bool render(const ReportLayout& layout, const Cursor& cursor,
                       const ReportVariables& variables, QPagedPaintDevice& device,
                       QString* error = nullptr);

    // The text a field shows (exposed for the layouts' tests).
    static QString fieldText(const ReportField& field, const Cursor& cursor, int row, int first,
                             int last, const ReportVariables& variables);
};

// Writes the report to a PDF file, whole or not at all (WholeFile). False with the message
// in *error when the layout is missing or invalid, the rows do not fit it or the file
// cannot be written; the file that was at `path` is then left as it was.
bool renderToPdf(const QString& layoutName, const Cursor& cursor, const ReportVariables& variables,
                 const QString& path, QString* error = nullptr);
bool renderToPdf(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                 const QString& path, QString* error = nullptr);
// The same into `file`, opened, which the caller puts in place (commit() or commitNew())
// once this answers true; false with the message, the file to be dropped.
bool renderToPdf(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                 WholeFile& file, QString* error = nullptr);
// The report as a print job's PDF into `out` (open for writing), its text in fonts a
// print queue keeps when it rewrites the job (PrintJobPdfWriter). False with the message
// when the rows do not fit the layout or the device refused the document.
bool renderToPrintJob(const ReportLayout& layout, const Cursor& cursor, const ReportVariables& variables,
                      QIODevice& out, QString* error = nullptr);
