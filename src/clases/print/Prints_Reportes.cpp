/*
 * Takes a report from layout and rows to the preview, a printer or a PDF file. A create() overload
 * gets the layout, has ReportEngine::check compare it with the rows, and builds the object after
 * that check passes; a print at once already happens there. Otherwise the caller uses show() or
 * preview(), which first file the digital copy and then hand job() to the destination, or go
 * through toPdf(). Job refers to the object's own layout, rows and variables, so the object has to
 * live until the call it is passed to returns.
 */
#include "Prints_Reportes.h"

#include "DigitalArchive.h"
#include "Printers.h"

#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"

#include "services/Dialogs.h"
#include "services/PrintFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kTitle = QStringLiteral("Mensaje del sistema");

void showFault(const QString& why) { Dialogs::current().message(why, kTitle, Dialogs::Icon::Stop); }
}  // namespace

Prints_Reportes::Prints_Reportes(ReportLayout layout, QString screenName, Cursor cursor,
                                 ReportVariables variables, Options options)
    : m_layout(std::move(layout)), m_screenName(std::move(screenName)), m_cursor(std::move(cursor)),
      m_variables(std::move(variables)), m_options(std::move(options)) {}

std::unique_ptr<Prints_Reportes> Prints_Reportes::create(const QString& layoutName, const QString& screenName,
                                                         const QString& flag, const Cursor& cursor,
                                                         const ReportVariables& variables) {
    return create(layoutName, screenName, flag, cursor, variables, Options{});
}

std::unique_ptr<Prints_Reportes> Prints_Reportes::create(const QString& layoutName, const QString& screenName,
                                                         const QString& flag, const Cursor& cursor,
                                                         const ReportVariables& variables,
                                                         const Options& options) {
    Q_UNUSED(flag);
    QString why;
    // On failure `why` carries the store's reason; the same string is then reused for the check,
    // where empty means the layout fits the rows.
    auto layout = LayoutStore::load(layoutName, &why);
    if (!layout) {
        showFault(why);
        return nullptr;
    }
    why = ReportEngine::check(*layout, cursor);
    if (!why.isEmpty()) {
        showFault(why);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it. The layout is moved out
    // here, which is why the check has to come before this.
    std::unique_ptr<Prints_Reportes> report(
        new Prints_Reportes(std::move(*layout), screenName, cursor, variables, options));
    // Runs with the variables passed to create(): values set later through variables() come too
    // late for this print. A failed print still returns the object, so a null result means a
    // layout that did not load or did not fit, and printFailure() tells about the print.
    if (options.printAtOnce) {
        report->fileDigitalCopy();
        QString error;
        if (!printers::printReport(report->job(), options.printerName, 1, &error)) {
            // Keeps the failure text non-empty even when no reason came back, because an empty
            // printFailure() means the print went out.
            report->m_printFailure = error.isEmpty() ? QStringLiteral("No se pudo imprimir el reporte.") : error;
            if (options.tellPrintFailure) showFault(error);
        }
    }
    return report;
}

std::unique_ptr<Prints_Reportes> Prints_Reportes::create(ReportLayout layout, const QString& screenName,
                                                         const Cursor& cursor, const ReportVariables& variables) {
    // Default Options go with this overload: no print at once, no digital copy, and the layout's
    // own name as the document name.
    const QString why = ReportEngine::check(layout, cursor);
    if (!why.isEmpty()) {
        showFault(why);
        return nullptr;
    }
    return std::unique_ptr<Prints_Reportes>(new Prints_Reportes(std::move(layout), screenName, cursor, variables, Options{}));
}

// Always false, so that `sent || failed(error)` yields true untouched on success and shows the
// message on failure.
bool Prints_Reportes::failed(const QString& why) {
    showFault(why);
    return false;
}

void Prints_Reportes::fileDigitalCopy() {
    if (m_copyFiled || !m_options.archive) return;
    // Set before the attempt, so a copy that fails, or finds the archive disabled, is not tried
    // again by a later show() or preview(). A failed copy gives a warning and the report still
    // goes out.
    m_copyFiled = true;
    if (!DigitalArchive::enabled()) return;
    QString error;
    m_archivedCopy = DigitalArchive::file(m_layout, m_cursor, m_variables, m_screenName, m_options.memberId,
                                          m_options.optionCode, &error);
    if (m_archivedCopy.isEmpty())
        Dialogs::current().message(QStringLiteral("No se pudo guardar la copia digital del reporte: %1").arg(error),
                                   kTitle, Dialogs::Icon::Exclamation);
}

bool Prints_Reportes::show(QWidget* parent) {
    // Comes before the question, so cancelling the dialog does not undo the copy.
    fileDigitalCopy();
    ReportDestination& destination = ReportDestination::current();
    auto choice = destination.choose(m_layout.name, parent);
    // A cancelled choice is false without a message, unlike a failed one.
    if (!choice) return false;
    QString error;
    switch (choice->kind) {
    case ReportDestination::Kind::Preview:
        return destination.preview(job(), parent, &error) || failed(error);
    case ReportDestination::Kind::Printer:
        return printers::printReport(job(), choice->printerName, choice->copies, &error) || failed(error);
    case ReportDestination::Kind::Pdf:
        return toPdf();
    }
    return false;
}

bool Prints_Reportes::preview(QWidget* parent) {
    fileDigitalCopy();
    QString error;
    return ReportDestination::current().preview(job(), parent, &error) || failed(error);
}

namespace {

// The folder a PDF copy is proposed in: the user's own documents folder (else the home
// folder), never the working folder, which is often the database's.
QString reportFolder() { return printfolder::userDocuments(); }

// A name typed with "*" or "?" is a pattern, not a file: the dialog hands it back as it
// stands and the report would be written as "*.pdf". Folders typed in the name are the
// dialog's business; only the file's own name is looked at.
bool hasWildcard(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains(u'*') || name.contains(u'?');
}

}  // namespace

bool Prints_Reportes::toPdf() {
    const QString fileName = job().name() + QStringLiteral(".pdf");
    QString proposed = QDir(reportFolder()).filePath(fileName);
    QString path;
    // Repeats until the name has no wildcard; an empty path, the dialog cancelled, is the other
    // way out.
    for (;;) {
        path = Dialogs::current().saveFile(QStringLiteral("Guardar reporte como"), proposed,
                                           QStringLiteral("Archivos PDF (*.pdf)"));
        if (path.isEmpty()) return false;
        if (!hasWildcard(path)) break;
        Dialogs::current().message(QStringLiteral("El nombre del archivo no puede llevar los caracteres * ni ?."
                                                  " Digite otro nombre."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        proposed = QDir(QFileInfo(path).absolutePath()).filePath(fileName);
    }
    // "saldos" becomes "saldos.pdf" and "saldos.txt" becomes "saldos.txt.pdf"; "SALDOS.PDF" stays
    // as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    QString error;
    return renderToPdf(m_layout, m_cursor, m_variables, path, &error) || failed(error);
}
