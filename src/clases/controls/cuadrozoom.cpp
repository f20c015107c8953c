/*
 * Draws a raised, styled frame around the controls placed in it.
 */
#include "cuadrozoom.h"

cuadrozoom::cuadrozoom(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
}
