#include "FieldValid.h"

#include "FillScope.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

bool isLocked(QWidget* w) {
    if (!w->isEnabled()) return true;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly();
    return false;
}

class ValidFilter : public QObject {
public:
    ValidFilter(QWidget* field, std::function<bool()> check)
        : QObject(field), m_field(field), m_check(std::move(check)) {
    }

    bool run() {
        if (m_running || !m_check) return true;
        m_running = true;
        bool ok;
        {
            FillScope fill;
            ok = m_check();
        }
        m_running = false;
        return ok;
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut) return false;
        // Only the user leaves a field: by Tab, Backtab, the mouse or a shortcut. Focus
        // moved by code, or taken by another window (a message box of the check itself,
        // another screen) or a popup, runs no check.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && reason != Qt::ShortcutFocusReason)
            return false;
        if (m_running || !m_field || isLocked(m_field)) return false;
        if (!run()) {
            QPointer<QWidget> f = m_field;
            QTimer::singleShot(0, f, [f] { if (f) f->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_field;
    std::function<bool()> m_check;
    bool m_running = false;
};

ValidFilter* filterOf(QWidget* field) {
    if (!field) return nullptr;
    for (QObject* o : field->children())
        if (auto* f = dynamic_cast<ValidFilter*>(o)) return f;
    return nullptr;
}

}  // namespace

void installValid(QWidget* field, std::function<bool()> check) {
    if (!field) return;
    if (ValidFilter* old = filterOf(field)) delete old;
    field->installEventFilter(new ValidFilter(field, std::move(check)));
}

bool runValid(QWidget* field) {
    ValidFilter* f = filterOf(field);
    return f ? f->run() : true;
}

bool runLeaveCheck(QWidget* field) {
    return !field || isLocked(field) || runValid(field);
}
