#pragma once
// The steps the moves share, each inside the caller's transaction and each answering
// false with the reason in *why (our text, or our line and the engine's text): whether
// the desk is closed for the day, the desk's balances lowered or raised by a move, the
// documents' status claimed from what it must be, the move's header and lines, and the
// journal entry of a move through JournalEntryWriter.
#include "MoveTypes.h"

#include <QDateTime>

class Connection;
class Transaction;

namespace cashdesk::moves::steps {

// "No se pudo registrar el traslado." and the engine's text, the statement logged.
bool engineFailed(Connection& c, const QString& method, QString* why);

// Refused with `closedMessage` when the desk's latest closing in the currency is today.
bool deskOpenToday(Connection& c, const QString& desk, const QString& currency, const QDate& today,
                   const QString& closedMessage, QString* why);
// The desk's cash and documents lowered by the amounts, refused when either would go
// below zero; raised by them (the row must exist).
bool takeFromDesk(Connection& c, const QString& desk, const QString& currency, const Decimal& cash,
                  const Decimal& documents, QString* why);
bool addToDesk(Connection& c, const QString& desk, const QString& currency, const Decimal& cash,
               const Decimal& documents, QString* why);
// Each document's status from what it must be (HeldDocument::expectedStatus) to `status`;
// one that is no longer so (another workstation moved it) refuses the move.
bool claimDocuments(Connection& c, const std::vector<HeldDocument>& documents, const QString& status, QString* why);
// The documents of a move from one status to another: every line's document must change.
bool moveDocumentsOf(Connection& c, qint64 move, const QString& from, const QString& to, QString* why);

struct MoveHeader {
    QString kind;          // "T" to the in-transit account, "S" to a dry desk
    QString desk, destination, currency, status, remark, user, key;
    Decimal cash, documents;
    QDateTime when;
};
// Refused when a move holds the request's key already (it was committed before).
bool notWrittenYet(Connection& c, const QString& key, QString* why);
// The start of a move out of the desk: its transaction began, the request not written
// yet, the desk not closed today in the move's currency.
bool startMove(Connection& c, const Transaction& tx, const MoveDesk& desk, const MoveRequest& request, QString* why);
// The header (its number drawn by the table) and its document lines; 0 on failure.
qint64 insertMove(Connection& c, const MoveHeader& h, const std::vector<HeldDocument>& documents, QString* why);

// The entry of a move: `amount` from the credit account to the debit account, in the
// move's currency at the day's rate, under a number of the entry type; the move row
// stamped with it. *entry gets "type-number".
struct Posting {
    QString type, debit, credit, currency, description, user;
    Decimal amount;
    QDateTime when;
    Installation installation;
};
bool postEntry(Connection& c, const Posting& p, qint64 move, QString* entry, QString* why);

// Whether the move's transaction began; its failure in *why.
bool begun(Connection& c, const Transaction& tx, QString* why);
// Commits the move's transaction: `out` done with the move, or the commit's failure
// (no entry then).
MoveOutcome committed(Connection& c, Transaction& tx, qint64 move, MoveOutcome out);

// A closed desk's refusals, as the window's buttons give them.
QString closedForTransactions();
QString closedForProcess();
// "Proceso realizado satisfactoriamente."
QString doneMessage();

}  // namespace cashdesk::moves::steps
