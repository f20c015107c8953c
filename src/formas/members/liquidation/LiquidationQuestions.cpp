/*
 * Fills the replaceable questions with defaults that show real dialogs. Steps call the function
 * members, so a caller can swap one after construction without touching the others.
 */
#include "LiquidationQuestions.h"

#include <QApplication>
#include <QInputDialog>

namespace members::liquidation {

LiquidationQuestions::LiquidationQuestions() {
    // Dialogs::current() is looked up at each call, not when the object is built, so dialogs
    // installed later are used.
    refuse = [](const QString& text, const QString& title, Dialogs::Icon icon) { Dialogs::current().message(text, title, icon); };
    notice = [](const QString& text) {
        Dialogs::current().show({text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Question, Dialogs::Ok, Dialogs::Ok});
    };
    confirm = [](const QString& text, const QString& title) {
        return Dialogs::current().question(text, title, Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question);
    };
    confirmDefaultNo = [](const QString& text, const QString& title) {
        return Dialogs::current().question(text, title, Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Question);
    };
    askText = [](const QString& prompt, const QString& title, const QString& proposed) -> std::optional<QString> {
        bool ok = false;
        const QString typed = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, proposed, &ok);
        // Cancelling gives nullopt, while OK on an empty box gives an empty string; callers must
        // keep the two apart.
        if (!ok) return std::nullopt;
        return typed;
    };
}

}  // namespace members::liquidation
