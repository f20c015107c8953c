/*
 * Turns a line edit into a display field by changing its behaviour, focus policy and palette.
 */
#include "ReadOnlyLook.h"

#include <QLineEdit>
#include <QPalette>

void showReadOnly(QLineEdit* box) {
    if (!box) return;
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
}
