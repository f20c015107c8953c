/*
 * Queues a select-all for a box that has just received the focus, and drops it if the box has lost
 * the focus meanwhile.
 */
#include "SelectOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void selectAllOnFocus(QLineEdit* box, const QFocusEvent* event) {
    // A popup that closes, such as a context menu, gives the focus back with this reason; the
    // user's selection is then kept.
    if (!box || event->reason() == Qt::PopupFocusReason) return;
    const QString shown = box->text();
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard, shown] {
        if (guard && guard->hasFocus() && guard->text() == shown) guard->selectAll();
    });
}
