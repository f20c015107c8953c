#pragma once
// The update of a loan (crprestamo) after a credit line of a receipt, chosen as data:
// which columns the one UPDATE writes and how, from the line, the installation and the
// answer to the term question. The term question itself is put before the receipt's
// transaction opens (termQuestion), and its answer travels with the line.
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

struct Installation;

namespace cashdesk::apply::loanupdate {

// The answer to "¿Desea recalcular el plazo?" for one line.
enum class TermAnswer {
    NotAsked,   // no question for this line
    Yes,
    No,
    Spared,     // an accrued-interest line whose earliest instalment's interest exceeds the line
};

// What the term question needs of one credit line, all known before the transaction.
struct TermFacts {
    QString paymentType;            // ccodtipabo
    QString lineCode;               // cproductos
    bool newInstalment = false;     // the line carries a new instalment
    bool termAtCapture = false;     // the cashier recalculated the term when saving the line
    bool deposit = true;
    QString ccuotaprog, ccuotacrec; // the credit line's switches
    QString vpbc_cautmodicp = QStringLiteral("N");
    bool lineExcepted = false;      // fnc_getclinsobexc: the line is listed in crparamexe
    bool accruedInterest = false;   // prp_abonodesc of this line
    std::optional<Decimal> earliestItemInterest;   // nmtointere of the loan's earliest item
    Decimal amount;                 // nmontotran
};

struct TermQuestion {
    bool ask = false;
    bool spared = false;            // not asked, answered as Spared
    QString text;
};

inline const QString kTermQuestionTitle = QStringLiteral("Mensaje del sistema");

// Whether the line reaches the term question and, if so, its text (case 3 of the
// update; a "0004" line's update is only its dates, so it is never asked).
TermQuestion termQuestion(const Installation& installation, const TermFacts& facts);

// How a column of the loan is changed. Every change is relative to the stored value
// inside the UPDATE, so a concurrent writer's change is kept.
enum class BalanceChange { Less, Zero };
enum class PaymentsChange { None, Plus, UpToTerm, Reset };
enum class TermChange { None, Computed, FromCapture };

// What the update writes.
struct LoanUpdatePlan {
    bool datesOnly = false;             // payment type "0004": last, first and paid-up-to dates
    BalanceChange balance = BalanceChange::Less;
    Decimal balanceLess;                // subtracted from nsaldocred (Less)
    PaymentsChange payments = PaymentsChange::Plus;
    qint64 paymentsPlus = 0;            // added to npagosefec (Plus, UpToTerm)
    bool accrued = false;               // nintacudev less the line's intcorrmor
    bool instalment = false;            // ncuotapres = the line's new instalment
    TermChange term = TermChange::None;
    bool paidUpToNow = false;           // dfepagreal = the server's current time
    bool descendingProcedure = false;   // USP_Upd_Cobros_UpdPlazoDesdev before the update
    bool bitacDevDesc = false;          // met_bitacdevdescred before the update
    bool instalmentChangeRecords = false;
    bool modificationLog = false;       // client 0462's loan-modification log armed
};

// The policy count of client 0044 (a policy-linked loan whose approved amount equals its
// term counts one unit of balance per instalment).
struct PolicyCount {
    bool linked = false;
    qint64 appliedCount = 0;    // "0003": npagosapli of the line's draft in crbipagcar
};

// The line as the choice sees it.
struct UpdateLine {
    QString paymentType;
    QString ccuotaprog, ccuotacrec;     // the credit line's switches
    Decimal amortizaci, ncuotapres;
    qint64 nnumcuotas = 0, nplazopres = 0;
    bool accruedInterest = false;
    TermAnswer termAnswer = TermAnswer::NotAsked;
};

struct UpdateSettings {
    bool considera_planitran = true;
    qint64 prpr_pendcancela = 0;
    PolicyCount policy;
};

// True when the line carries a new instalment chosen at capture. A line whose term was
// recalculated at capture carries the loan's current instalment with it, not a new one.
bool hasNewInstalment(const UpdateLine& line);

// The update of a deposit's line (cases 1 to 4).
LoanUpdatePlan chooseLoanUpdate(const Installation& installation, const UpdateLine& line, const UpdateSettings& settings);

}  // namespace cashdesk::apply::loanupdate
