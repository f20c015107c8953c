#pragma once
// Keystrokes as a keyboard gives them: each key goes to the widget that has the focus when
// it is pressed, so a key that opens a grid cell's editor is followed by keys that reach
// the editor, as they do for a user.
#include <QString>
#include <Qt>

class QWidget;

// Shows `window` and makes it the active window, as a click on it would; false when the
// platform gives no window the focus (the caller then skips its keyboard checks).
bool activateWindow(QWidget* window);
// Types `text` one key at a time into whatever has the focus.
void typeOnFocus(const QString& text);
// Presses one key on whatever has the focus.
void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
