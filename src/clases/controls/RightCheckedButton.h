#pragma once
// A button whose own click first asks a right on the open option (when it has a level):
// a refusal is logged (action "20") and shown under "Mensaje de Derechos de Usuario";
// a grant emits allowedClick(), to which the screen connects its action.
#include <QPushButton>

class RightCheckedButton : public QPushButton {
    Q_OBJECT
public:
    explicit RightCheckedButton(const QString& text, int rightLevel, QWidget* parent = nullptr);

    // 0 asks no right.
    int rightLevel() const { return m_level; }
    void setRightLevel(int level) { m_level = level; }
    // The option asked; empty means the open option (vpbc_codiopcion).
    QString optionCode() const { return m_option; }
    void setOptionCode(const QString& code) { m_option = code; }

    // The button's own click: true when the screen's action may go on.
    bool mayProceed();

signals:
    void allowedClick();

private:
    int m_level;
    QString m_option;
};
