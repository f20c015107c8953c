/*
 * Reduces each editable control under a screen to one string, and later builds the strings again
 * to find what differs. take has to run after the controls are filled, because whatever they hold
 * at that moment counts as unchanged. Each control is held by a QPointer, so one destroyed in the
 * meantime reads as null and is skipped.
 */
#include "EditSnapshot.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// A part of another control (a list's drop-down or line box, a spinner's line box, a
// grid's cell editor), whose state its owner carries.
bool insideControl(const QWidget* w, const QWidget* scope) {
    // Stops at scope, so a screen that itself sits inside an item view does not have all its
    // controls taken for parts of that view.
    for (const QWidget* p = w->parentWidget(); p && p != scope; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

QString cellsOf(const QAbstractItemModel* m) {
    QString s;
    if (!m) return s;
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            s += i.data(Qt::EditRole).toString();
            // Separators keep neighbouring cells distinct: without them "1", "23" and "12", "3"
            // would both read "123".
            s += u'\x1f';
            s += i.data(Qt::CheckStateRole).toString();
            s += u'\x1e';
        }
        s += u'\n';
    }
    return s;
}

// The value of a control the user edits; null for any other widget.
QString stateOf(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    // Both parts are needed: typing in an editable list can change the text but not the index, and
    // two entries may share one text.
    if (auto* c = qobject_cast<const QComboBox*>(w)) return QString::number(c->currentIndex()) + u'\x1f' + c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? QString(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) : QString();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) return cellsOf(v->model());
    return {};
}

bool isEditable(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || (qobject_cast<const QAbstractButton*>(w) && static_cast<const QAbstractButton*>(w)->isCheckable());
}

}  // namespace

void EditSnapshot::take(QWidget* scope) {
    m_states.clear();
    if (!scope) return;
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        // Skipping inner parts keeps a spinner's line box from being recorded a second time.
        if (!isEditable(w) || insideControl(w, scope)) continue;
        m_states.push_back({w, stateOf(w)});
    }
}

bool EditSnapshot::changed() const {
    for (const State& s : m_states)
        if (s.control && stateOf(s.control) != s.value) return true;
    return false;
}
