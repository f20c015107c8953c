#pragma once
// Shows a Cursor in a table view: the columns the screen names (all of the cursor's by
// default), each with its header, width and kind. Amounts are shown "999,999,999.99"
// and right-aligned, dates dd/MM/yyyy (the system's empty date as blank); a screen may
// align a column otherwise. Columns the
// screen marks editable write back into the cursor as a value of the column's kind; a
// screen's edit check may refuse a value. The cursor is not watched: call refresh()
// after changing it (refreshRow after changing one row).
#include "db/Cursor.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>

class CursorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind {
        Auto,      // as the value comes: numbers right-aligned, dates dd/MM/yyyy
        Text,
        Amount,    // Decimal, grouped, `decimals` places
        Integer,
        Date,
        DateTime,  // dd/MM/yyyy HH:mm:ss
    };
    struct Column {
        QString field;
        QString header;         // the field's name when empty
        int width = 0;          // pixels; 0 leaves the view's default
        Kind kind = Kind::Auto;
        bool editable = false;
        int decimals = 2;       // Amount
        // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; none: by kind (numbers
        // right, the rest left). Always centred vertically.
        Qt::Alignment alignment = {};
    };
    // Refuses an edit by answering false; it may show its own message.
    using EditCheck = std::function<bool(int row, const QString& field, const Value& value)>;

    explicit CursorTableModel(Cursor* source = nullptr, QObject* parent = nullptr);

    Cursor* source() const { return m_source; }
    void setSource(Cursor* source);

    // The columns shown. An empty list shows every column of the cursor.
    void setColumns(const QList<Column>& columns);
    // The common case: fields with their headers and widths (missing ones default).
    void setColumns(const QStringList& fields, const QStringList& headers = {}, const QList<int>& widths = {});
    QList<Column> columns() const;
    int columnOf(const QString& field) const;  // -1 when not shown
    void setKind(const QString& field, Kind kind, int decimals = 2);
    void setEditable(const QString& field, bool editable);
    void setAlignment(const QString& field, Qt::Alignment horizontal);
    void setEditCheck(EditCheck check) { m_check = std::move(check); }
    // The text colour of a row (none: the view's); a screen colours rows by their data.
    using RowColour = std::function<QColor(const Cursor& rows, int row)>;
    void setRowColour(RowColour colour) { m_rowColour = std::move(colour); }

    // After the cursor changed.
    void refresh();
    void refreshRow(int row);

    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A cell was changed by the user's edit (after it was written into the cursor).
    void cellEdited(int row, const QString& field);

private:
    std::optional<Column> columnAt(int c) const;
    Kind kindOf(const Column& col, const Value& v) const;
    // The typed text as a value of the column's kind; nullopt when it cannot be read.
    std::optional<Value> parse(const Column& col, const Value& current, const QString& text) const;

    Cursor* m_source = nullptr;
    QList<Column> m_columns;   // empty: every column of the cursor
    RowColour m_rowColour;
    EditCheck m_check;
};
