#pragma once
// The cell editors of the journal-entry editor's lines: the account in a character box
// under the account mask, the amounts in numeric boxes ("999,999,999,999.99"), the
// document (25 characters) and the detail (120) in character boxes, the cost centre in a
// list of the cost centres (code and description). Keys typed in an open editor go first
// to the grid's key handler, which answers true when it took the key.
#include <QStyledItemDelegate>
#include <functional>

class Cursor;
class QKeyEvent;

class cofpediasiDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static inline const QString kAmountMask = QStringLiteral("999,999,999,999.99");
    static constexpr int kDocumentLength = 25;
    static constexpr int kDetailLength = 120;

    using KeyHandler = std::function<bool(QKeyEvent* key)>;

    cofpediasiDelegate(const QString& mask, const Cursor& centres, QObject* parent = nullptr);
    void setKeyHandler(KeyHandler handler) { m_keys = std::move(handler); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // What the user types in the detail cell, as it is typed.
    void detailTyped(const QString& text);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    const QString& m_mask;
    const Cursor& m_centres;
    KeyHandler m_keys;
};
