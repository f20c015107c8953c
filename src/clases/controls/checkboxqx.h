#pragma once
// The check box. userChanged() is emitted when the user ticks or unticks it; a state set
// by code (setChecked) emits nothing of it.
#include <QCheckBox>

class checkboxqx : public QCheckBox {
    Q_OBJECT
public:
    explicit checkboxqx(const QString& text = {}, QWidget* parent = nullptr);
    explicit checkboxqx(QWidget* parent) : checkboxqx(QString(), parent) {}
    // 1 ticked, 0 not.
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int v) { setChecked(v != 0); }

signals:
    void userChanged();
};
