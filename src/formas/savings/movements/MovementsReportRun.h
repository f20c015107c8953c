#pragma once
// The run of the product movements report (the print button of defrmovimi): the right,
// the precedence of its kinds (balances, payroll, then the detailed or summarised
// listing), the path and date checks, the listing, its workbook and the question that
// follows, and what the screen shows at the end. It writes no table.
#include "MovementWorkbooks.h"

#include "reports/ReportVariables.h"

namespace savingsmovements {

inline const QString kMovementsScreen = QStringLiteral("defrmovimi");
inline const QString kMovementsOption = QStringLiteral("0403003");

struct MovementsOptions {
    MovementRun run;
    bool balances = false;        // chkSaldos "Emitir reporte con saldos."
    bool newColumns = false;      // chk_columnas (client 0008)
    bool payroll = false;         // chkreplanilla (client 0035)
    bool historic = false;        // chklHistorico
    QDate cutOff;                 // dPerCierre
    bool summarised = false;      // opgreporte "Resumido"
    bool showRate = false;        // chktipocambio "Mostrar Tipo de Cambio"
    bool exportExcel = false;     // chkExportarExcel
    QString path;                 // txtArchivo: folder and name of the spreadsheet
    QString company;              // vpbc_nomempresa
    QString caption;              // vpbc_detaaplica, the screen's caption
    QDate today;                  // vpbdfechahoy
};

struct MovementsOutcome {
    enum class Output { Nothing, Print, OpenWorkbook } output = Output::Nothing;
    QString layout;               // deremovimi, deremovim3, deremovres, deremovim1, deremovaps, deremovap1
    Cursor rows;                  // histo_0161 or curHistResum
    ReportVariables variables;    // the run values the layouts read
    QString workbook;             // a written spreadsheet (the payroll's is opened)
    enum class DateBox { None, Start, End } dateFocus = DateBox::None;
};

class MovementsReportRun {
public:
    MovementsReportRun(Connection& c, Installation in, Dialogs& dialogs);
    MovementsOutcome run(const MovementsOptions& o);

    // The three date checks of the listings (the balances apply them too); false after
    // the refusal, with the box that takes the focus.
    bool datesAccepted(const MovementRun& r, MovementsOutcome* out);

private:
    bool pathAccepted(const MovementsOptions& o);
    bool askPrint();
    void variables(const MovementsOptions& o, const MovementConditions& cond, MovementsOutcome* out);
    MovementsOutcome balances(const MovementsOptions& o);
    MovementsOutcome payroll(const MovementsOptions& o);
    MovementsOutcome detailed(const MovementsOptions& o);
    MovementsOutcome summarised(const MovementsOptions& o);
    SheetHeading heading(const MovementsOptions& o) const;
    void saved(const QString& text, const QString& file);

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsmovements
