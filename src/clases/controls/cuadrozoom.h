#pragma once
// A panel that holds a group of controls: they are shown, hidden, enabled and disabled
// with it.
#include <QFrame>

class cuadrozoom : public QFrame {
    Q_OBJECT
public:
    explicit cuadrozoom(QWidget* parent = nullptr);
};
