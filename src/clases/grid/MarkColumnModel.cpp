/*
 * Presents one cursor field as a check box: data reports any non-zero value as ticked, flags makes
 * the cell checkable, and setData accepts nothing but a check-state change there. Other cells come
 * from the base model with editing removed, even where setEditable allowed it.
 */
#include "MarkColumnModel.h"

MarkColumnModel::MarkColumnModel(Cursor* source, QString markField, QObject* parent)
    : CursorTableModel(source, parent), m_field(std::move(markField)) {}

QVariant MarkColumnModel::data(const QModelIndex& index, int role) const {
    if (index.column() == markColumn() && source()) {
        if (role == Qt::CheckStateRole) return source()->value(index.row(), m_field).toInt() ? Qt::Checked : Qt::Unchecked;
        // Empty, so the stored 1 or 0 is not drawn beside the box.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
    }
    return CursorTableModel::data(index, role);
}

Qt::ItemFlags MarkColumnModel::flags(const QModelIndex& index) const {
    if (index.column() == markColumn()) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return CursorTableModel::flags(index) & ~Qt::ItemIsEditable;
}

bool MarkColumnModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.column() != markColumn() || role != Qt::CheckStateRole || !source()) return false;
    const bool marked = value.toInt() == Qt::Checked;
    if (onMark)
        onMark(index.row(), marked);
    else
        source()->replace(index.row(), m_field, marked ? 1 : 0);
    emit dataChanged(index, index);
    return true;
}
