#pragma once
// The Valid of a field: a check that runs when the user leaves the field. The check may
// correct the field's value (pad a code, round an amount) and answers true to let the
// user go, or shows its message and answers false: the focus then stays on the field.
// The check runs inside a FillScope, so its corrections fire no user-change handler.
// A locked (disabled or read-only) field is not checked; focus moved by code or taken by
// another window runs no check.
#include <functional>

class QWidget;

void installValid(QWidget* field, std::function<bool()> check);
// Runs the field's check now (as leaving it would) and answers it; true for a field
// without one.
bool runValid(QWidget* field);
// The same, except that a locked field is not checked (true), as when the user leaves it.
bool runLeaveCheck(QWidget* field);
