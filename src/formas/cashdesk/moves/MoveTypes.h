#pragma once
// What the moves of a desk's cash and documents share: the desk that moves (code, name,
// currency, user, working date), one document it holds, and the outcome of a move.
#include "core/Decimal.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <vector>

namespace cashdesk::moves {

struct MoveDesk {
    QString codcaja, caja, currency, user;
    QDate today;
    Installation installation;
    std::function<QTime()> timeOfDay = [] { return QTime::currentTime(); };
};

// A non-cash form of payment the desk holds: one of its own receipts still at the desk
// ("P"), or one a dry desk received with a confirmed move (`receivedWith`, status "E").
struct HeldDocument {
    QString desk, receipt, form, bank, document;   // the key of its form of payment
    QString formName, bankName, description, member;
    Decimal amount;
    qint64 receivedWith = 0;
    bool marked = false;
    QString expectedStatus() const { return receivedWith ? QStringLiteral("E") : QStringLiteral("P"); }
};

// The outcome of a move, its confirmation or its annulment: the move's number and entry
// on success, else the message to show once.
struct MoveOutcome {
    bool ok = false;
    qint64 move = 0;
    QString entry;   // type, dash and number; empty when the move wrote none
    QString message;
    QString title = QStringLiteral("Mensaje del sistema");
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
};

// What a move carries.
struct MoveRequest {
    Decimal cash;
    std::vector<HeldDocument> documents;   // the marked ones
    QString remark;
    // The screen's key for this move (empty: none): a request whose key a move holds is
    // refused, so a retry after a lost commit answer moves nothing twice.
    QString key;
    Decimal documentsTotal() const {
        Decimal t;
        for (const HeldDocument& d : documents) t += d.amount;
        return t;
    }
};

}  // namespace cashdesk::moves
