#pragma once
// A small notice shown just below a control, not modal and never taking the focus, that
// goes away at the next key pressed or mouse button clicked anywhere in the application
// (the key or the click then does what it would have done anyway). Screens use it for a
// warning that must not stop the user, such as an amount out of range when a box is left.
// One notice is shown at a time: a new one replaces the last.
#include <QLabel>
#include <QPointer>

class TransientNotice : public QLabel {
    Q_OBJECT
public:
    // Shows `text` below `anchor` (on its window when it has none of its own position).
    static TransientNotice* show(QWidget* anchor, const QString& text);
    // The notice shown now; null when none is.
    static TransientNotice* current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TransientNotice(const QString& text);
    void dismiss();
    static QPointer<TransientNotice> s_current;
};
