#pragma once
// The settlement of a loan's payroll items at liquidation (met_cancelaplanillas), without
// a widget, over the screen's context: the loan's credit items ("CR", in transit or
// pending, their arrears brought up to the working date) are paid out of the amount the
// liquidation cancels on the loan, whole when they fit (every item "A", its charges paid)
// or one by one while money is left (charges, then arrears, interest, policy and
// amortisation). The totals by component go into vpbm_montos and the answer is what is
// left of the amount for the loan's principal. A projection computes the same and writes
// nothing; a firm run writes the items and their charges inside the run's transaction.
// Every update names the status and balance it read, so a row changed meanwhile (a desk
// payment) fails the liquidation instead of being overwritten.
//
// Client 0220 uses a twin (met_cancelaplanillas_pomeli) whose differences are data here.
#include "PostingGuard.h"

#include "formas/members/liquidation/LiquidationStep.h"

#include <functional>
#include <optional>
#include <vector>

namespace members::liquidation {

// Where the 0220 twin differs from the base settlement.
struct ItemsSettlementVariant {
    bool marksInTransit = true;          // prp_tiene_planilla_tran and its date
    bool interestWithArrears = true;     // the items' interest counts their arrears
    bool keepsUncoveredTransit = false;  // a loan above its amount keeps its "T" items in transit
    bool registersLoan = false;          // croperades row per loan (firm run)
    bool flagsMissingCharges = true;     // prp_incocargos "S" for charges without rows
    bool fullAnswerTakesArrears = false; // the full settlement's answer less index 2 too
    bool paidTakesWholeCharges = false;  // the partial amount paid counts the item's whole charges
    bool endingAddsArrears = true;       // index 2 added to index 3 at the ending

    static ItemsSettlementVariant base() { return {}; }
    static ItemsSettlementVariant of0220() {
        ItemsSettlementVariant v;
        v.marksInTransit = false;
        v.interestWithArrears = false;
        v.keepsUncoveredTransit = true;
        v.registersLoan = true;
        v.flagsMissingCharges = false;
        v.fullAnswerTakesArrears = true;
        v.paidTakesWholeCharges = true;
        v.endingAddsArrears = false;
        return v;
    }
};

// One payroll item's new values (met_actualizaplenvitran), with what was read of it.
struct ItemWrite {
    QString employer, payrollType, generator, operation;
    QDateTime cutOff;
    Decimal arrears, interest, policy, amortisation, paid, balance, charges;
    QString status;
    QString readStatus;
    Decimal readBalance;
};

// One item charge's new balance and last payment (met_actualizaplcargospc).
struct ChargeWrite {
    QString employer, payrollType, operation, generator;
    QDate cutOff;
    QString code;
    Decimal balance, lastPayment;
    Decimal readBalance;
    Decimal amount;   // the charge's nmtocargos (client 0020's register)
};

class PayrollItemsSettlement : LiquidationStep {
public:
    PayrollItemsSettlement(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                           QDate workingDate, PostingGuard& guard);

    // The loan's interest at liquidation (met_calcinterliqui with the member and the
    // loan, and the amount to cancel when one is given). By default the interest the
    // credits' load worked out for the loan (its ninteres in curcrprestamo01).
    std::function<Decimal(const QString& operation, const std::optional<Decimal>& amount)> loanInterest;
    // The grace days and the member's year days of the items' arrears (fnc_calcmora),
    // when the caller read them once for all the member's loans; read per loan when unset.
    std::optional<int> graceDays, yearDays;

    Decimal met_cancelaplanillas(const QString& operation, int pendingFlag, const QString& inTransitChoice,
                                 const Decimal& amount) {
        return settle(ItemsSettlementVariant::base(), operation, pendingFlag, inTransitChoice, amount);
    }
    Decimal met_cancelaplanillas_pomeli(const QString& operation, int pendingFlag, const QString& inTransitChoice,
                                        const Decimal& amount) {
        return settle(ItemsSettlementVariant::of0220(), operation, pendingFlag, inTransitChoice, amount);
    }
    // The one the client code selects.
    Decimal settleLoan(const QString& operation, int pendingFlag, const QString& inTransitChoice, const Decimal& amount);

    // The loan's items this call settled: the items as read after a full settlement, the
    // rows appended to curplenvitran01 after a partial one, none otherwise.
    const std::vector<CancelledInstalment>& settledItems() const { return m_settled; }
    // The failing step's text (empty after a settlement that went through).
    const QString& problem() const { return m_problem; }

    int met_actualizaplenvitran(const ItemWrite& w);
    int met_actualizaplcargospc(const ChargeWrite& w);

private:
    struct Charge {
        ChargeWrite row;
        QString origin, account;
        Decimal amount;
    };
    // A charge of the loan as read once for all its items, with the employer and payroll
    // type as stored (an item's read compares them untrimmed).
    struct LoanCharge {
        QString storedEmployer, storedPayrollType;
        Charge charge;
    };
    // What a full settlement of the loan writes, gathered item by item and sent at the
    // loan's end as one statement for the items and one for their charges, each row
    // naming what was read of it; `order` keeps the items' and charges' order of the
    // loop (false: an item, true: a charge), so a row changed meanwhile is told as the
    // first write of the loop that would have found it changed.
    struct LoanWrites {
        std::vector<CancelledInstalment> items;
        std::vector<ChargeWrite> charges;
        std::vector<std::pair<bool, size_t>> order;
    };
    bool writeLoan(const QString& operation, const LoanWrites& w);
    // Client 0020 registers each charge written through its procedure: its charges are
    // written one by one.
    bool chargesRegisteredOneByOne() const;
    // The loan's charges read once now hold the balance `w` writes, as a new read would see them.
    void keepWritten(const ChargeWrite& w);
    bool readLoanCharges(const QString& operation);
    Decimal settle(const ItemsSettlementVariant& v, const QString& operation, int pendingFlag,
                   const QString& inTransitChoice, const Decimal& amount);
    bool full(const ItemsSettlementVariant& v, const QString& operation, const Decimal& interestTotal, Decimal& left);
    bool partial(const ItemsSettlementVariant& v, const QString& operation, const QStringList& selection, Decimal& left);
    bool readItems(const QString& operation, std::vector<CancelledInstalment>& out);
    // The item's charge rows with a balance, by cut-off and charge code; false on a failed read.
    bool readCharges(const CancelledInstalment& item, const QString& operation, std::vector<Charge>& out);
    void keepCharge(const Charge& c, const Decimal& balance, const Decimal& lastPayment);
    bool writeCharge(const ChargeWrite& w);
    bool reopenLast(const CancelledInstalment& item, const QString& operation, const Decimal& policy,
                    const Decimal& amortisation, const Decimal& paid);
    bool registerLoan(const QString& operation);
    bool registerUnplannedCharges(const QString& operation);
    bool fail(const QString& text);
    bool mayWrite(const char* writer);
    Decimal interestOf(const QString& operation, const std::optional<Decimal>& amount) const;

    PostingGuard& m_guard;
    std::vector<CancelledInstalment> m_settled;
    // The loan's charges with a balance, read at the first item that has charges and kept
    // for the rest of the settlement call (the writes keep their balances current).
    std::vector<LoanCharge> m_loanCharges;
    bool m_loanChargesRead = false;
    QString m_problem;
};

}  // namespace members::liquidation
