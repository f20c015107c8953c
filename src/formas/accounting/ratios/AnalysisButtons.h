#pragma once
// The bottom row of both financial analysis screens, at the right: the screen's run
// button, the print button Botonimpresora1 and the exit button Cmdsalirforma1.
class QBoxLayout;
class QPushButton;
class QWidget;
class botonimpresora;

namespace finanalysis {

// Adds the row to `layout`; the print button it made.
botonimpresora* addAnalysisButtons(QWidget* screen, QBoxLayout* layout, QPushButton* run);

}  // namespace finanalysis
