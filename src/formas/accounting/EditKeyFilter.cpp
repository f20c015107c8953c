/*
 * Turns Enter and Esc presses into the accept and cancel callbacks, and consumes them only while
 * the editing callback answers true; other events go on to their target.
 */
#include "EditKeyFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

EditKeyFilter::EditKeyFilter(QObject* parent, std::function<bool()> editing, std::function<void()> accept,
                             std::function<void()> cancel)
    : QObject(parent), m_editing(std::move(editing)), m_accept(std::move(accept)), m_cancel(std::move(cancel)) {
    parent->installEventFilter(this);
}

bool EditKeyFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries KeypadModifier, so that one and Shift are let through;
    // Ctrl+Enter, for example, is left alone.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    if ((!enter && !escape) || !m_editing()) return false;
    if (enter) {
        if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            b->click();
            return true;
        }
        m_accept();
    } else {
        m_cancel();
    }
    return true;
}
