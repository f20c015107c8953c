#pragma once
// The analytic ledger's spreadsheet export (met_exportarexcel), the AnalyticLedgerExport
// the output hands its export number to:
//   1. the general parameters: cutiopeofi "N" writes the .xlsx sheets, any other value the
//      other office suite's file (format 2 only; any other number "Todavia en proceso de
//      Desarrollo");
//   2. the set tested for rows (curFinal for 1 and 7, else curmovactu): empty gives "No
//      existen datos con las condiciones seleccionadas" / "para exportar." and no file;
//   3. the sheet of the number (2 and 3 the description sheet while prp_cmostcolad is "S")
//      into a temporary workbook in constant-memory mode;
//   4. the closing step: a hosted installation (ceslanubec, not client 0362) saves it where
//      the save dialog says ("Nombre: ", the option's caption without "*", "xlsx"), an
//      existing file replaced unless fnc_existearchivo refuses it; otherwise the workbook
//      is handed to the desktop (office::openWorkbook).
// The other suite's file is a flat OpenDocument spreadsheet at the screen's export path
// (the print folder joined with "1") with ".fods", replaced without a question; the export
// answers true only when that file was written and is not empty.
//
// Status messages ("Iniciando Excel...", "Enviando datos a Excel...", "Exportando a Excel
// P% ...") go to the notice callback; an empty one clears it.
#include "AnalyticLedgerOutput.h"

#include <QString>
#include <functional>

class Connection;

namespace analyticledger {

class AnalyticLedgerSpreadsheet : public AnalyticLedgerExport {
public:
    // Keeps a copy of `r`; `run` must outlive the export.
    AnalyticLedgerSpreadsheet(Connection& c, Request r, const AnalyticLedgerRun::Result& run);
    void setNotice(std::function<void(const QString&)> notice) { m_notice = std::move(notice); }

    bool exportSheet(int number, const Cursor& rows) override;

    // The file the last export wrote: the saved workbook, the one handed to the desktop or
    // the other suite's file (empty when nothing was written).
    QString writtenPath() const { return m_written; }

private:
    bool spreadsheet(int number, const Cursor& rows);
    bool writeSheet(int number, const Cursor& rows, class AnalyticLedgerSheets& sheets) const;
    bool closingStep(QString temporary, bool hosted);
    QString keptInPrintFolder(const QString& temporary) const;
    bool otherSuite(int number);
    void notice(const QString& text) const;

    Connection& m_c;
    const Request m_r;   // a copy: the caller's request may be a temporary, or change after
    const AnalyticLedgerRun::Result& m_run;
    std::function<void(const QString&)> m_notice;
    QString m_written;
};

// The other suite's file of the screen's export path: the path with ".fods".
QString otherSuitePath(const QString& sheetFile);

}  // namespace analyticledger
