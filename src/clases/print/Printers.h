#pragma once
// The workstation's printers as every print sees them: the system's print queues, and
// on every machine the PDF file destination "Archivo PDF", which writes each document it
// is sent as a PDF file in the print folder (services/PrintFolder.h) instead of sending it
// to a queue. A screen that lists or checks the printers, the printer choice and the
// report and character prints all go through here, so a workstation without a queue can
// still print statements, cheques and reports to files.
#include "ReportDestination.h"

#include <QStringList>

#include <optional>

class cDOSPrint;

namespace printers {

// The name of the PDF file destination among the printers.
QString pdfFile();
bool isPdfFile(const QString& name);

// The print queues of the system, then the PDF file destination while the print folder
// can be written. Empty when nothing can be printed.
QStringList available();
// The printer proposed first: the system's default queue, else the first available.
QString preferred();

// Print queues offered in place of the system's while set (the first one its default),
// for a workstation whose spooler is stood in for (spooler::setProgram); none
// gives the system's own back.
void setStandInQueues(std::optional<QStringList> queues);

// The folder the PDF file destination writes into (the print folder of the shared
// connection's database).
QString pdfFolder();

// The print folder when it can be written; empty with the reason when not.
QString writablePdfFolder(QString* error);
// Draws the report as the PDF file of the document named `documentName` in `folder`,
// under the first of its names (printfolder::nameAt) no file holds when it is whole: the
// name is taken without ever replacing a file, so two workstations (or two workers)
// printing one name at once each keep their own file. The name in *written. Reads no
// state of the window: a worker thread may call it.
bool writeNewPdf(const QString& folder, const ReportLayout& layout, const Cursor& rows, const ReportVariables& variables,
                 const QString& documentName, QString* written, QString* error);

// Sends a report to the named printer: the PDF file destination writes it (named by the
// document's name) in the print folder; any other name, or none for the default queue,
// goes to the installed report destination. False with *error when it did not go out.
bool printReport(const ReportDestination::Job& job, const QString& printerName, int copies, QString* error);
// The same for a character printer's job: its pages as text in a fixed-pitch PDF file
// named `documentName`, or the raw job to the queue.
bool printCharacters(cDOSPrint& job, const QString& printerName, const QString& documentName, QString* error);

// Sends a report to a print queue of the workstation (the default one when the name is
// empty) as a PDF job whose text the queue keeps even where it rewrites the job as
// PostScript (renderToPrintJob), `copies` copies, titled by the document's name. A
// workstation without any queue sends what goes to the default one to the PDF file
// destination. False with *error when it did not go out: no such queue, no queue at all,
// or the spooler refused it.
bool printToQueue(const ReportDestination::Job& job, const QString& queueName, int copies, QString* error);

// The file the PDF file destination wrote last (empty before the first).
QString lastPdfFile();

}  // namespace printers
