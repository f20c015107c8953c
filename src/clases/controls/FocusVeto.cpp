/*
 * Turns the focus away from a control when its check refuses it. An event filter notices a focus
 * the user gave and queues ask(), which runs the check once the current events are done and, on a
 * refusal, sends the focus to the named target. The filter keeps the check and a flag that stops
 * ask() from nesting.
 */
#include "FocusVeto.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class VetoFilter : public QObject {
public:
    // The control is also the parent, so the filter is deleted with it.
    VetoFilter(QWidget* control, FocusCheck check) : QObject(control), m_control(control), m_check(std::move(check)) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusIn) return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && reason != Qt::ShortcutFocusReason)
            return false;
        QPointer<VetoFilter> self = this;
        QTimer::singleShot(0, this, [self] {
            if (self) self->ask();
        });
        return false;
    }

private:
    void ask() {
        // m_running stays set while a message is open, so a focus event handled meanwhile cannot
        // start a second check.
        if (m_running || !m_control || !m_check) return;
        // A list opened by the click holds the focus in its drop-down.
        auto* combo = qobject_cast<QComboBox*>(m_control.data());
        const bool dropped = combo && combo->view() && combo->view()->isVisible();
        // The focus may have moved on since the timer was queued; then there is nothing to refuse.
        if (!m_control->hasFocus() && !dropped) return;
        m_running = true;
        const std::optional<FocusRefusal> refusal = m_check();
        if (refusal) {
            if (dropped) combo->hidePopup();
            if (refusal->target) refusal->target->setFocus(Qt::OtherFocusReason);
            if (!refusal->text.isEmpty()) Dialogs::current().message(refusal->text, refusal->title, refusal->icon);
            // The message may have taken the focus, so it is given again. OtherFocusReason is not
            // among the reasons eventFilter accepts, so a veto on the target itself stays quiet.
            if (refusal->target && !refusal->text.isEmpty()) refusal->target->setFocus(Qt::OtherFocusReason);
            // The box the user is sent back to takes the typing as when it is entered.
            if (auto* box = qobject_cast<QLineEdit*>(refusal->target)) box->selectAll();
        }
        m_running = false;
    }

    QPointer<QWidget> m_control;
    FocusCheck m_check;
    bool m_running = false;
};

}  // namespace

void installFocusVeto(QWidget* control, FocusCheck check) {
    if (!control) return;
    for (QObject* o : control->children())
        if (auto* old = dynamic_cast<VetoFilter*>(o)) delete old;
    control->installEventFilter(new VetoFilter(control, std::move(check)));
}
