#pragma once
// The accept button of a search window; value is 1 once a row was accepted.
#include <QPushButton>

class AcceptButton : public QPushButton {
    Q_OBJECT
public:
    explicit AcceptButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
    int value = 0;
};
