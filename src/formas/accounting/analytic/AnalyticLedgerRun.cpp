#include "AnalyticLedgerRun.h"

#include "AnalyticLedgerRecord.h"

namespace analyticledger {

AnalyticLedgerRun::Result AnalyticLedgerRun::run(const Request& r) const {
    AnalyticLedgerGatherer::Result gathered = m_gatherer.gather(r);
    Result out;
    out.outcome = gathered.outcome;
    out.statements = gathered.statements;
    out.request = std::move(gathered.request);
    if (!out.ok()) return out;
    const Request& asRun = out.request;
    // The record is made once, with the running balance on its own rows; curmovactu and
    // curFinal share those rows (a copy of a cursor shares its rows until one changes).
    out.curFinal = shapeRecordWithBalances(asRun, std::move(gathered.lines));
    out.curmovactu = out.curFinal;
    out.curlogo = std::move(gathered.logo);
    out.values = {asRun.movement, startText(asRun).left(10), endText(asRun), gathered.logoPath, gathered.description,
                  gathered.facts.cmescieapl};
    return out;
}

}  // namespace analyticledger
