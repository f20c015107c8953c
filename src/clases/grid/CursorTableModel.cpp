/*
 * Answers a table view's questions straight from a cursor: each cell is read by its column's field
 * name when asked for, and nothing is cached. An edit takes the reverse path, through parse, the
 * optional check and the cursor's replace, and is announced only once written. While m_columns is
 * empty the columns are derived from the cursor on demand; setKind, setEditable and setAlignment
 * first copy that derived list into m_columns so there is an entry to alter. The cursor is a bare
 * pointer that this class never deletes, so it must stay alive until setSource replaces it.
 */
#include "CursorTableModel.h"

#include "core/Dates.h"
#include "core/Text.h"

#include <QSize>

CursorTableModel::CursorTableModel(Cursor* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source) {}

void CursorTableModel::setSource(Cursor* source) {
    beginResetModel();
    // Swapped inside a reset because row and column counts may both change. Explicit columns, the
    // row colour and the edit check stay in force for the new cursor.
    m_source = source;
    endResetModel();
}

void CursorTableModel::setColumns(const QList<Column>& columns) {
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void CursorTableModel::setColumns(const QStringList& fields, const QStringList& headers, const QList<int>& widths) {
    QList<Column> cols;
    for (int i = 0; i < fields.size(); ++i) {
        Column c;
        c.field = fields.at(i).trimmed().toLower();
        // value(i) gives a default past the end of a list, so the lists may be shorter than
        // fields. With fields "a", "b" and the single header "A", "b" gets an empty header, which
        // headerData shows as "b", and width 0 if no width is given.
        c.header = headers.value(i);
        c.width = widths.value(i);
        cols << c;
    }
    setColumns(cols);
}

QList<CursorTableModel::Column> CursorTableModel::columns() const {
    if (!m_columns.isEmpty() || !m_source) return m_columns;
    QList<Column> all;
    for (const QString& f : m_source->columns()) {
        Column c;
        c.field = f;
        all << c;
    }
    return all;
}

int CursorTableModel::columnOf(const QString& field) const {
    const QList<Column> cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void CursorTableModel::setKind(const QString& field, Kind kind, int decimals) {
    // Without this copy, i would come from the derived list while m_columns is still empty, and
    // m_columns[i] would be out of range. From here on the column list is fixed: a later setSource
    // no longer brings in the new cursor's own columns.
    if (m_columns.isEmpty()) m_columns = columns();
    const int i = columnOf(field);
    if (i < 0) return;
    m_columns[i].kind = kind;
    m_columns[i].decimals = decimals;
    emit dataChanged(index(0, i), index(rowCount() - 1, i));
}

void CursorTableModel::setEditable(const QString& field, bool editable) {
    if (m_columns.isEmpty()) m_columns = columns();
    const int i = columnOf(field);
    if (i >= 0) m_columns[i].editable = editable;
}

void CursorTableModel::setAlignment(const QString& field, Qt::Alignment horizontal) {
    if (m_columns.isEmpty()) m_columns = columns();
    const int i = columnOf(field);
    if (i < 0) return;
    // Vertical bits are dropped, since data adds the vertical centring itself. A value with no
    // horizontal bit becomes 0, which puts the column back to alignment by kind.
    m_columns[i].alignment = horizontal & Qt::AlignHorizontal_Mask;
    emit dataChanged(index(0, i), index(rowCount() - 1, i), {Qt::TextAlignmentRole});
}

void CursorTableModel::refresh() {
    // A full reset makes attached views drop their selection, current cell and open editor;
    // refreshRow keeps them, but cannot report added or removed rows.
    beginResetModel();
    endResetModel();
}

void CursorTableModel::refreshRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int CursorTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int CursorTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (!m_columns.isEmpty()) return int(m_columns.size());
    return m_source ? m_source->columnCount() : 0;
}

// Does the range check for its callers: nullopt stands for a column that does not exist, so they
// can pass a view's section number directly.
std::optional<CursorTableModel::Column> CursorTableModel::columnAt(int c) const {
    if (!m_columns.isEmpty()) {
        if (c < 0 || c >= m_columns.size()) return std::nullopt;
        return m_columns.at(c);
    }
    // Every column of the cursor, shown as it comes.
    if (!m_source || c < 0 || c >= m_source->columnCount()) return std::nullopt;
    Column automatic;
    automatic.field = m_source->columns().at(c);
    return automatic;
}

// An Auto column is resolved cell by cell from the value's own type, so two rows of one column may
// differ in kind. Types not listed, decimals among them, stay Auto and are told apart by the
// caller.
CursorTableModel::Kind CursorTableModel::kindOf(const Column& col, const Value& v) const {
    if (col.kind != Kind::Auto) return col.kind;
    switch (v.type()) {
    case Value::Type::Integer: return Kind::Integer;
    case Value::Type::Date: return Kind::Date;
    case Value::Type::DateTime: return Kind::DateTime;
    default: return Kind::Auto;
    }
}

QString CursorTableModel::displayText(int row, int column) const {
    const std::optional<Column> col = columnAt(column);
    if (!col || !m_source) return {};
    const Value v = m_source->value(row, col->field);
    if (v.isNull()) return {};
    switch (kindOf(*col, v)) {
    case Kind::Amount: return v.toDecimal().rounded(col->decimals).toGroupedString(col->decimals);
    case Kind::Integer: return QString::number(v.toInt());
    case Kind::Date: return dates::isEmptyDate(v.toDate()) ? QString() : dates::toDmy(v.toDate());
    case Kind::DateTime:
        return dates::isEmptyDate(v.toDateTime()) ? QString() : dates::toDmyHms(v.toDateTime());
    case Kind::Text: break;
    case Kind::Auto:
        if (v.type() == Value::Type::Decimal) {
            // At least two decimals, as the amounts are read.
            const QString plain = v.toDecimal().toPlainString();
            const qsizetype point = plain.indexOf(u'.');
            // Counts the digits after the point so that none is lost: "3.14159" has size 7 and
            // point 1, giving 5 places; "12.5" gives 1 and is raised to 2; "7" has no point, gives
            // 0 and is also raised to 2.
            const int places = point < 0 ? 0 : int(plain.size() - point - 1);
            return v.toDecimal().toString(std::max(2, places));
        }
        break;
    }
    return v.toString();
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_source) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // An editor opens with the same text the cell shows, group separators included, which is
        // why parse removes commas from whole numbers and doubles.
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const std::optional<Column> col = columnAt(index.column());
        if (!col) return {};
        if (col->alignment) return int(col->alignment | Qt::AlignVCenter);
        const Value v = m_source->value(index.row(), col->field);
        const Kind k = kindOf(*col, v);
        const bool number = k == Kind::Amount || k == Kind::Integer || (k == Kind::Auto && v.isNumeric());
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        // The callback reads the cursor itself, so a row beyond its current end, possible when it
        // shrank before a refresh, is kept from it.
        if (m_rowColour && index.row() < m_source->rowCount()) return m_rowColour(*m_source, index.row());
        return {};
    default:
        return {};
    }
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    const std::optional<Column> col = columnAt(section);
    if (!col) return {};
    if (role == Qt::DisplayRole) return col->header.isEmpty() ? col->field : col->header;
    return {};
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const std::optional<Column> col = columnAt(index.column());
    if (col && col->editable) f |= Qt::ItemIsEditable;
    return f;
}

