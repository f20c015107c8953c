#pragma once
// The split of the receipt's distributed lines when the receipt is applied
// (met_actudetall): every line that names a cost-centre distribution in cnombrcurs gives
// way to one line per share of that distribution, each on the share's account.
//
// The split is a pure function over a copy: the capture keeps its lines as captured, so
// an apply that fails afterwards leaves the receipt as the cashier saw it and the next
// attempt splits again. The amounts come from CostCentreDistribution's split, so the
// share lines add up exactly to the line (the last percentage share takes the rounding's
// remainder) and a distribution that does not add up is refused with its reason, which
// stops the apply instead of posting lines that no longer match the receipt.
//
//   const SplitLines split = met_actudetall(capture.cur_catransacc, distributions, capture.tipo_transaccion);
//   if (!split.ok) { mensaje = split.message; return false; }
//   ... apply split.lines
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

#include <QString>
#include <map>
#include <vector>

namespace cashdesk::capture::splits {

using window::TransactionLine;

// The distributions the capture holds, by the name a line keeps in cnombrcurs.
using Distributions = std::map<QString, std::vector<DistributionShare>>;

struct SplitLines {
    bool ok = true;
    QString message;   // why a line's distribution was refused
    std::vector<TransactionLine> lines;
};

// The lines to apply: those without a distribution as they are, in order, followed by the
// share lines of each distributed line, in the order of the lines and of their shares.
// While the capture panel shows credits or products (tipo_transaccion "Créditos" or
// "Productos") nothing is split.
SplitLines met_actudetall(const std::vector<TransactionLine>& lines, const Distributions& distributions,
                          const QString& tipo_transaccion = {});

// One share line of a distributed line: what the line keeps of itself, the share's amount
// and account, the movement origin "A" and every other column at its default.
TransactionLine shareLine(const TransactionLine& line, const DistributedPart& part);

}  // namespace cashdesk::capture::splits
