#pragma once
// The end of the analytic ledger's print: the layout chosen from the format, the options
// and the installation, the result set it reads, the spreadsheet export and the hand-over
// to the report output.
//
//   1. The export table (exporting) or the print table: the first row that applies gives
//      the layout, what is prepared for it (nothing, a running balance, a grouped set)
//      and the export number.
//   2. The overrides, in order: client 0165 with format "1" -> coreanali7; the
//      account-description format (prp_cmostcolad) on a horizontal page -> coreanal1c,
//      after a question for the vertical page; "Emitir detallado especial." ->
//      coreanalf3, else "Emitir resumido especial." -> coreanalf4.
//   3. The values the layouts read: vlcc_montot (the lines' total signed by signo),
//      vlcc_fechainici and vlcc_fechafinal, beside the run's own.
#include "AnalyticLedgerRun.h"
#include "reports/ReportVariables.h"

#include <QString>
#include <functional>
#include <optional>

namespace analyticledger {

// What a layout reads besides curmovactu.
enum class Prepared {
    Nothing,         // curmovactu
    OpeningBalance,  // curFinal of met_saldoinicial
    Balances,        // curFinal of met_saldoinicf2
    ByEntryType,     // curtipasi
    ByDate,          // curfechas
    ByAccount,       // curcuentas
};

struct LayoutChoice {
    QString layout;
    Prepared prepared = Prepared::Nothing;
    int exportNumber = 0;   // when exporting
    friend bool operator==(const LayoutChoice&, const LayoutChoice&) = default;
};

// Step 1: the first row of the export table or of the print table that applies (client
// 0032's special format: of its own table, never exporting).
LayoutChoice tableChoice(const Request& r, bool exporting);
// The grouped sets of the spreadsheet: debitos and creditos of each group, then its fields.
Cursor groupedSet(const Cursor& curmovactu, Prepared grouping);
// vlcc_montot: the DB and CR lines' amounts, added when signo is "+", subtracted when "-".
Decimal signedTotal(const Cursor& curmovactu);

// The spreadsheet export of formats 1 to 7 and 9, filled in by the spreadsheet writer:
// true when the workbook was written (a failure shows its own message).
class AnalyticLedgerExport {
public:
    virtual ~AnalyticLedgerExport() = default;
    virtual bool exportSheet(int number, const Cursor& rows) = 0;
};

class AnalyticLedgerOutput {
public:
    // Hands a layout and its rows to the report output (Prints_Reportes by default).
    using Present = std::function<void(const QString& layout, const Cursor& rows, const ReportVariables& values)>;

    static inline const QString kTitle = QStringLiteral("Reporte Analítico Contable");
    static QString exportedQuestion();
    static QString descriptionQuestion();

    struct Result {
        QString layout;         // empty when nothing was printed
        int exportNumber = 0;   // 0 when not exported
        Cursor rows;            // what the layout read
        ReportVariables values;
    };

    AnalyticLedgerOutput(AnalyticLedgerExport* exporter = nullptr, Present present = {});
    // The layout, its rows and values for the run; asks its questions through Dialogs.
    Result output(const Request& r, const AnalyticLedgerRun::Result& run) const;

private:
    AnalyticLedgerExport* m_exporter;
    Present m_present;
};

}  // namespace analyticledger
