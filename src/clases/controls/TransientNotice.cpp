/*
 * Shows a passive notice and removes it at the user's next key or click. Each notice filters the
 * events of the whole application from its construction until dismiss(), and a shared guarded
 * pointer remembers the one on screen. show() dismisses that one before it builds the next.
 */
#include "TransientNotice.h"

#include <QApplication>
#include <QEvent>

QPointer<TransientNotice> TransientNotice::s_current;

TransientNotice::TransientNotice(const QString& text)
    : QLabel(text, nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TransientNotice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setMargin(6);
    setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #808080; }"));
    qApp->installEventFilter(this);
}

TransientNotice* TransientNotice::show(QWidget* anchor, const QString& text) {
    if (s_current) s_current->dismiss();
    auto* notice = new TransientNotice(text);
    notice->adjustSize();
    // Two pixels below the anchor's bottom edge, in screen coordinates.
    if (anchor) notice->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 2)));
    // The static show() hides the inherited one, so the base class has to be named.
    notice->QLabel::show();
    s_current = notice;
    return notice;
}

TransientNotice* TransientNotice::current() { return s_current.data(); }

void TransientNotice::dismiss() {
    qApp->removeEventFilter(this);
    // close() deletes the notice only later, through WA_DeleteOnClose; clearing the pointer here
    // makes current() null at once.
    if (s_current == this) s_current = nullptr;
    close();
}

bool TransientNotice::eventFilter(QObject*, QEvent* event) {
    // Only a new key or click: the release of the one that left the box comes after the
    // notice is shown and must not take it away.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: dismiss(); break;
    default: break;
    }
    return false;
}
