#pragma once
// The lines of the journal-entry editor (curdetasie_0004) as the grid shows them: the
// account, held without separators, is shown and edited through the account mask; a
// line whose account the chart does not hold shows its description in red.
#include "clases/grid/CursorTableModel.h"

class cofpediasiModel : public CursorTableModel {
    Q_OBJECT
public:
    cofpediasiModel(Cursor* lines, const QString& mask, QObject* parent = nullptr);

    // The field shown in a column.
    QString fieldAt(int column) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The user accepted an account in a line (after cellEdited); `before` is the account
    // the cell held, without separators.
    void accountAccepted(int row, const QString& before);

private:
    const QString& m_mask;
};
