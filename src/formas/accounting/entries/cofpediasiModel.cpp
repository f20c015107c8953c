/*
 * Shows the lines list with its accounts masked and stores typed accounts without separators. The
 * account cell, the tooltips and the colour of the description are handled here; the other cells
 * and roles go to the base model. An accepted account is announced only after the write succeeded,
 * so a listener finds the new account in the list and gets the old one as an argument.
 */
#include "cofpediasiModel.h"

#include "services/Helpers.h"

#include <QBrush>

namespace {

const QString kAccountTip = QStringLiteral(
    "La Tecla ' Enter ' Busca una Cta. en el Catálogo y Las Teclas ' Ctrl + Delete '  Borra la Línea");
const QString kDetailTip = QStringLiteral("La Tecla ' Enter ' Inserta una Línea Nueva");

}  // namespace

// The mask is held by reference: the caller's string must outlive the model, and a mask changed
// there is used from the next read on.
cofpediasiModel::cofpediasiModel(Cursor* lines, const QString& mask, QObject* parent)
    : CursorTableModel(lines, parent), m_mask(mask) {}

// A column out of range gives an empty name, which matches none of the fields tested below, so
// such a cell falls through to the base model.
QString cofpediasiModel::fieldAt(int column) const {
    const auto cols = columns();
    return column >= 0 && column < cols.size() ? cols.at(column).field : QString();
}

QVariant cofpediasiModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !source()) return {};
    const QString field = fieldAt(index.column());
    // The edit role is masked like the display role, so an editor is given the same text as the
    // cell shows.
    if (field == QLatin1String("ccuentacon") && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const QString account = source()->value(index.row(), field).toString();
        return account.isEmpty() ? QString() : fun_actmascara(account, m_mask);
    }
    if (role == Qt::ToolTipRole) {
        if (field == QLatin1String("ccuentacon")) return kAccountTip;
        if (field == QLatin1String("cdetalleli")) return kDetailTip;
    }
    if (role == Qt::ForegroundRole && field == QLatin1String("cdescripci")
        && source()->value(index.row(), QStringLiteral("unknown_account")).toInt() != 0)
        return QBrush(Qt::red);
    return CursorTableModel::data(index, role);
}

QVariant cofpediasiModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        const QString field = fieldAt(section);
        if (field == QLatin1String("ccuentacon")) return kAccountTip;
        if (field == QLatin1String("cdetalleli")) return kDetailTip;
    }
    return CursorTableModel::headerData(section, orientation, role);
}

bool cofpediasiModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const QString field = fieldAt(index.column());
    if (field != QLatin1String("ccuentacon") || !source()) return CursorTableModel::setData(index, value, role);
    // Read before the write, which replaces it.
    const QString before = source()->value(index.row(), field).toString();
    if (!CursorTableModel::setData(index, fun_elimascara(value.toString()), role)) return false;
    emit accountAccepted(index.row(), before);
    return true;
}
