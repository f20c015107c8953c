#pragma once
// The bottom of the run screens (the bulk runs, the posting and the closings): a status line,
// then one row with the screen's note at its left and the run button and the exit button at
// the right, in the keyboard order run, exit. The exit button is made here, under the name
// each screen has always given it.
#include <QString>

class FieldPanel;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace run_screen {

// What a screen asks of its bottom besides the run button.
struct BottomSpec {
    QString exitName = QStringLiteral("Cmdsalirforma1");
    // The status line's object name; none for a screen without a status line.
    QString statusName;
    // The status line inside the row, just left of the run button, instead of on a line of
    // its own above the row.
    bool statusInRow = false;
    // A widget at the left of the row that takes its free width (a note); without one the
    // buttons are pushed to the right.
    QWidget* note = nullptr;
};

// The widgets the bottom made.
struct Bottom {
    QLabel* status = nullptr;
    QPushButton* exit = nullptr;
};

// Adds the bottom of `screen` to `layout`, with `run` and a new exit button, and puts the
// exit button after the run button in the tab order.
Bottom addBottom(QWidget* screen, QBoxLayout* layout, QAbstractButton* run, const BottomSpec& spec = {});

// Lays `top` (holding `panel`) over the bottom with `run` and an exit button named
// Cmdsalirforma1, chains the tab order panel, run, exit and returns the exit button.
QPushButton* layOut(QWidget* screen, QWidget* top, const FieldPanel& panel, QAbstractButton* run);

}  // namespace run_screen
