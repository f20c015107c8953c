#include "LiquidationQuestions.h"

namespace members::liquidation {

LiquidationQuestions::LiquidationQuestions() {
    refuse = [](const QString& text, const QString& title, Dialogs::Icon icon) { Dialogs::current().message(text, title, icon); };
    notice = [](const QString& text) {
        Dialogs::current().show({text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Question, Dialogs::Ok, Dialogs::Ok});
    };
}

}  // namespace members::liquidation
