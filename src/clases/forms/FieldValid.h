#pragma once
// The Valid of a field: a check that runs when the user leaves the field. The check may
// correct the field's value (pad a code, round an amount) and answers true to let the
// user go, or shows its message and answers false: the focus then stays on the field.
// The check runs inside a FillScope, so its corrections fire no user-change handler.
// A locked (disabled or read-only) field is not checked; focus moved by code or taken by
// another window runs no check.
//
// A refusal also holds the action that was leaving the field: the click that took the
// focus (a check box, another box, a button) is not delivered, and a click on a button
// that takes no focus (a tool-bar button), a menu action chosen with the mouse or the
// keyboard, or a shortcut first run the focused field's check and do nothing when it
// refuses. The focus stays on (or returns to) the field, and one message is shown: the
// check's own. A button that gives the edit up (markDiscardsEdit: the maintenance group's
// cancel) leaves the field unchecked.
#include <functional>

class QString;
class QWidget;

void installValid(QWidget* field, std::function<bool()> check);
// Runs the field's check now (as leaving it would) and answers it; true for a field
// without one.
bool runValid(QWidget* field);
// The same, except that a locked field is not checked (true), as when the user leaves it.
bool runLeaveCheck(QWidget* field);
// Clicking `button` leaves a field without its check: the button discards what the field
// holds (a cancel).
void markDiscardsEdit(QWidget* button);
// The caption of the label that names `field` (its buddy label), without the mnemonic
// mark and the closing colon; empty when no label names it. The framework's own box
// messages, which name no field, add it as a second line.
QString fieldCaption(const QWidget* field);
// `text`, with the caption of `field` as its second line when a label names the field.
QString withFieldCaption(const QString& text, const QWidget* field);
