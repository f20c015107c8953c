#pragma once
// Client 0044: deleting a line of a receipt whose first line pays invoices by discount
// reverses the provisional payment the discount screens prepared: the provisional entry
// ("FAT") annulled, the payment request ("ORD") marked "U", each invoice's balance set back
// to what it was, each batch's retained balance raised by its invoices' retentions and
// their retention log removed. All of it runs in one transaction: a failed step rolls
// every step back and answers its message, and the work sets stay for a later reversal
// (the window's close runs it again); only a reversal that committed lets them go.
#include "core/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;
class DataSession;
class EntryAnnulment;

namespace cashdesk::capture::linespage {

// A row of the discount's work list (cur_facdescuento, or cursesliqret when open).
struct DiscountedInvoice {
    QString ccodsesion, cnumfactur;
    Decimal nmontoapli, nmontofact, nmontorete;
    friend bool operator==(const DiscountedInvoice&, const DiscountedInvoice&) = default;
};

// An invoice's balance before the payment (cur_montosaldos).
struct PriorBalance {
    QString cnumfactur, ccodsesion;
    Decimal nsaldoante;
};

struct ProvisionalPayment {
    std::vector<DiscountedInvoice> work;   // distinct rows
    QString cnumerasiento2;                // the provisional entry; empty when none
    qint64 nnumedocument2 = 0;             // the payment request; 0 when none
    std::vector<PriorBalance> balances;
    QString ccuentabacon;                  // the request's bank account
    // The retention liquidation the discount screens numbered for the payment
    // (cur_numeasiento.cnumliqret); empty when they made none.
    QString cnumliqret;
};

// The work sets the discount screens left in the window's cursors; no value when
// cur_numeasiento is not open (nothing to reverse).
std::optional<ProvisionalPayment> provisionalPayment(DataSession& cursors);
// Closes those work sets, cur_numeasiento included.
void closeWorkSets(DataSession& cursors);

struct Reversal {
    bool ok = false;
    QString message;   // prp_cmensaje
};
Reversal reverseProvisionalPayment(Connection& c, EntryAnnulment& annulment, const ProvisionalPayment& payment);

// The reversal's statements inside the caller's transaction, stopping at the first that
// fails (false, with its message; a failed statement is recorded in ErrorLog): the entry
// annulled under `entryType`, the request marked "U", the balances set back, the
// retentions raised and, with `dropRetentionLog`, the retention log of retained invoices
// removed.
struct ReversalSteps {
    QString entryType = QStringLiteral("FAT");
    bool dropRetentionLog = true;
};
bool reverseInside(Connection& c, EntryAnnulment& annulment, const ProvisionalPayment& payment, const ReversalSteps& steps,
                   QString* message);

}  // namespace cashdesk::capture::linespage
