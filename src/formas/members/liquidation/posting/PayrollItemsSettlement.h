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
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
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

// An item charge as the settlement reads it, with what it carries for the kept list.
struct ItemCharge {
    ChargeWrite row;
    QString origin, account;
    Decimal amount;
    QDateTime cutOffStart;   // the cut-off's midnight, as the kept list shows it
};

// The member's payroll rows a pass over his loans settles from, read once for all of them
// (one statement for the items, one for the charges) at the first loan that needs them,
// instead of once per loan: each loan takes its own pending and in-transit items, and
// the charges with a balance that name it (as the loan or as their generator). A charge
// written keeps the balance written, so a later loan naming the same row sees what a new
// read would. A loan settled a second time in the same pass reads its items afresh.
class MemberPayrollRows {
public:
    // A charge of the member as read, with the employer and payroll type as stored (an
    // item's read compares them untrimmed).
    struct Charge {
        QString storedEmployer, storedPayrollType;
        ItemCharge charge;
    };

    // The places of the columns an item's arrears are worked out from, in a read of items.
    struct ArrearsColumns {
        int cutOff = -1, employer = -1, type = -1, arrears = -1, amortisation = -1, rate = -1, origin = -1;
        static ArrearsColumns of(const Cursor& read);
    };

    bool itemsRead() const { return m_itemsRead; }
    // The member's items, kept by loan, each row with its record (copied once for all the
    // member's rows, not loan by loan).
    void keepItems(const Cursor& rows);
    // The loan's items as read (`read`, kept here, and the loan's rows' places in it) and
    // their records, once; false when they were handed out already.
    bool takeItems(const QString& operation, const Cursor*& read, std::vector<int>& rows, std::vector<CancelledInstalment>& records);
    // The arrears' columns of `read`: those found once when the items were kept, when it is
    // the kept read; looked up otherwise.
    ArrearsColumns arrearsColumns(const Cursor& read) const;

    bool chargesRead() const { return m_chargesRead; }
    void keepCharges(std::vector<Charge> charges);
    // The items, or the charges, as `other` kept them (none handed out yet here). The
    // charges are shared until either side writes one (charges() on a non-const object
    // makes its own copy first), so a copy that is only read costs none.
    void keepItemsOf(const MemberPayrollRows& other);
    void keepChargesOf(const MemberPayrollRows& other);
    const std::vector<Charge>& charges() const;
    std::vector<Charge>& charges();
    // The charges (their places in charges(), in the read's order) naming `loan` as the loan
    // or as their generator, with the employer and payroll type stored as given and the
    // cut-off given, whatever their balance now.
    const std::vector<size_t>& chargesOfItem(const QString& loan, const QString& employer, const QString& payrollType,
                                             const QDate& cutOff) const;
    // The charges with the key `w` names (its employer, payroll type, cut-off, code, loan and
    // generator), whatever their balance now.
    const std::vector<size_t>& chargesNamed(const ChargeWrite& w) const;

private:
    // An item's charges by loan, stored employer, stored payroll type and cut-off; a
    // charge's rows by the key its write names them with.
    struct ItemKey {
        QString loan, employer, payrollType;
        QDate cutOff;
        bool operator==(const ItemKey&) const = default;
    };
    struct ChargeKey {
        QString employer, payrollType;
        QDate cutOff;
        QString code, operation, generator;
        bool operator==(const ChargeKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const ItemKey& k) const;
        size_t operator()(const ChargeKey& k) const;
    };

    bool m_itemsRead = false, m_chargesRead = false;
    // The items as read (the cursor shares the read's rows) with each loan's rows' places
    // and records. Nothing changes them once kept, so a copy of these rows (a projection's
    // for its firm run) shares them; a loan takes a copy of its records (m_taken says which).
    struct LoanItems {
        std::vector<int> rows;
        std::vector<CancelledInstalment> records;
    };
    struct KeptItems {
        Cursor read;
        ArrearsColumns columns;
        std::map<QString, LoanItems> byLoan;
    };
    std::shared_ptr<const KeptItems> m_items;
    std::set<QString> m_taken;
    // The charges change as they are written (their balance): shared until written; their
    // places by key do not change, and are shared the same way.
    std::shared_ptr<std::vector<Charge>> m_charges;
    struct ChargePlaces {
        std::unordered_map<ItemKey, std::vector<size_t>, KeyHash> byItem;
        std::unordered_map<ChargeKey, std::vector<size_t>, KeyHash> byKey;
    };
    std::shared_ptr<const ChargePlaces> m_chargePlaces;
};

// What full settlements write, gathered item by item and sent as one statement for the
// items and one for their charges, each row naming what was read of it (a charge here is
// closed whole: its balance 0, the balance read its last payment); `order` keeps
// the items' and charges' order of the loops (false: an item, true: a charge), so a row
// changed meanwhile is told as the first write of the loops that would have found it
// changed. One loan's at its end, or, held by the caller, several loans' at once.
// An item a full settlement closes, as its close names it: the read values the close
// compares, trimmed once here (not the whole item's record, which the settlement keeps).
struct ItemClose {
    QString operation, employer, payrollType, generator, status;
    QDateTime cutOff;
    Decimal balance;   // the balance read

    static ItemClose of(const CancelledInstalment& i);
};

struct SettlementWrites {
    std::vector<ItemClose> items;
    std::vector<ChargeWrite> charges;
    std::vector<std::pair<bool, size_t>> order;

    bool empty() const { return order.empty(); }
    void append(SettlementWrites w);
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
    // The member's rows shared by every loan of the caller's pass; unset: this object
    // reads them afresh at each settlement call (the loan's own rows only).
    MemberPayrollRows* memberRows = nullptr;
    // When set, a full settlement adds its item closes and charge updates here instead of
    // sending them at the loan's end; the caller sends them (writeHeld) before anything
    // reads or writes those rows, and this object before its own reads and writes of them.
    SettlementWrites* heldWrites = nullptr;
    // Sends `w` (every row named must be written) and empties it.
    bool writeHeld(SettlementWrites& w);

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
    using Charge = ItemCharge;
    bool writeLoan(const SettlementWrites& w);
    // The held writes sent, when there are any (before a read or write that needs them).
    bool sendHeld() { return !heldWrites || heldWrites->empty() || writeHeld(*heldWrites); }
    // Client 0020 registers each charge written through its procedure: its charges are
    // written one by one.
    bool chargesRegisteredOneByOne() const;
    // The charges read once now hold the balance `w` writes, as a new read would see them.
    void keepWritten(const ChargeWrite& w);
    // The charges with a balance: the member's (a shared pass) or the loan's own.
    bool readMemberCharges(const QString& operation);
    MemberPayrollRows& payrollRows() { return memberRows ? *memberRows : m_ownRows; }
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
    // Without a shared pass: the loan's rows, read at the first need and kept for the rest
    // of the settlement call (the writes keep the charges' balances current).
    MemberPayrollRows m_ownRows;
    QString m_problem;
};

}  // namespace members::liquidation
