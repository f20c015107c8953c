/*
 * Gives a frame its sunken box outline and nothing more.
 */
#include "shacuadro3.h"

shacuadro3::shacuadro3(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
}
