#pragma once
// The settlement of the member's loans in the liquidation posting, without a widget: for
// each row of the loans list, in the loader's order, its payroll items are settled
// (PayrollItemsSettlement), the new balance worked out (newLoanBalance), the running
// available amount lowered, and then either the loan's "CRE" line written into the line
// list (projection) or, in the firm run inside its transaction, the loan's change of line,
// payment record and new balance written. The loan row is read under a row lock at the
// start of its firm settlement and must still hold the balance the liquidation was worked
// out from, so a desk payment committed meanwhile fails the liquidation with its message.
// The first failure sets vpbn_sqlerror and ends the settlement.
#include "LineChangePlan.h"
#include "LoanStepAnswer.h"
#include "PayrollItemsSettlement.h"
#include "PostingGuard.h"
#include "PostingInputs.h"

#include "formas/members/liquidation/LiquidationStep.h"

#include <functional>
#include <map>
#include <optional>

namespace members::liquidation {

// What a firm run says of a loan whose balance is no longer the one the liquidation was
// worked out from: its balance now and the balance it was listed with.
QString loanBalanceChangedMessage(const QString& operation, const Decimal& stored, const Decimal& expected);

// Where the multi-custody posting settles its loans differently.
struct LoanSettlementDifferences {
    bool readsLiquidatedWithBalance = true;     // crrecaxliq's date becomes the real payment date
    bool paymentsSkipLineChangeOf0114 = true;   // 0114 keeps npagosefec after a line change
};

// What the posting's first share leaves for the loans.
struct LoanSettlementRun {
    QString entryNumber;        // the liquidation's entry, ten digits
    int pendingFlag = 0;
    QString inTransitChoice;
    QString cutfeliqin;         // "S": an unpaid loan's real payment date becomes the working date
    LoanSettlementDifferences differences;
};

// The new balance B' of a loan (and whether the late interest was added back): the
// table of the settlement by client, paid off when the balance is not above the amount
// cancelled.
struct NewLoanBalance {
    Decimal balance;
    bool lateInterest = false;
};
NewLoanBalance newLoanBalance(const Installation& in, const Decimal& balance, const Decimal& cancelled, const Decimal& arrears,
                              const Decimal& interest, const Decimal& principal, const Decimal& rest);

// A loan's liquidation line: the first rate-increment rule of its line valid on the day
// sends it to the rule's destination; without one it keeps the list's clineliqui.
struct LiquidationLineRule {
    QString line;
    std::optional<IncrementRule> rule;
};

class LoanSettlement : LiquidationStep {
public:
    LoanSettlement(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate,
                   PostingGuard& guard, PostingInputs inputs, LoanSettlementRun run);

    // The loan's interest at liquidation, handed to the payroll-items settlement (its
    // default when empty).
    std::function<Decimal(const QString& operation, const std::optional<Decimal>& amount)> loanInterest;

    // Every loan of the list; lowers `running` (the available amount) loan by loan.
    bool settleAll(Decimal& running);
    // The rule of the line valid on the working date; nothing and the message on a failed read.
    std::optional<LiquidationLineRule> liquidationLine(const LiquidationLoan& loan);
    // The refusal of a change of line with a term of 0 or less.
    static QString termRefusal(const QString& operation, qint64 paymentsMade, qint64 term);

