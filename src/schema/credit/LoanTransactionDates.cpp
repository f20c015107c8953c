/*
 * Prepares crregitran for finding the rows of one posting by member, loan and time stamp.
 */
#include "LoanTransactionDates.h"

namespace schema::credit {

std::vector<Step> loanTransactionDateSteps() {
    const QString table = QStringLiteral("crregitran");
    // The columns go first because the index covers two of them; cnumoperac is not added here, so
    // the table must already have it.
    return {
        addColumns(table, {text(QStringLiteral("cidasociad"), 20), timestamp(QStringLiteral("dfetransac")),
                           timestamp(QStringLiteral("dfepagreal")), timestamp(QStringLiteral("dfeproxabo"))}),
        ensureIndex(QStringLiteral("crregitran_posting"), table,
                    {QStringLiteral("cidasociad"), QStringLiteral("cnumoperac"), QStringLiteral("dfetransac")}),
    };
}

}  // namespace schema::credit
