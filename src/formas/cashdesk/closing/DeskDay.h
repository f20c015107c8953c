#pragma once
// What a desk did in one currency since its balance period began: the period itself
// (the open balance row of casaldocaj or, once closed today, today's row of the balance
// history cahsaldoca), and the period's receipts with their lines and forms of payment.
// The closing and the day's transactions report both read it; no widget, nothing
// written. Reads go out as three statements per currency whatever the number of
// receipts.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Connection;

namespace cashdesk::closing {

// A desk's balance period in one currency.
struct DeskPeriod {
    QString currency, description;
    Decimal opening, cash, documents;
    QDateTime start;      // the first moment of the period (dfechainic)
    bool closed = false;  // read from today's closing rather than the open balance row
    // The cash count of a closed period, when one was recorded.
    std::optional<Decimal> counted;
    Decimal difference;
};

struct ReceiptForm {
    QString code, name, document;
    Decimal received, applied;
    bool cash() const { return code == u"01"; }
};

struct ReceiptLine {
    QString kind;      // "CR" loan, "PR" product, "CE" certificate, "EX" extraordinary
    QString conceptName;   // code and description
    QString detail;    // the product or credit line and its instance or loan
    Decimal amount;
};

struct DayReceipt {
    QString number, name, kind, status, entry;   // kind "D", "R", "C"; status "A" annulled
    QDateTime created;
    Decimal total;
    std::vector<ReceiptLine> lines;
    std::vector<ReceiptForm> forms;
    bool annulled() const { return status == u"A"; }
    QString kindText() const;
};

// What the receipts that stand moved at the desk, by the rule the balance update
// follows: a deposit's cash form enters by its applied part, a document whole with its
// excess paid back in cash; a withdrawal pays its total in cash; an exchange moves
// nothing.
struct ReceiptMovement {
    Decimal cashReceived;   // received in cash on deposits
    Decimal changeGiven;    // received minus applied over the deposits' forms
    Decimal withdrawals;    // totals of the withdrawals
    Decimal documents;      // documents received on deposits
    Decimal cash() const { return cashReceived - changeGiven - withdrawals; }
};

struct DeskDay {
    DeskPeriod period;
    std::vector<DayReceipt> receipts;   // by number, annulled ones included

    // The movement of the receipts not annulled.
    ReceiptMovement movement() const;
    // Received and applied per form of payment over the deposits not annulled, in the
    // order the forms first appear.
    std::vector<ReceiptForm> formTotals() const;
    // The cash balance's movement that no receipt explains (moves of cash to and from
    // other accounts).
    Decimal otherMoves() const { return period.cash - period.opening - movement().cash(); }
};

class DeskDayReader {
public:
    DeskDayReader(Connection& c, const QString& desk, const QDate& today);

    // The desk's currencies (camonecaja) with their description, by code. False when the
    // read failed (the connection holds the engine's text).
    bool currencies(std::vector<std::pair<QString, QString>>* out);
    // The period of one currency, open or closed today; nullopt in `out` when the
    // currency has neither. False when a read failed.
    bool period(const QString& currency, std::optional<DeskPeriod>* out);
    // The period's receipts with their lines and forms. False when a read failed.
    bool receipts(const DeskPeriod& period, std::vector<DayReceipt>* out);
    // Both for every currency that has a period.
    bool day(std::vector<DeskDay>* out);

private:
    Connection& m_conn;
    QString m_desk;
    QDate m_today;
};

}  // namespace cashdesk::closing
