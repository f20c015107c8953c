#pragma once
// A pop-up form shown on demand over its caller: the caller is disabled while the pop-up
// is up and enabled again however the pop-up goes away (hidden, closed, accepted,
// rejected or destroyed). Several pop-ups over one caller keep it disabled until the
// last one goes.
class QDialog;
class QWidget;

// Disables `caller` until `popup` goes away; shows nothing. Call before showing it.
void holdCallerWhileShown(QWidget* caller, QWidget* popup);
// Shows the pop-up, not modal, over its disabled caller.
void showPopup(QWidget* caller, QWidget* popup);
// Runs the pop-up modally over its disabled caller and answers its result.
int execPopup(QWidget* caller, QDialog* popup);
