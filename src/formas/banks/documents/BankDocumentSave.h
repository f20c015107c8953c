#pragma once
// The save of a bank document (a cheque, deposit, credit or debit note) of the
// bank-movements screen: the checks, then one transaction that writes the header, moves
// the account's balances, sets the number's counter, writes the journal entry when the
// account's settings call for it, adds the exchange-difference lines, records a
// beneficiary without a member record, writes the ledger lines (cost-centre
// distributions expanded) and the bank reference, and commits. Any failing step rolls
// everything back and answers that step's message; nothing is shown or printed here.
//
// Inside the transaction the account's row is claimed first, so the balance that decides
// the overdraft, ctiposaldo and the bank line's account is the one the save moves; a
// modification gives its old amount back before it weighs the new one.
#include "BankDocument.h"

#include "formas/banks/requests/PaymentRequestRules.h"
#include "services/Installation.h"

#include <functional>

class Connection;

namespace bankdocs {

// A payment request ("ORD") as it is written inside a caller's transaction: by the
// request screen (PaymentRequestSave) and by the processes that pay out through a
// request. The header's dates, number and funding class are decided by the save.
struct RequestDocument {
    bool modification = false;
    // The request's values; nnumdocume is a modification's own number (a new request
    // takes the counter's), dfechacrea, dfechaliqu and ctiposaldo are the save's.
    requests::PaymentRequest header;
    requests::HeaderSwitches switches;
    // A new request's number, taken from nconseorde inside the transaction: SkipUsed
    // passes over numbers an "ORD" of the account already holds (bankcounters::claimNext);
    // RefuseUsed takes the counter's value unchanged and refuses it when a request holds
    // it ("Movimiento bancario ya está ingresado"), as the request screen does.
    enum class Numbering { SkipUsed, RefuseUsed };
    Numbering numbering = Numbering::SkipUsed;
    QDate movementDate;
    QDate liquidationDate;       // none: dfechaliqu stays empty
    QDate workingDate;           // vpbdfechahoy
    // The lines with their distribution sets, the bank line included.
    std::vector<DocumentLine> lines;
    // The captions of the screen's boxes the header's values came from (lower-case column
    // to caption): a value beyond its column is refused naming the box; none for a process,
    // whose refusal names the column.
    QHash<QString, QString> captions;
};

// Each distributed line replaced by its shares on the line's side (the shares' accounts
// without separators, no cost centre), the other lines kept; false with the reason when a
// distribution cannot be split.
bool expandDistributions(const std::vector<DocumentLine>& lines, std::vector<DocumentLine>* out, QString* problem);

class BankDocumentSave {
public:
    // Run inside the transaction just before the commit (the group's audit line); false
    // fails the save with *error.
    using BeforeCommit = std::function<bool(const SaveResult& saved, QString* error)>;

    BankDocumentSave(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    // A bank document in its own transaction: made again once when another workstation
    // made it fail (busyretry), `beforeCommit` run again with it.
    SaveResult save(const DocumentInput& d, const BeforeCommit& beforeCommit = {});

    // A payment request inside the caller's transaction (refused outside one): the
    // account's row claimed, a new request's number from nconseorde, the funding class
    // from the balances read under that claim, the header (a modification's UPDATE names
    // a pending, unannulled request of no order and must touch one row), a new request's
    // budget commitments for its lines on budget accounts, the distributions expanded and
    // the lines balanced again, a modification's lines replaced, the lines written. No
    // balance moves and no entry is written. The caller commits or rolls back.
    SaveResult saveRequest(const RequestDocument& r);

private:
    SaveResult saveOnce(const DocumentInput& d, const BeforeCommit& beforeCommit);

    Connection& m_c;
    Installation m_in;
};

}  // namespace bankdocs
