#pragma once
// One print of the analytic ledger up to its layout: the gathering, then the local shape
// of the record and the running balance of every line on it, with the values the layouts
// read by name. curmovactu and curFinal are that one record: they share its rows, each
// row carrying the record's fields and then nSaldoInicial, nSaldoFinal, iniciosal and
// finalsal.
#include "AnalyticLedgerGatherer.h"
#include "AnalyticLedgerRequest.h"
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace analyticledger {

class AnalyticLedgerRun {
public:
    struct Values {
        QString cdesmovimi;      // the movement kind's text
        QString cfechainic;      // the start as day/month/year (after the move to the 1st)
        QString cfechafina;      // the end as day/month/year
        QString logo;            // vlcc_logo
        QString description;     // vpbc_cdescrepor
        QString cmescieapl;      // the snapshot month of the run
    };
    struct Result {
        AnalyticLedgerGatherer::Outcome outcome = AnalyticLedgerGatherer::Outcome::StatementFailed;
        Request request;         // the request as it ran (the special format's form chosen)
        Cursor curmovactu;       // the record, in the local order, with the running balance
        Cursor curFinal;         // the same rows (shared, not copied)
        Cursor curlogo;
        Values values;
        qint64 statements = 0;
        bool ok() const { return outcome == AnalyticLedgerGatherer::Outcome::Gathered; }
    };

    explicit AnalyticLedgerRun(Connection& c) : m_gatherer(c) {}
    AnalyticLedgerGatherer& gatherer() { return m_gatherer; }

    Result run(const Request& r) const;

private:
    AnalyticLedgerGatherer m_gatherer;
};

}  // namespace analyticledger
