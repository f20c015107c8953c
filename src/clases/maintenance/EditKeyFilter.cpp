#include "EditKeyFilter.h"

#include "clases/forms/FieldValid.h"
#include "services/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A multi-line box, which makes a new line of Enter.
bool isMultiLine(const QWidget* w) {
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// A cell editor open in a grid: a widget inside an item view other than the view itself.
bool isCellEditor(const QWidget* w) {
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

bool isEnterOrEscape(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Remembers the Esc or Enter that an open list received. A list may close on the key's
// shortcut check or its press, and Qt may then hand the same press to the list box, from
// where it would climb to the window: such a key is still the list's. The record ends
// with the key's release, or when the event loop runs again, so a later key is never
// taken for it.
class ListKeys : public QObject {
public:
    static ListKeys& instance() {
        static ListKeys* keys = [] {
            auto* k = new ListKeys(qApp);
            qApp->installEventFilter(k);
            return k;
        }();
        return *keys;
    }
    bool heldByList(int key) const { return m_key == key; }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == m_key) m_key = 0;
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (!isEnterOrEscape(key) || !QApplication::activePopupWidget()) return false;
        if (m_key != key) {
            m_key = key;
            QTimer::singleShot(0, this, [this] { m_key = 0; });
        }
        return false;
    }

private:
    explicit ListKeys(QObject* parent) : QObject(parent) {}
    int m_key = 0;
};

}  // namespace

const QString EditKeyFilter::kDiscardQuestion = QStringLiteral("Está seguro que desea Cancelar los cambios");
const QString EditKeyFilter::kDiscardTitle = QStringLiteral("Atención");

EditKeyFilter::EditKeyFilter(Actions actions, QObject* parent) : QObject(parent), m_actions(std::move(actions)) {
    ListKeys::instance();
}

bool EditKeyFilter::cancelAsked() {
    if (!m_actions.changed || !m_actions.changed()) return true;
    return Dialogs::current().question(kDiscardQuestion, kDiscardTitle, Dialogs::YesNo, Dialogs::No);
}

void EditKeyFilter::watch(QWidget* window, QWidget* scope) {
    m_scope = scope;
    if (m_window == window) return;
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (window) window->installEventFilter(this);
}

bool EditKeyFilter::inScope(QWidget* focus, QObject* watched) const {
    // A key sent to the window itself, or while the focus is outside it, has no other
    // owner to tell.
    if (!focus || !m_scope || focus->window() != watched) return true;
    return focus == m_scope || m_scope->isAncestorOf(focus);
}

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    if (!enter && !escape) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!inScope(focus, watched)) return false;
    if (QApplication::activePopupWidget() || ListKeys::instance().heldByList(key->key())) return true;
    const bool editing = m_actions.editing && m_actions.editing();
    if (enter) {
        if (auto* b = qobject_cast<QAbstractButton*>(focus); b && focus->window() == watched) {
            if (b->isEnabled()) b->click();
            return true;
        }
        if (!editing || isMultiLine(focus) || isCellEditor(focus)) return false;
        // A list takes Enter as its own, open or closed: it never saves. A list with a
        // box of its own to type in is a box.
        if (auto* list = qobject_cast<QComboBox*>(focus); list && !list->isEditable()) return true;
        // The box being left by the save is checked first, as leaving it by Tab would:
        // an amount box still holding "12,50" must not be saved as zero.
        if (!runLeaveCheck(focus)) return true;
        if (m_actions.accept) m_actions.accept();
        return true;
    }
    // Esc of a cell editor is the cell's (its delegate discards the edit); whatever it
    // leaves closes nothing here.
    if (editing && !isCellEditor(focus) && m_actions.cancel && cancelAsked()) m_actions.cancel();
    return true;
}
