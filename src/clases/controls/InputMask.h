#pragma once
// The input masks of the character boxes, written as the screens give them: "9" a digit,
// "#" a digit, blank or sign, "N" a letter or digit, "A" a letter, "X" any character,
// "!" any character in upper case; every other character is a literal the box shows and
// skips ("9-999-99-99"). Every position is optional, so a box can be left half filled.
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace inputmask {

// True for a mask character the user fills ("9", "#", "N", "A", "X", "!").
bool isInputChar(QChar c);
// The same mask in QLineEdit's notation; an empty mask gives an empty text. With
// `upperCase` every letter typed is turned to upper case.
QString toQtMask(const QString& mask, bool upperCase = false);
// What the user has typed into a box showing `display` under `mask`: the text up to
// the last filled input position, literals included ("1-10 -  -  " -> "1-10"); empty
// when nothing was typed. Without a mask, the text itself.
QString typedText(const QString& display, const QString& mask);

// Before a key that types a character into `box` under `mask`: when the cursor sits past
// what is typed (a value set by code or the focus given by code leave it after the
// mask's last position, where no key enters; so does a click right of the text), it goes
// back to the end of the typed text, so the key reaches the box. A selection or a cursor
// inside the typed text is left as it is.
void placeCursorForTyping(QLineEdit* box, const QString& mask, const QKeyEvent* key);

}  // namespace inputmask
