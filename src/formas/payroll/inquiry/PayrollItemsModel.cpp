/*
 * Shows a cursor of payroll items in a Qt view without copying them: m_shown maps each view row to
 * an item row, and text() works out a cell when the view asks for it. setItems() takes the cursor
 * over and shows all its rows; showMember() then rebuilds only the map, so it has to come after
 * setItems(). The grid is read-only, as no index is given an editable flag.
 */
#include "PayrollItemsModel.h"

#include <QBrush>
#include <QColor>

namespace {

const char* const kHeaders[] = {"ID_Asoc.", "Producto", "Crédito", "Cuota Real", "Cuota Paga", "Saldo", "Tipo Mov.", "Apl.",
                                "ST", "Deudor"};
// Must match the length of kHeaders and the cases in text(); headerData() relies on it as the
// bound before it indexes kHeaders.
constexpr int kColumns = 10;

}  // namespace

PayrollItemsModel::PayrollItemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void PayrollItemsModel::setItems(Cursor items) {
    beginResetModel();
    m_items = std::move(items);
    const auto at = [this](const char* name) { return m_items.columnIndex(QString::fromLatin1(name)); };
    // Filled by position, so this order must follow the fields of Columns. All of them are int, so
    // a swap would compile and put figures under the wrong heading.
    m_cols = {at("cidasociad"), at("ccoddeducc"), at("cnumdeducc"), at("cnumoperac"), at("ncuotareal"), at("ncuotapaga"),
              at("npagosacum"), at("nsaldoactu"), at("ctipomovim"), at("corigaplic"), at("cstatuspla"), at("ciddeudorf"),
              at("caplicareg")};
    m_shown.resize(size_t(m_items.rowCount()));
    // The map starts as the identity: three items give 0, 1, 2.
    for (int r = 0; r < m_items.rowCount(); ++r) m_shown[size_t(r)] = r;
    endResetModel();
}

void PayrollItemsModel::showMember(const QString& member) {
    beginResetModel();
    m_shown.clear();
    const QString id = member.trimmed();
    // With items of members A, B, A, asking for A gives m_shown = {0, 2}. An id without items
    // leaves the grid empty.
    for (int r = 0; r < m_items.rowCount(); ++r)
        if (id.isEmpty() || m_items.value(r, m_cols.member).toString().trimmed() == id) m_shown.push_back(r);
    endResetModel();
}

QString PayrollItemsModel::memberAt(int row) const {
    if (row < 0 || row >= int(m_shown.size())) return {};
    return m_items.value(m_shown[size_t(row)], m_cols.member).toString().trimmed();
}

int PayrollItemsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }
int PayrollItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// The item argument is a row of m_items, already translated through m_shown, and not a row of the
// view.
QString PayrollItemsModel::text(int item, int col) const {
    // A negative index stands for a column the cursor lacks: text becomes blank and amounts become
    // zero instead of reading a bad column.
    const auto trimmed = [&](int c) { return c < 0 ? QString() : m_items.value(item, c).toString().trimmed(); };
    const auto amount = [&](int c) { return c < 0 ? Decimal(0) : m_items.value(item, c).toDecimal(); };
    switch (col) {
    case 0: return trimmed(m_cols.member);
    case 1: return trimmed(m_cols.product) + QStringLiteral("-") + trimmed(m_cols.instance);
    case 2: return trimmed(m_cols.operation);
    case 3: return amount(m_cols.due).toGroupedString(2);
    // One column adds two fields: 150 in ncuotapaga and 50 in npagosacum show as 200.
    case 4: return (amount(m_cols.paid) + amount(m_cols.accumulated)).toGroupedString(2);
    case 5: return amount(m_cols.balance).toGroupedString(2);
    case 6: return trimmed(m_cols.movement);
    case 7: return trimmed(m_cols.applied);
    case 8: return trimmed(m_cols.status);
    case 9: return trimmed(m_cols.debtor);
    }
    return {};
}

QVariant PayrollItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_shown.size())) return {};
    const int item = m_shown[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(item, index.column());
    case Qt::TextAlignmentRole:
        return int((index.column() >= 3 && index.column() <= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // A red member id: the item's commitment mark is "N" (it has guarantees).
        if (index.column() == 0)
            return QBrush(m_cols.commitment >= 0 && m_items.value(item, m_cols.commitment).toString().trimmed() == u"N"
                              ? QColor(Qt::red)
                              : QColor(Qt::black));
        return {};
    // Cells repeat the tip of their heading; columns 0, 7 and 8 have one and the others give none.
    case Qt::ToolTipRole: return headerData(index.column(), Qt::Horizontal, Qt::ToolTipRole);
    }
    return {};
}

QVariant PayrollItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return QString::fromUtf8(kHeaders[section]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case 0: return QStringLiteral("Color Rojo Indica TIENE FIANZAS. >F12: Ver Detalles Asociado.");
        case 7: return QString::fromUtf8("(S)Crédito, (C)Cajas, (P)Planillas, (T)Tránsito, (O)Cobros.");
        case 8: return QString::fromUtf8("(T)Tránsito, (P)Pendiente, (A)Aplicado, (U)Anulado.");
        }
    }
    return {};
}

Qt::ItemFlags PayrollItemsModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
