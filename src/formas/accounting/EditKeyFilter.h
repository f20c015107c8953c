#pragma once
// Enter and Esc of a screen while it edits: Enter accepts (saves), Esc cancels the edit.
// Installed on the screen, it sees the keys its controls leave unused (a line box, a
// spinner, a list box or a grid without an open cell editor pass them on); installed
// on a multi-line box as well, it takes Enter there before the box makes a new line.
// Enter on a focused button clicks that button instead. Nothing happens while the
// screen is not editing.
#include <QObject>
#include <functional>

class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    EditKeyFilter(QObject* parent, std::function<bool()> editing, std::function<void()> accept,
                  std::function<void()> cancel);
    // Watches `w` as well (a control that would use Enter itself).
    void watch(QObject* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_editing;
    std::function<void()> m_accept;
    std::function<void()> m_cancel;
};
