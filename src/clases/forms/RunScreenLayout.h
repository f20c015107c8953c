#pragma once
// The layout the bulk-run screens share: their field panel on top, then the run button and
// the exit button at the bottom right, in the keyboard order panel, run, exit.
class FieldPanel;
class QAbstractButton;
class QPushButton;
class QWidget;

namespace run_screen {
// Lays `top` (holding `panel`) over a bottom row with `run` and a new exit button named
// Cmdsalirforma1, chains the tab order and returns the exit button.
QPushButton* layOut(QWidget* screen, QWidget* top, const FieldPanel& panel, QAbstractButton* run);
}  // namespace run_screen
