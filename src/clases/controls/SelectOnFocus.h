#pragma once
// Selects a box's whole text once it has taken the focus, so that what the user types
// replaces it. The selection waits for the event loop, because a mouse click that gave
// the focus places the cursor after the focus event; it is left out when the text
// changed meanwhile, which is the case of a grid cell whose editor was opened by a key:
// that key has already replaced the value, and selecting it would make the next key
// replace the first one.
class QFocusEvent;
class QLineEdit;

void selectAllOnFocus(QLineEdit* box, const QFocusEvent* event);
