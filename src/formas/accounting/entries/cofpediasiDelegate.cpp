/*
 * Opens the editor that fits a cell's column and moves values between it and the line cursor. Qt
 * calls createEditor, then setEditorData to fill the box, then setModelData to store what was
 * entered. The last two recognise the editor by its class, so a new kind of box needs a branch in
 * both. Keys typed meanwhile pass through eventFilter first.
 */
#include "cofpediasiDelegate.h"

#include "cofpediasiModel.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"

#include <QKeyEvent>

namespace {

const char* const kFieldProperty = "lineField";

// Empty when the index belongs to another model class, as behind a proxy; createEditor then falls
// through to a plain text box.
QString fieldOf(const QModelIndex& index) {
    auto* model = qobject_cast<const cofpediasiModel*>(index.model());
    return model ? model->fieldAt(index.column()) : QString();
}

}  // namespace

// The mask and the centres are kept as references, so both must outlive the delegate; in return
// each new editor sees their present contents.
cofpediasiDelegate::cofpediasiDelegate(const QString& mask, const Cursor& centres, QObject* parent)
    : QStyledItemDelegate(parent), m_mask(mask), m_centres(centres) {}

QWidget* cofpediasiDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QString field = fieldOf(index);
    QWidget* editor = nullptr;
    if (field == QLatin1String("ccodcentro")) {
        auto* list = new cmbingrsql(parent);
        // The blank entry lets the user take the centre off a line.
        list->addBoundItem(QString(), QString());
        for (int r = 0; r < m_centres.rowCount(); ++r) {
            const QString code = m_centres.value(r, QStringLiteral("ccodcentro")).toString();
            list->addBoundItem(code + QStringLiteral("  ") + m_centres.value(r, QStringLiteral("cdescentro")).toString(),
                               code);
        }
        editor = list;
    } else if (field == QLatin1String("nmontodebe") || field == QLatin1String("nmontohabe")) {
        auto* box = new txtdetalle(kAmountMask, parent);
        box->setMinimum(Decimal());
        box->setFrame(false);
        editor = box;
    } else {
        auto* box = new txttexcarc(parent);
        if (field == QLatin1String("ccuentacon")) box->setEntryMask(m_mask);
        else box->setMaxLength(field == QLatin1String("cdocurefer") ? kDocumentLength : kDetailLength);
        if (field == QLatin1String("cdetalleli"))
            connect(box, &QLineEdit::textEdited, this, &cofpediasiDelegate::detailTyped);
        box->setFrame(false);
        editor = box;
    }
    editor->setProperty(kFieldProperty, field);
    return editor;
}

void cofpediasiDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* model = qobject_cast<const cofpediasiModel*>(index.model());
    if (!model || !model->source()) return;
    const QString field = fieldOf(index);
    // Amounts and centres are read raw from the cursor, whereas the text boxes take the model's
    // edit text.
    const Value v = model->source()->value(index.row(), field);
    if (auto* list = qobject_cast<cmbingrsql*>(editor)) list->setValue(v.toString());
    else if (auto* amount = qobject_cast<txtdetalle*>(editor)) amount->setValue(v.toDecimal());
    else if (auto* box = qobject_cast<txttexcarc*>(editor)) box->setValue(model->data(index, Qt::EditRole).toString());
}

void cofpediasiDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<cmbingrsql*>(editor)) model->setData(index, list->value().toString());
    // An amount is taken only when the user typed in its cell: leaving an amount cell
    // untouched (Tab through it) must not count as entering that side of the line, which
    // empties the other side.
    else if (auto* amount = qobject_cast<txtdetalle*>(editor)) {
        if (amount->isModified()) model->setData(index, amount->value().toString(2));
    }
    else if (auto* box = qobject_cast<txttexcarc*>(editor)) model->setData(index, box->value());
}

bool cofpediasiDelegate::eventFilter(QObject* editor, QEvent* event) {
    // Returning true swallows the key before the box sees it; a key not taken goes on to Qt's own
    // handling of Tab, Enter and Escape.
    if (event->type() == QEvent::KeyPress && m_keys && m_keys(static_cast<QKeyEvent*>(event))) return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}
