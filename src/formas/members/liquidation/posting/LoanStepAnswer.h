#pragma once
// The answer of a step of a loan's settlement records: ok, or the message the firm run
// shows after its rollback (with its icon and title). An empty message on a failure means
// the step shows nothing of its own; the run's own message follows.
#include "services/Dialogs.h"

#include <QString>

namespace members::liquidation {

struct LoanStepAnswer {
    bool ok = true;
    QString message;
    Dialogs::Icon icon = Dialogs::Icon::Stop;
    QString title = QStringLiteral("Mensaje del sistema");

    static LoanStepAnswer done() { return {}; }
    static LoanStepAnswer failed(QString message = {}, Dialogs::Icon icon = Dialogs::Icon::Stop,
                                 QString title = QStringLiteral("Mensaje del sistema")) {
        return {false, std::move(message), icon, std::move(title)};
    }
};

}  // namespace members::liquidation
