/*
 * Turns the rows of an analytic ledger run into a spreadsheet file and delivers it. An export
 * reads the general parameters, refuses an empty result, then takes one of two routes: a flat
 * OpenDocument sheet written straight to its final path, or an xlsx workbook written to the
 * temporary folder and afterwards opened on the desktop or saved where the user says. The path in
 * m_written links the steps: the writing step sets it and the closing step takes it over. Failures
 * are told to the user where they are found, so callers just pass false upwards.
 */
#include "AnalyticLedgerSpreadsheet.h"

#include "AnalyticLedgerSheets.h"
#include "office/FlatOdsSheet.h"
#include "office/WorkbookOpener.h"
#include "office/XlsxWorkbook.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"
#include "services/PrintFolder.h"
#include "services/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <utility>

namespace analyticledger {

namespace {

using periodfacts::isClient;

const QString kSystemTitle = QStringLiteral("Mensaje del sistema");

// Gathers from the request, the run and the globals what the sheet functions read besides their
// rows. The connection is handed on as a bare pointer, so it must outlive the sheets built with
// this context.
SheetContext contextOf(Connection& c, const Request& r, const AnalyticLedgerRun::Result& run,
                       const std::function<void(const QString&)>& notice) {
    SheetContext s;
    s.client = r.client;
    s.company = globals().vpbc_nomempresa.trimmed();
    s.movement = r.movement;
    s.start = r.start;
    s.end = r.end;
    s.description = run.values.description;
    s.cvalsalini = r.cvalsalini;
    s.memberAsDetail = r.memberAsDetail;
    s.cmescieapl = run.values.cmescieapl;
    s.connection = &c;
    s.notice = notice;
    return s;
}

// The name the save dialog proposes: the option's caption, trimmed, without any "*".
QString proposedName() { return globals().vpbc_detaaplica.trimmed().remove(u'*').trimmed(); }

}  // namespace

// The workbook moved from the temporary folder into the print folder; where the print
// folder cannot be read or take it, the temporary file stays and is named.
QString AnalyticLedgerSpreadsheet::keptInPrintFolder(const QString& temporary) const {
    // Without a usable print folder the temporary path itself is the answer, so the caller can
    // name a file in either case.
    const std::optional<QString> folder = printfolder::read(m_c);
    if (!folder || !QFileInfo(*folder).isDir()) return temporary;
    const QString name = proposedName().isEmpty() ? QStringLiteral("Analitico") : proposedName();
    // The name taken without replacing a file, were another workstation's taken meanwhile.
    QString path, why;
    if (!WholeFile::copyNew(temporary, [&](int n) { return printfolder::nameAt(*folder, name, QStringLiteral("xlsx"), n); },
                            &path, &why))
        return temporary;
    // Removed only now that the copy is complete; every earlier return leaves the temporary file
    // as the one surviving workbook.
    QFile::remove(temporary);
    return path;
}

// Only the last suffix gives way to .fods and the folder stays: "out/ledger.may.xls" becomes
// "out/ledger.may.fods".
QString otherSuitePath(const QString& sheetFile) {
    const QFileInfo file(sheetFile.trimmed());
    return QDir(file.path()).filePath(file.completeBaseName() + QStringLiteral(".fods"));
}

AnalyticLedgerSpreadsheet::AnalyticLedgerSpreadsheet(Connection& c, Request r, const AnalyticLedgerRun::Result& run)
    : m_c(c), m_r(std::move(r)), m_run(run) {}

void AnalyticLedgerSpreadsheet::notice(const QString& text) const {
    if (m_notice) m_notice(text);
}

bool AnalyticLedgerSpreadsheet::exportSheet(int number, const Cursor& rows) {
    // Forgets the previous export's path, so that an export stopped early does not leave it
    // standing as its own.
    m_written.clear();
    GeneralParameters general;
    if (readGeneralParameters(general, &m_c) == ParameterRow::Failed) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar los parámetros generales.\n") + sqlErrorMessage(m_c),
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    // Formats 1 and 7 are tested on the rows passed in, the others on the run's movements; formats
    // 5 and 6 are thus refused when there are no movements, even if their own rows are not empty.
    const Cursor& tested = number == 1 || number == 7 ? rows : m_run.curmovactu;
    if (tested.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos con las condiciones seleccionadas\npara exportar."),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The order matters: && runs the closing step only after spreadsheet() has succeeded, and
    // m_written is read only then, when it holds the new temporary path.
    const bool done = general.cutiopeofi ? otherSuite(number) : spreadsheet(number, rows) && closingStep(m_written, general.ceslanubec);
    // Clears the passing status message whether the export succeeded or not.
    notice(QString());
    return done;
}

// Steps 3 and 4 of the frame: the sheet written into a temporary workbook.
bool AnalyticLedgerSpreadsheet::spreadsheet(int number, const Cursor& rows) {
    notice(QStringLiteral("Iniciando Excel..."));
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("velnor_analitico_XXXXXX.xlsx")));
    // The workbook must outlive this QTemporaryFile, which would otherwise delete it on return.
    // From here on, each path that gives up has to remove the file itself.
    file.setAutoRemove(false);
    if (!file.open()) {
        Dialogs::current().message(QStringLiteral("No se puede crear la hoja de excel, por favor verifique\n") + file.errorString(),
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    // The unique name exists only once the file has been opened; the handle is then closed so that
    // the workbook can write to that path.
    const QString path = file.fileName();
    file.close();
    QString why;
    bool written = false;
    {
        office::XlsxWorkbook book(path, true);
        if (book.isOpen() && book.addSheet() >= 0) {
            AnalyticLedgerSheets sheets(book, contextOf(m_c, m_r, m_run, m_notice));
            sheets.titleRows();
            // A sheet function that stops has already given its message, so none is added here.
            // The book is closed before the removal because Windows does not delete a file that is
            // still open.
            if (!writeSheet(number, rows, sheets)) {
                book.close();
                QFile::remove(path);
                return false;
            }
        }
        written = book.close(&why);
    }
    if (!written) {
        QFile::remove(path);
        Dialogs::current().message(QStringLiteral("No se pudo escribir el libro de Excel.\n") + why, kSystemTitle,
                                   Dialogs::Icon::Stop);
        return false;
    }
    m_written = path;
    return true;
}

// The number is the export option, not the suffix of the method: 9 is written by met_formato8, and
// 2 and 3 both go to met_cformato9 when cmostcolad is set. Formats 2, 3 and 9 ignore the rows
// passed in and use the run's movements; format 4 needs both. An unlisted number answers false.
bool AnalyticLedgerSpreadsheet::writeSheet(int number, const Cursor& rows, AnalyticLedgerSheets& sheets) const {
    const Cursor& lines = m_run.curmovactu;
    switch (number) {
    case 1: return sheets.met_cformato1(rows);
    case 2: return m_r.cmostcolad ? sheets.met_cformato9(lines) : sheets.met_cformato2(lines);
    case 3: return m_r.cmostcolad ? sheets.met_cformato9(lines) : sheets.met_cformato3(lines);
    case 4: return sheets.met_cformato4(rows, lines);
    case 5: return sheets.met_cformato5(rows);
    case 6: return sheets.met_cformato6(rows);
    case 7: return sheets.met_cformato7(rows);
    case 9: return sheets.met_formato8(lines);
    default: return false;
    }
}

// The closing step: the workbook saved where the user says (hosted), or handed to the
// desktop.
bool AnalyticLedgerSpreadsheet::closingStep(QString temporary, bool cloud) {
    // Client 0362 gets the desktop route even when the cloud parameter is on.
    const bool hosted = cloud && !isClient(m_r.client, "0362");
    if (!hosted) {
        if (office::openWorkbook(temporary)) return true;
        // No spreadsheet application to show it: the workbook is kept in the print folder,
        // never over an earlier file, rather than left in the temporary folder.
        const QString kept = keptInPrintFolder(temporary);
        Dialogs::current().message(QStringLiteral("El libro se escribió en ") + QDir::toNativeSeparators(kept)
                                       + QStringLiteral(", pero no hay una aplicación de hojas de cálculo que lo abra."),
                                   kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // The temporary file is deleted below whatever the user answers, so its path is dropped now
    // and m_written is set again only after a successful save. The parameter is a copy of the
    // path, which this clearing leaves intact.
    m_written.clear();
    QString path = Dialogs::current()
                       .saveFileLabelled(QStringLiteral("Guardar como"), proposedName() + QStringLiteral(".xlsx"),
                                         QStringLiteral("Libro de Excel (*.xlsx)"), {QStringLiteral("Nombre: "), {}})
                       .trimmed();
    // "mayo" becomes "mayo.xlsx" and "mayo.xls" becomes "mayo.xls.xlsx", while "MAYO.XLSX" stays
    // as typed. An empty path is left empty, since it marks a cancelled dialog.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    QString refusal;
    bool saved = false;
    // The refusal text comes from whichever step stopped the save, the check of the path or the
    // copy, and is shown further down.
    if (!path.isEmpty() && !fnc_existearchivo(path, QStringLiteral("S"), refusal)) {
        // A file of that name is replaced without a question, once the copy is whole.
        saved = WholeFile::copy(temporary, path, &refusal);
    }
    QFile::remove(temporary);
    if (path.isEmpty()) {
        Dialogs::current().message(QStringLiteral("El usuario cancelo el proceso para guardar el archivo en Excel."),
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    if (!saved) {
        Dialogs::current().message(refusal, kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    m_written = path;
    Dialogs::current().message(QStringLiteral("Archivo de Excel generado correctamente en la siguiente ruta: \n\n") + path,
                               kSystemTitle, Dialogs::Icon::Information);
    return true;
}

// The other office suite: format 2 only, as a flat OpenDocument spreadsheet at the
// screen's export path.
bool AnalyticLedgerSpreadsheet::otherSuite(int number) {
    // The check comes before any notice or file, so another format leaves nothing behind.
    if (number != 2) {
        Dialogs::current().message(QStringLiteral("Todavia en proceso de Desarrollo"), QStringLiteral("Informando...."),
                                   Dialogs::Icon::Information);
        return false;
    }
    notice(QStringLiteral("Iniciando OpenOffice..."));
    office::FlatOdsSheet sheet(QStringLiteral("Analítico Contable"));
    notice(QStringLiteral("Enviando datos a OpenOffice..."));
    met_cformatoo2(sheet, m_run.curmovactu, contextOf(m_c, m_r, m_run, m_notice));
    const QString path = otherSuitePath(m_r.sheetFile);
    QString why;
    const bool saved = sheet.save(path, &why);
    // An empty file counts as a failure even when save() reported success; the reason may then be
    // blank, and the message leaves it out.
    if (!saved || QFileInfo(path).size() == 0) {
        Dialogs::current().message(QStringLiteral("No se pudo escribir la hoja de cálculo en la ruta: ") + path
                                       + (why.isEmpty() ? QString() : u'\n' + why),
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    m_written = path;
    // The suite shows the document it wrote; a desktop without one still has the file.
    office::openWorkbook(path);
    return true;
}

}  // namespace analyticledger
