#include "AmountCellEditor.h"

#include "clases/controls/txtdetalle.h"

#include <QKeyEvent>

namespace {

bool g_saying = false;   // the message of a refused cell is up

bool leavesTheCell(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

}  // namespace

bool refuseUnreadableAmount(QObject* editor, QEvent* event) {
    auto* box = qobject_cast<txtdetalle*>(editor);
    if (!box || box->readText(box->text())) return false;
    // A click elsewhere is the box's own leave check, which says so itself.
    if (event->type() == QEvent::FocusOut) return g_saying;
    if (event->type() != QEvent::KeyPress || !leavesTheCell(static_cast<QKeyEvent*>(event))) return false;
    g_saying = true;
    box->interactiveValid();   // the box's own check says why
    g_saying = false;
    box->setFocus(Qt::OtherFocusReason);   // back from the message, the cursor where it was
    return true;
}
