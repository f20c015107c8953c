#pragma once
// What the liquidation's steps ask of the user or tell him, as functions the screen
// gives (the dialogs) and a test or a run replaces: a refusal with its title and icon,
// and a notice closed with OK. Inside the firm run the notices join the run's messages
// instead of stopping it. Later steps add their questions here.
#include "services/Dialogs.h"

#include <QString>
#include <functional>

namespace members::liquidation {

struct LiquidationQuestions {
    // A refusal (stop icon unless given) under its title.
    std::function<void(const QString& text, const QString& title, Dialogs::Icon icon)> refuse;
    // A notice with the question icon and only an OK button, "Mensaje del sistema".
    std::function<void(const QString& text)> notice;
    // Both through the installed Dialogs.
    LiquidationQuestions();
};

}  // namespace members::liquidation
