#pragma once
// The first half of the analytic ledger's print: the print right, the company's data for
// the page head, the checks, the report description, the start placed in the accounting
// calendar and the one gathering statement, then the local steps on its rows (the
// excluded accounts, the balance fields, client 9999's fiscal-year opening and the
// opening-balance procedure's). Every read of a print sees one state of the ledger (a
// read snapshot around them), and the number of statements does not depend on the
// accounts or the lines: the logo, the first closing, at most the closings procedure, the
// fiscal-period function and one count, the statement, at most one look-up of the fiscal
// snapshots and the opening-balance procedure.
//
// Each stop shows its message through Dialogs once the reads are over and answers its
// outcome.
//
// Client 0032 with its special format ticked: after the right, the question "¿Desea la
// información solo resumida?" chooses the summarised form (Yes) or the detailed one, and
// the same gathering runs as that format wants it (asSpecialFormat): the record kind in
// front of every row and no balance fields, the history lines before a start in the first
// pair of accumulations, the fiscal change's 31/12/2019 cut-off as the current period, the
// period alone as the description and the form's own title for a failed statement.
#include "AnalyticLedgerRequest.h"
#include "PeriodFacts.h"
#include "db/Cursor.h"

#include <QString>
#include <functional>

class Connection;

namespace analyticledger {

inline constexpr const char* kScreen = "cofranalit";
inline constexpr const char* kOption = "0010304";
// The server routines the run asks for when the server offers them.
inline constexpr const char* kOpeningProcedure = "Usp_Sel_Conta_GetSalIniCtaCon_Filter";
inline constexpr const char* kClosingsProcedure = "Usp_Sel_Conta_GetCierresCtaCo_Filter";
inline constexpr const char* kFiscalPeriodFunction = "Fun_Gen_Conta_GetcCamPerFis";
inline constexpr const char* kNotice = "Procesando Información ...";
inline constexpr const char* kSummaryQuestion = "¿Desea la información solo resumida?";

class AnalyticLedgerGatherer {
public:
    enum class Outcome {
        Gathered,
        RightRefused,
        LogoUnreadable,
        SheetNotWritable,
        DatesOutOfOrder,
        FirstClosingUnreadable,
        DateRangeRefused,
        StatementFailed,
        NoRows,
    };
    struct Result {
        Outcome outcome = Outcome::StatementFailed;
        Request request;         // the request as it ran (the special format's form chosen)
        Cursor lines;            // curmovimie: the gathered rows with nsaldoinic, nsaldofina, cvalsalini
        Cursor logo;             // curlogo
        QString logoPath;        // vlcc_logo: the logo file, empty when missing (and for 0225)
        QString description;     // vpbc_cdescrepor
        periodfacts::Facts facts;
        QString statement;       // the gathering statement's text
        qint64 statements = 0;   // the statements the print sent
    };

    explicit AnalyticLedgerGatherer(Connection& c) : m_c(c) {}
    // The passing note shown while the lines are gathered.
    void setNotice(std::function<void(const QString&)> notice) { m_notice = std::move(notice); }

    Result gather(const Request& r) const;

private:
    struct Stop;
    bool readInSnapshot(const Request& r, Result& out, Stop& stop, bool ownSnapshot) const;
    bool readLines(const Request& r, Result& out, Stop& stop, bool ownSnapshot) const;
    bool readLogo(const Request& r, Result& out, Stop& stop) const;
    bool readFacts(const Request& r, Result& out, Stop& stop) const;
    void openingBalances(const Request& r, Result& out) const;

    Connection& m_c;
    std::function<void(const QString&)> m_notice;
};

}  // namespace analyticledger
