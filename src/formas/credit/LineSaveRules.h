#pragma once
// The save rules of the credit-line screen as a pure function of the view-model: the
// verdict and the messages to show, in order, each with its icon, title, and the page and
// field that take the focus.
#include "LineRules.h"

#include <QString>
#include <vector>

namespace line {

struct SaveMessage {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
    int page = 0;          // the page to show (1..6); 0 stays
    QString focus;         // the field that takes the focus; empty: none
};

struct SaveVerdict {
    bool allowed = true;
    std::vector<SaveMessage> messages;
};

SaveVerdict validateSave(const LineView& view, const LineRuleEnv& env);

}  // namespace line
