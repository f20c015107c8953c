#pragma once
// A box that only shows a value (a key composed by the screen, a description looked up):
// read-only, out of the Tab order, and drawn on the window's colour so that it does not
// look like a box waiting for input.
class QLineEdit;

void showReadOnly(QLineEdit* box);
