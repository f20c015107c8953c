#include "AnalyticLedgerRun.h"

#include "AnalyticLedgerRecord.h"
#include "LedgerBalances.h"

namespace analyticledger {

AnalyticLedgerRun::Result AnalyticLedgerRun::run(const Request& r) const {
    AnalyticLedgerGatherer::Result gathered = m_gatherer.gather(r);
    Result out;
    out.outcome = gathered.outcome;
    out.statements = gathered.statements;
    if (!out.ok()) return out;
    out.curmovactu = shapeRecord(r, std::move(gathered.lines));
    out.curFinal = ledgerbalances::runningBalances(out.curmovactu, true);
    out.curlogo = std::move(gathered.logo);
    out.values = {r.movement, startText(r).left(10), endText(r), gathered.logoPath, gathered.description,
                  gathered.facts.cmescieapl};
    return out;
}

}  // namespace analyticledger
