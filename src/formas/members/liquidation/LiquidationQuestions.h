#pragma once
// What the liquidation's steps ask of the user or tell him, as functions the screen
// gives (the dialogs) and a test or a run replaces: a refusal with its title and icon,
// a notice closed with OK, a Yes/No question and a typed answer. Inside the firm run the
// notices join the run's messages instead of stopping it.
#include "services/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>

namespace members::liquidation {

struct LiquidationQuestions {
    // A refusal (stop icon unless given) under its title.
    std::function<void(const QString& text, const QString& title, Dialogs::Icon icon)> refuse;
    // A notice with the question icon and only an OK button, "Mensaje del sistema".
    std::function<void(const QString& text)> notice;
    // A Yes/No question with the question icon under its title; true on Yes.
    std::function<bool(const QString& text, const QString& title)> confirm;
    // The same question with No as the default button.
    std::function<bool(const QString& text, const QString& title)> confirmDefaultNo;
    // A typed answer: the prompt, its title and the text proposed; nothing when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& proposed)> askText;
    // All through the installed Dialogs (the typed answer through an input box).
    LiquidationQuestions();
};

}  // namespace members::liquidation
