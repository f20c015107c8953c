#pragma once
// A row of command buttons numbered from 1 (Command1, Command2, ...); value is the
// number of the last one pressed, 0 before any.
#include <QWidget>

class QPushButton;

class CommandGroup : public QWidget {
    Q_OBJECT
public:
    CommandGroup(const QStringList& captions, QWidget* parent = nullptr);
    int value = 0;
    QPushButton* button(int n) const;  // 1-based
    // Presses button n by code, as a click would.
    void press(int n);

signals:
    void pressed(int n);

private:
    QList<QPushButton*> m_buttons;
};
