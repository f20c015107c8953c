#pragma once
// What the cheque benchmarks (issue, runs, request-cheques) share: the columns their
// documents' lines are written with, the document numbers of a run, and a contender's
// timing with the tables it left for the comparison.
#include "BenchRuns.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace bankbench {

// The bank documents' lines (badetadocu) as the generators write them.
inline const QStringList& lineColumns() {
    static const QStringList columns{"cctabancar", "ctipodocum", "nnumdocume", "ccuentacon", "ctipomovim",
                                     "nmontomovi", "cdocurefer", "cdetalleli", "ntipocambi", "ccodcentro"};
    return columns;
}

// `count` document numbers from `first`.
inline std::vector<qint64> numbersFrom(qint64 first, int count) {
    std::vector<qint64> out;
    for (qint64 n = first; n < first + count; ++n) out.push_back(n);
    return out;
}

// One contender's measurement: its time, what it sent, and the tables it left.
struct Timing {
    double seconds = 0;
    benchruns::Cost cost;
    QString tables;
};

}  // namespace bankbench
