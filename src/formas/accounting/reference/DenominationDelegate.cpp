/*
 * Chooses a cell's editor by the field name of its column and leaves that name on the editor as a
 * property. The event filter reads it back when a leaving key is pressed and passes it, with the
 * typed text, to the check, if one is set.
 */
#include "DenominationDelegate.h"

#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorTableModel.h"

#include <QKeyEvent>

namespace {
const char* const kFieldProperty = "denominationField";
}

DenominationDelegate::DenominationDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* DenominationDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    // Stays empty for a model that is not a CursorTableModel; the editor is then the description
    // box.
    QString field;
    if (auto* model = qobject_cast<const CursorTableModel*>(index.model())) {
        const auto cols = model->columns();
        if (index.column() >= 0 && index.column() < cols.size()) field = cols.at(index.column()).field;
    }
    QLineEdit* editor = nullptr;
    if (field == QLatin1String("ncifradeno")) {
        editor = new txtdetalle(kAmountMask, parent);
    } else {
        auto* box = new txttexcarc(parent);
        box->setMaxLength(kDescriptionLength);
        editor = box;
    }
    editor->setFrame(false);
    editor->setProperty(kFieldProperty, field);
    return editor;
}

bool DenominationDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_check) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool leaving = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
                             || key == Qt::Key_Enter;
        auto* editor = qobject_cast<QLineEdit*>(object);
        // Answering true swallows the key, so the base delegate neither commits the text nor
        // closes the editor.
        if (leaving && editor && !m_check(editor->property(kFieldProperty).toString(), editor->text()))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