// Two empty results differ here: nullopt means the text cannot be read and the edit is refused,
// while a null Value is a valid answer that clears a date.
std::optional<Value> CursorTableModel::parse(const Column& col, const Value& current, const QString& text) const {
    const QString t = text.trimmed();
    Kind k = col.kind;
    // An Auto column takes the type of the value being replaced, so the cell keeps its type. A
    // value of any type not listed is edited as text.
    if (k == Kind::Auto) {
        switch (current.type()) {
        case Value::Type::Integer: k = Kind::Integer; break;
        case Value::Type::Decimal: {
            auto d = t.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(t);
            if (!d) return std::nullopt;
            return Value(*d);
        }
        case Value::Type::Double: {
            bool ok = t.isEmpty();
            const double d = t.isEmpty() ? 0.0 : QString(t).remove(u',').toDouble(&ok);
            if (!ok) return std::nullopt;
            return Value(d);
        }
        case Value::Type::Date: k = Kind::Date; break;
        case Value::Type::DateTime: k = Kind::DateTime; break;
        default: k = Kind::Text;
        }
    }
    switch (k) {
    case Kind::Amount: {
        auto d = t.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(t);
        if (!d) return std::nullopt;
        // Rounded to the places the column displays, so the stored amount is not finer than the
        // one shown.
        return Value(d->rounded(col.decimals));
    }
    case Kind::Integer: {
        if (t.isEmpty()) return Value(qint64(0));
        bool ok = false;
        // "1,250" gives 1250; "12.5" fails the conversion and is refused, not truncated.
        const qint64 n = QString(t).remove(u',').toLongLong(&ok);
        if (!ok) return std::nullopt;
        return Value(n);
    }
    case Kind::Date: {
        if (t.isEmpty()) return Value();
        const QDate d = dates::fromDmy(t);
        if (!d.isValid()) return std::nullopt;
        return Value(d);
    }
    case Kind::DateTime: {
        if (t.isEmpty()) return Value();
        QDateTime dt = dates::fromDmyHms(t);
        // A date typed without a time is accepted as midnight of that day; the edit is refused
        // only if both readings fail.
        if (!dt.isValid()) {
            const QDate d = dates::fromDmy(t);
            if (!d.isValid()) return std::nullopt;
            dt = QDateTime(d, QTime(0, 0));
        }
        return Value(dt);
    }
    case Kind::Text:
    case Kind::Auto: break;
    }
    // Uses the text as typed, not the trimmed t, so leading spaces survive in text columns.
    return Value(text::rtrim(text));
}

bool CursorTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !m_source) return false;
    const std::optional<Column> col = columnAt(index.column());
    if (!col || !col->editable) return false;
    const int row = index.row();
    const QString field = col->field;
    const auto v = parse(*col, m_source->value(row, field), value.toString());
    if (!v) return false;
    // The check sees the converted value before anything is written, so a refusal leaves the
    // cursor as it was.
    if (m_check && !m_check(row, field, *v)) return false;
    if (!m_source->replace(row, field, *v)) return false;
    // Only the edited cell is announced. A cellEdited handler that alters other fields of the row
    // has to call refreshRow for them to be redrawn.
    emit dataChanged(index, index);
    emit cellEdited(row, field);
    return true;
}
