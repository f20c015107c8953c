#include "AnalyticLedgerRun.h"

#include "AnalyticLedgerRecord.h"
#include "LedgerBalances.h"

namespace analyticledger {

AnalyticLedgerRun::Result AnalyticLedgerRun::run(const Request& r) const {
    AnalyticLedgerGatherer::Result gathered = m_gatherer.gather(r);
    Result out;
    out.outcome = gathered.outcome;
    out.statements = gathered.statements;
    out.request = std::move(gathered.request);
    if (!out.ok()) return out;
    const Request& asRun = out.request;
    // The record is made once, with the running balance on its own rows (no second set
    // of rows made for it); curmovactu is a copy of it (the layouts read fields by name).
    Cursor record = shapeRecord(asRun, std::move(gathered.lines));
    ledgerbalances::addRunningBalances(record, true);
    out.curFinal = std::move(record);
    out.curmovactu = out.curFinal;
    out.curlogo = std::move(gathered.logo);
    out.values = {asRun.movement, startText(asRun).left(10), endText(asRun), gathered.logoPath, gathered.description,
                  gathered.facts.cmescieapl};
    return out;
}

}  // namespace analyticledger
