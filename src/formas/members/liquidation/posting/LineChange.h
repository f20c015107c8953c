#pragma once
// The change of a loan's credit line at liquidation, without a widget, inside the firm
// run's transaction: the destination checked (met_validcamlin), the new terms worked out
// (planLineChange) and the change written (met_cambiolinea): the line-change history
// (crcambline, concept "LI"), the revision history (crhrevpres, process "CC"), the loan,
// the change's own journal entry moving the balance between the lines' accounts, and the
// loan's pending and in-transit payroll items re-pointed to the new line. A failure answers
// its message and leaves the run to roll back.
#include "LineChangePlan.h"
#include "formas/members/liquidation/LiquidationStep.h"

#include <initializer_list>

namespace members::liquidation {

struct LineChangeOutcome {
    LoanStepAnswer answer;
    bool untickSelectAll = false;   // client 0360's refusal: chktodos is unticked after the rollback
    QString plainBox;               // met_validcamlin's text, shown first in a box without icon or title
    QString postingLine;            // the line the rest of the loan's posting uses
    QString entryNumber;            // the change's journal entry, ten digits
};

class LineChange : public LiquidationStep {
public:
    LineChange(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate, QString user)
        : LiquidationStep(c, ctx, LiquidationQuestions(), std::move(in), workingDate), m_user(std::move(user)) {}

    // 0 when the loan may move to `destination`, -1 otherwise. A loan that cannot be read
    // (no balance, annulled or missing) answers -1 with loanNotFoundMessage() in `shown`,
    // to show in a plain box without icon or title.
    int met_validcamlin(const QString& operation, const QString& destination, QString* shown = nullptr);
    // The change of the loan to its liquidation line (or the first rate-increment rule's
    // destination in `rule`).
    LineChangeOutcome met_cambiolinea(const LineChangeLoan& loan, const std::optional<IncrementRule>& rule);

    // The rows of the payroll work lists of `operation` in transit or pending.
    static int pendingItemsOf(const QString& operation,
                              std::initializer_list<const WorkList<CancelledInstalment>*> lists);
    static QString loanNotFoundMessage();
    static QString entryDescription(const QString& operation, const QString& member, const QString& origin,
                                    const QString& destination);

    // The routines the change calls on this connection.
    LineChangeServer server();

private:
    LineChangeSettings settings() const;
    std::optional<ChangeLine> readLine(const QString& code);
    bool readLoan(const QString& operation, Decimal* approved, QString* rateCode);
    LoanStepAnswer write(const LineChangeLoan& loan, const LineChangeFacts& facts, const LineChangePlan& plan,
                         QString* entryNumber);
    bool writeHistory(const LineChangeLoan& loan, const LineChangeFacts& facts, const LineChangePlan& plan);
    LoanStepAnswer writeEntry(const LineChangeLoan& loan, const LineChangePlan& plan, QString* number);

    QString m_user;
};

}  // namespace members::liquidation
