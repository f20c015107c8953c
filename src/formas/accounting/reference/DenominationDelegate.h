#pragma once
// The cell editors of the denominations grid: the description in a character box of
// at most 30 characters, the face value in a numeric box with the mask
// "9,999,999,999.99". Leaving a cell with Tab, Enter or their reverse first asks the
// cell check; a refused value keeps the editor open on the cell with what was typed.
#include <QStyledItemDelegate>
#include <functional>

class DenominationDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kDescriptionLength = 30;
    static inline const QString kAmountMask = QStringLiteral("9,999,999,999.99");

    // The check of a cell being left: the field and the text typed; it shows its own
    // message and answers false to keep the editor open.
    using CellCheck = std::function<bool(const QString& field, const QString& text)>;

    explicit DenominationDelegate(QObject* parent = nullptr);
    void setCellCheck(CellCheck check) { m_check = std::move(check); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    CellCheck m_check;
};
