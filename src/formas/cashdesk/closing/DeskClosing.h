#pragma once
// The closing of a cash desk for the day, every currency of it in one transaction. For
// each currency with an open balance period: the day's figures (opening balance, what
// the receipts took in and paid out by form of payment, the cash count when one was
// recorded and its difference from the cash balance) become today's row of the balance
// history cahsaldoca, and the balance row of casaldocaj is taken away: the desk is
// closed for the day in that currency (cerrada reads the history; a second opening today
// answers that the desk was closed) and the next opening starts the new period from that
// row. The desk's last closing date (cadefcajas.dfeccierre) becomes today and one audit
// line tells the figures.
//
// Refused, with nothing written: while a receipt is being captured; at a desk that
// requires a cash count, without one; at a desk that applies drafts in transit, while
// drafts of its list are still pending; and a second closing of the same day. Two
// workstations closing one desk at once: the desk's row is claimed first, so exactly one
// closes and the other is told. No widget; the screen cafpcierre shows and prints.
#include "DeskDay.h"

#include "formas/cashdesk/daypages/DayActions.h"
#include "services/Installation.h"

#include <map>

class Connection;

namespace cashdesk::closing {

// What the cashier window hands the closing: the desk, the balances and the receipt
// total it showed when the closing was asked for (the closing button's values), the
// lines of the receipt being captured and the cash count.
struct ClosingRequest {
    QString codcaja, caja;
    QString user;          // the signed-in user, written with the closing
    QDate today;           // the working date
    Installation installation;
    daypages::ClosingValues shown;
    int linesInCapture = 0;
    bool countRequired = false;              // the desk's carqueacaj
    std::map<QString, Decimal> counted;      // the cash counted, by currency
};

enum class ClosingOutcome { Closed, Refused, Failed };

struct ClosingResult {
    ClosingOutcome outcome = ClosingOutcome::Failed;
    QString message;               // the refusal, or our line and the engine's text
    std::vector<DeskDay> closed;   // the currencies closed, with their figures
};

class DeskClosing {
public:
    DeskClosing(Connection& c, ClosingRequest request);

    // The figures the closing would write, read now (outside any transaction), with the
    // count of the request laid over the cash balances. False after a failed read, with
    // the reason in *error.
    bool figures(std::vector<DeskDay>* out, QString* error);
    ClosingResult close();

    static QString receiptInCaptureMessage();
    static QString notCountedMessage();
    static QString pendingDraftsMessage(const QString& currency, int drafts);
    static QString heldMessage();
    static QString closedAlreadyMessage();
    static QString nothingOpenMessage();

private:
    std::optional<QString> refusalBeforeClaim();
    void applyCount(DeskDay* day) const;
    bool writeClosing(const DeskDay& day, const QDateTime& when);

    Connection& m_conn;
    ClosingRequest m_req;
};

}  // namespace cashdesk::closing
