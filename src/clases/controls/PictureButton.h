#pragma once
// A button shown by a picture of the platform's style and its tooltip, no caption, that
// does not take Enter as a default button.
#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture, const QString& tip);
