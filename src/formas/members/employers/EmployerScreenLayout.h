#pragma once
// The shape both employers' screens (the labour conditions asfpcondla, the employers
// asfpinstra) share: their field panels in named frames (shacuadro3) set in two columns
// over the maintenance group cmgmantenimie1, and a keyboard order that runs through the
// frames as they read, then through the group's buttons from the first to the print.
#include "clases/forms/FieldPanel.h"

#include <QList>

class MaintenanceCallbacks;
class QVBoxLayout;
class QWidget;
class cmgmantenimie;
class shacuadro3;

namespace employers {

// A frame of the screen, named.
shacuadro3* frame(QWidget* screen, const char* name);

// The maintenance group cmgmantenimie1 on the screen's callbacks.
cmgmantenimie* makeGroup(QWidget* screen, MaintenanceCallbacks* callbacks);

// The screen's layout: the columns of frames side by side (each column as wide as its
// stretch), the group under them. Gives the screen's layout for what follows the group.
QVBoxLayout* layOut(QWidget* screen, const QList<QWidget*>& left, int leftStretch, const QList<QWidget*>& right,
                    int rightStretch, cmgmantenimie* group);

// The keyboard order: the form's panels, then `between` (a button of the frames), then
// the group's buttons.
void chainTabOrder(const FieldForm& form, const QList<QWidget*>& between, const cmgmantenimie* group);

}  // namespace employers
