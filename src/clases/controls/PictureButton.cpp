/*
 * Builds an icon-only button from the parent's style, so the parent must not be null.
 */
#include "PictureButton.h"

#include <QPushButton>

QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}
