#include "Printers.h"

#include "Spooler.h"
#include "cDOSPrint.h"

#include "reports/ReportEngine.h"
#include "services/GlobalState.h"
#include "services/PrintFolder.h"
#include "services/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

namespace printers {

namespace {

QString& lastFile() {
    static QString file;
    return file;
}

std::optional<QStringList>& standInQueues() {
    static std::optional<QStringList> queues;
    return queues;
}

QStringList systemQueues() {
    return standInQueues() ? *standInQueues() : QPrinterInfo::availablePrinterNames();
}

QString systemDefault() {
    if (standInQueues()) return standInQueues()->isEmpty() ? QString() : standInQueues()->first();
    return QPrinterInfo::defaultPrinterName();
}

bool folderWritable(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// A PDF file written; false with the reason when the folder cannot take it.
bool writePdf(const ReportLayout& layout, const Cursor& rows, const ReportVariables& variables, const QString& documentName,
              QString* error) {
    const QString folder = writablePdfFolder(error);
    QString path;
    if (folder.isEmpty() || !writeNewPdf(folder, layout, rows, variables, documentName, &path, error)) return false;
    lastFile() = path;
    return true;
}

// The pages of a character job laid out as a report: one row per line at six lines to
// the inch, as the printers feed, on pages as long as the job's longest page (every page
// filled to that many lines), so each page of the job is a page of the file; the font is
// ten characters to the inch, narrower when a line would not fit the letter width.
ReportLayout characterLayout(const QList<QStringList>& pages, const QString& name, Cursor* rows) {
    int lines = 1, width = 1;
    for (const QStringList& page : pages) {
        lines = std::max(lines, int(page.size()));
        for (const QString& line : page) width = std::max(width, int(line.size()));
    }
    *rows = Cursor(QStringList{QStringLiteral("linea")});
    for (const QStringList& page : pages)
        for (int k = 0; k < lines; ++k) rows->append(Cursor::Row{Value(k < page.size() ? page[k] : QString())});

    constexpr double kLine = 25.4 / 6;   // mm
    constexpr double kMargin = 8;        // mm
    constexpr double kPoint = 0.3528;    // mm
    const double across = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter).width() - 2 * kMargin;
    ReportLayout l;
    l.name = name;
    // A hair more than the lines, so that exactly `lines` rows fit a page.
    l.pageSize = QPageSize(QSizeF(across + 2 * kMargin, lines * kLine + 2 * kMargin + 0.2), QPageSize::Millimeter);
    l.margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    l.fixedPitch = true;
    // A fixed-pitch character is about 0.6 of the font's size wide (0.62 leaves room).
    l.fontSize = std::clamp(across / width / 0.62 / kPoint, 4.0, 10.0);
    l.detail.height = kLine;
    ReportField f;
    f.source = ReportField::Source::Column;
    f.name = QStringLiteral("linea");
    f.format = ReportField::Format::Text;
    f.width = across;
    l.detail.fields.push_back(f);
    return l;
}

}  // namespace

QString pdfFile() { return QStringLiteral("Archivo PDF"); }

bool isPdfFile(const QString& name) { return name.trimmed() == pdfFile(); }

QString pdfFolder() {
    Connection* c = globals().vpbn_conexionqx;
    const auto folder = c ? printfolder::read(*c) : std::nullopt;
    return folder ? *folder : printfolder::userDocuments();
}

QString writablePdfFolder(QString* error) {
    const QString folder = pdfFolder();
    if (folderWritable(folder)) return folder;
    if (error)
        *error = QStringLiteral("No se puede escribir en la carpeta de impresión %1 (%2).")
                     .arg(QDir::toNativeSeparators(folder), QString::fromLatin1(printfolder::kSetting));
    return {};
}

bool writeNewPdf(const QString& folder, const ReportLayout& layout, const Cursor& rows, const ReportVariables& variables,
                 const QString& documentName, QString* written, QString* error) {
    const QString suffix = QStringLiteral("pdf");
    WholeFile file(printfolder::nameAt(folder, documentName, suffix, 1));
    if (!file.open()) {
        if (error) *error = file.refusal();
        return false;
    }
    if (!renderToPdf(layout, rows, variables, file, error)) return false;
    if (!file.commitNew([&](int n) { return printfolder::nameAt(folder, documentName, suffix, n); })) {
        if (error) *error = file.refusal();
        return false;
    }
    if (written) *written = file.target();
    return true;
}

QStringList available() {
    QStringList names = systemQueues();
    names.removeAll(pdfFile());   // a queue of that name would be out of reach
    if (folderWritable(pdfFolder())) names << pdfFile();
    return names;
}

QString preferred() {
    const QStringList names = available();
    const QString system = systemDefault();
    if (!system.isEmpty() && names.contains(system)) return system;
    return names.isEmpty() ? QString() : names.first();
}

bool printReport(const ReportDestination::Job& job, const QString& printerName, int copies, QString* error) {
    if (isPdfFile(printerName)) return writePdf(job.layout, job.cursor, job.variables, job.name(), error);
    return ReportDestination::current().print(job, printerName, copies, error);
}

bool printCharacters(cDOSPrint& job, const QString& printerName, const QString& documentName, QString* error) {
    if (!isPdfFile(printerName)) {
        if (job.print(printerName)) return true;
        if (error) *error = job.lastError();
        return false;
    }
    Cursor rows;
    const ReportLayout layout = characterLayout(job.textPages(), documentName, &rows);
    return writePdf(layout, rows, {}, documentName, error);
}

bool printToQueue(const ReportDestination::Job& job, const QString& queueName, int copies, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString queue = queueName.trimmed().isEmpty() ? systemDefault() : queueName.trimmed();
    if (queue.isEmpty()) {
        if (available().contains(pdfFile())) return printReport(job, pdfFile(), copies, error);
        return fail(QStringLiteral("No hay una impresora disponible"));
    }
    if (!systemQueues().contains(queue)) return fail(QStringLiteral("No existe la impresora \"%1\"").arg(queue));
    QString fault = ReportEngine::check(job.layout, job.cursor);
    if (!fault.isEmpty()) return fail(fault);
    QTemporaryFile pdf(QDir(QDir::tempPath()).filePath(QStringLiteral("velnor-XXXXXX.pdf")));
    if (!pdf.open())
        return fail(QStringLiteral("No se pudo preparar el trabajo de impresión: %1").arg(pdf.errorString()));
    // A job the temporary folder cannot hold (a full disk, a size limit) is told with the
    // system's words, not as a report that could not be drawn.
    const bool drawn = renderToPrintJob(job.layout, job.cursor, job.variables, pdf, error);
    if (pdf.error() != QFileDevice::NoError || !pdf.flush())
        return fail(QStringLiteral("No se pudo preparar el trabajo de impresión: %1").arg(pdf.errorString()));
    if (!drawn) return false;
    pdf.close();
    return spooler::submit(queue,
                           {QStringLiteral("-n"), QString::number(qMax(1, copies)), QStringLiteral("-t"), job.name()},
                           pdf.fileName(), error);
}

QString lastPdfFile() { return lastFile(); }

void setStandInQueues(std::optional<QStringList> queues) { standInQueues() = std::move(queues); }

}  // namespace printers