    const QString& problem() const { return m_problem; }
    const QString& shownMessage() const { return m_shown; }

private:
    bool settleOne(int row, Decimal& running);
    bool accruedInterest(const LiquidationLoan& l);
    bool lockLoan(const LiquidationLoan& l, Decimal* stored);
    // The loan's balance as its lock read it, against the one the liquidation started from.
    bool lockedBalanceIs(const LiquidationLoan& l, const Decimal& read, Decimal* stored);
    bool changeLine(const LiquidationLoan& l, const Decimal& newBalance, const std::optional<IncrementRule>& rule,
                    QString* line, QDate* realPayment);
    std::optional<bool> revolving(const QString& line);
    QString notasainteres(const LiquidationLoan& l, bool lateFlag);
    bool firmRecords(const LiquidationLoan& l, const QString& line, const Decimal& newBalance, const Decimal& rowBalance,
                     const Decimal& rest,
                     const Decimal& interest, qint64 instalment, qint64 cancelled, const QString& paidOff, QDate realPayment);
    bool writeBalance(const LiquidationLoan& l, const Decimal& newBalance, QDate realPayment);
    bool fail(const QString& text, bool show = false, const QString& title = QStringLiteral("Mensaje del sistema"));
    bool mayWrite(const char* writer);

    PostingGuard& m_guard;
    // The working date's midnight, as the loans' rows take it (built once: a local date-time
    // works its zone's offset out each time it is built).
    QDateTime m_dayStart;
    PostingInputs m_inputs;
    LoanSettlementRun m_run;
    QString m_problem, m_shown;
    // What every loan of the member asks of the same rows, read once for the settlement:
    // the arrears' grace and year days, each origin line's rate-increment rule on the
    // working date, each line's revolving flag.
    std::optional<int> m_graceDays, m_yearDays;
    std::map<QString, std::optional<IncrementRule>> m_lineRules;
    std::map<QString, bool> m_revolving;
    // A firm run's record numbers ("04"), drawn at once for the loans that cancel an
    // amount, in their order; the next one to take. Empty: each record draws its own.
    std::vector<qint64> m_recordNumbers;
    size_t m_nextRecord = 0;
    // The balance the loan's lock read (the loan being settled).
    Decimal m_lockedBalance;
    // A firm run's loans locked by one read at the settlement's start, with the balances
    // it read; unset: each loan's lock reads its own.
    std::optional<std::map<QString, Decimal>> m_locked;
    // `with`, where given, is a statement sent in the lock read's round trip on PostgreSQL
    // when the loans take one read (its `ok` then tells it ran); left unsent otherwise.
    bool lockAll(Connection::Statement* with = nullptr);
    // On SQLite, unchanged since the marks the member's load took before it read his loans
    // (and no loan written by this run since): each listed loan's balance as that read
    // found it, which is what the lock read would find now. Unset elsewhere, or when a
    // listed loan is not among those the load read.
    std::optional<std::map<QString, Decimal>> balancesAsLoaded() const;
    // The member's payroll items and charges, read once for every loan of the pass.
    MemberPayrollRows m_payrollRows;
    // A firm run's item closes and charge updates of the loans settled so far, sent at
    // once at the pass's end, or before a step that reads or writes those rows (the change
    // of line, the interest-note read, a server procedure of the loan's records).
    SettlementWrites m_heldWrites;
    bool m_heldFailed = false;   // held writes that failed: the pass stops at the loan's end
    bool holdsSettlementWrites() const;
    bool sendHeldWrites();
    // A firm run's payment records and new balances of the loans settled so far, written
    // at the pass's end with one statement each (the records in recordColumns()' order;
    // each balance with the values of its one-row update and the balance its lock read).
    struct HeldBalance {
        Params values;
        Decimal locked;
    };
    std::vector<Params> m_heldRecords;
    std::vector<HeldBalance> m_heldBalances;
    bool holdsLoanWrites() const;
    // Asked of every loan of the pass, the same for all of them: whether crprestamo keeps
    // the revolving interest apart (a look into the installation's columns) and the payment
    // records' observation; worked out at the first loan.
    mutable std::optional<bool> m_revolvingKeptApart;
    bool revolvingKeptApart() const;
    std::optional<QString> m_recordObservation;
    // The payment records' time: the clock read once for the pass (one transaction), each
    // record of the member's loans carrying the same instant.
    std::optional<QDateTime> m_recordTime;
    bool sendHeldLoanWrites();
};

}  // namespace members::liquidation
