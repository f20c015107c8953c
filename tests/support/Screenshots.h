#pragma once
// Saves a picture of a screen as <name>.png into the folder named by VELNOR_SCREENS_DIR
// (./dev test sets it to build/screens), or ./screens when it is not set, so a person can
// look at how the screen lays out.
#include <QString>

class QWidget;

void saveScreenshot(QWidget* screen, const QString& name);
