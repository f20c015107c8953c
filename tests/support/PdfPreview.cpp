/*
 * Turns a previewed report into text a test can check, by way of a PDF and pdftotext; `choose`
 * accepts with defaults and `print` refuses.
 */
#include "PdfPreview.h"

#include "reports/ReportEngine.h"

#include <QProcess>

PdfPreview::PdfPreview() { ReportDestination::install(this); }

PdfPreview::~PdfPreview() { ReportDestination::install(nullptr); }

std::optional<ReportDestination::Choice> PdfPreview::choose(const QString&, QWidget*) { return Choice{}; }

bool PdfPreview::preview(const Job& job, QWidget*, QString* error) {
    layout = job.layout.name;
    rows = job.cursor.rowCount();
    const QString pdf = m_dir.filePath(QStringLiteral("preview.pdf"));
    // On failure `layout` and `rows` already describe this report, but `text` is still the
    // previous one's.
    if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, error)) return false;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed conversion shows only in `text`; the preview still returns true.
    text = p.waitForFinished(30000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).simplified()
                                                         : QStringLiteral("<pdftotext failed>");
    return true;
}

bool PdfPreview::print(const Job&, const QString&, int, QString*) { return false; }
