#include "LeaveCheck.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

bool LeaveCheck::interactiveValid() {
    if (m_running) return true;
    m_running = true;
    bool ok = ownCheck() && (!m_valid || m_valid());
    m_running = false;
    return ok;
}

void LeaveCheck::checkOnFocusOut(QWidget* self, QFocusEvent* event) {
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        break;
    default:
        return;
    }
    if (m_running || !self->isEnabled()) return;
    if (auto* edit = qobject_cast<QLineEdit*>(self); edit && edit->isReadOnly()) return;
    if (interactiveValid()) return;
    // Back into the box once the focus change under way has finished.
    QPointer<QWidget> box(self);
    QTimer::singleShot(0, self, [box] {
        if (box) box->setFocus(Qt::OtherFocusReason);
    });
}
