// The table model over a Cursor: what each kind of column shows, edits written back as
// the right kind of value, refusals, and refresh after the cursor changed.
#include "clases/grid/CursorGrid.h"
#include "clases/grid/CursorTableModel.h"

#include <gtest/gtest.h>

#include <QHeaderView>

namespace {

Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

Cursor lines() {
    Cursor c({QStringLiteral("ccodigo"), QStringLiteral("nmonto"), QStringLiteral("dfecha"),
              QStringLiteral("ncuotas"), QStringLiteral("ntasa")});
    c.append({QStringLiteral("A1"), dec("1234.56"), QDate(2026, 3, 5), 12, dec("7.125")});
    c.append({QStringLiteral("B2"), dec("-0.5"), QDate(1900, 1, 1), 0, dec("10")});
    c.append({QStringLiteral("C3"), Value(), Value(), Value(), Value()});
    return c;
}

using Kind = CursorTableModel::Kind;

CursorTableModel::Column col(const char* field, const char* header, Kind kind, bool editable = false, int width = 0) {
    CursorTableModel::Column c;
    c.field = QString::fromLatin1(field);
    c.header = QString::fromUtf8(header);
    c.kind = kind;
    c.editable = editable;
    c.width = width;
    return c;
}

}  // namespace

TEST(GridCursorModel, ShowsEachKindOfColumn) {
    Cursor c = lines();
    CursorTableModel m(&c);
    m.setColumns({col("ccodigo", "Código", Kind::Text), col("nmonto", "Monto", Kind::Amount),
                  col("dfecha", "Fecha", Kind::Date), col("ncuotas", "Cuotas", Kind::Integer),
                  col("ntasa", "Tasa", Kind::Auto)});
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Monto");

    struct Case { int row, column; const char* shown; bool right; };
    const Case cases[] = {
        {0, 0, "A1", false},       {0, 1, "1,234.56", true}, {0, 2, "05/03/2026", false},
        {0, 3, "12", true},        {0, 4, "7.125", true},    {1, 1, "-0.50", true},
        {1, 2, "", false},         // the system's empty date shows blank
        {1, 4, "10.00", true},     {2, 1, "", true},         {2, 2, "", false},
    };
    for (const Case& k : cases) {
        const QModelIndex i = m.index(k.row, k.column);
        EXPECT_EQ(m.data(i).toString(), QString::fromLatin1(k.shown)) << k.row << "," << k.column;
        const auto align = Qt::Alignment(m.data(i, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(align & Qt::AlignRight), k.right) << k.row << "," << k.column;
    }
}

// A column the screen aligns keeps that alignment whatever its kind (a date centred, an
// amount to the left); the others stay aligned by kind; always centred vertically.
TEST(GridCursorModel, ColumnAlignmentSetByTheScreen) {
    Cursor c = lines();
    CursorTableModel m(&c);
    m.setColumns({col("ccodigo", "Código", Kind::Text), col("nmonto", "Monto", Kind::Amount),
                  col("dfecha", "Fecha", Kind::Date), col("ncuotas", "Cuotas", Kind::Integer)});
    m.setAlignment(QStringLiteral("dfecha"), Qt::AlignHCenter);
    m.setAlignment(QStringLiteral("nmonto"), Qt::AlignLeft | Qt::AlignBottom);   // the vertical part ignored
    m.setAlignment(QStringLiteral("ccodigo"), Qt::AlignRight);
    m.setAlignment(QStringLiteral("nada"), Qt::AlignRight);   // not shown: nothing changes
    const struct { int column; Qt::Alignment horizontal; } cases[] = {
        {0, Qt::AlignRight}, {1, Qt::AlignLeft}, {2, Qt::AlignHCenter}, {3, Qt::AlignRight},
    };
    for (const auto& k : cases)
        for (int row = 0; row < m.rowCount(); ++row) {
            const auto align = Qt::Alignment(m.data(m.index(row, k.column), Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(align & Qt::AlignHorizontal_Mask, k.horizontal) << row << "," << k.column;
            EXPECT_EQ(align & Qt::AlignVertical_Mask, Qt::AlignVCenter) << row << "," << k.column;
        }
    EXPECT_EQ(m.columns().at(2).alignment, Qt::AlignHCenter);
    // The text shown does not change with the alignment.
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "05/03/2026");
}

// Without columns named, every column of the cursor is shown as it comes.
TEST(GridCursorModel, EveryColumnByDefault) {
    Cursor c = lines();
    CursorTableModel m(&c);
    EXPECT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "ncuotas");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "05/03/2026");
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
}

// Edits of editable columns go into the cursor as the column's kind of value; text that
// cannot be read, a column not editable or a screen's check refuse the edit and leave the
// cursor unchanged.
TEST(GridCursorModel, EditsWriteTheRightKindOfValue) {
    Cursor c = lines();
    CursorTableModel m(&c);
    m.setColumns({col("ccodigo", "Código", Kind::Text), col("nmonto", "Monto", Kind::Amount, true),
                  col("dfecha", "Fecha", Kind::Date, true), col("ncuotas", "Cuotas", Kind::Integer, true),
                  col("ntasa", "Tasa", Kind::Auto, true)});
    QStringList edited;
    QObject::connect(&m, &CursorTableModel::cellEdited,
                     [&](int row, const QString& field) { edited << QStringLiteral("%1:%2").arg(row).arg(field); });

    EXPECT_TRUE(m.setData(m.index(0, 1), QStringLiteral("2,500.555")));
    EXPECT_EQ(c.value(0, QStringLiteral("nmonto")).type(), Value::Type::Decimal);
    EXPECT_EQ(c.value(0, QStringLiteral("nmonto")).toDecimal(), dec("2500.56"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "2,500.56");

    EXPECT_TRUE(m.setData(m.index(1, 2), QStringLiteral("31/12/2026")));
    EXPECT_EQ(c.value(1, QStringLiteral("dfecha")).type(), Value::Type::Date);
    EXPECT_EQ(c.value(1, QStringLiteral("dfecha")).toDate(), QDate(2026, 12, 31));

    EXPECT_TRUE(m.setData(m.index(2, 3), QStringLiteral("36")));
    EXPECT_EQ(c.value(2, QStringLiteral("ncuotas")).type(), Value::Type::Integer);
    EXPECT_EQ(c.value(2, QStringLiteral("ncuotas")).toInt(), 36);

    EXPECT_TRUE(m.setData(m.index(0, 4), QStringLiteral("8.5")));   // follows the value: Decimal
    EXPECT_EQ(c.value(0, QStringLiteral("ntasa")).toDecimal(), dec("8.5"));
    EXPECT_EQ(edited, (QStringList{"0:nmonto", "1:dfecha", "2:ncuotas", "0:ntasa"}));

    const Cursor before = c;
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("doce")));
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("31/02/2026")));
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("31/12/26")));
    EXPECT_FALSE(m.setData(m.index(0, 3), QStringLiteral("1.5")));
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("Z9")));   // not editable
    m.setEditCheck([](int, const QString& field, const Value& v) {
        return field != QLatin1String("nmonto") || !v.toDecimal().isNegative();
    });
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("-1")));
    EXPECT_TRUE(m.setData(m.index(0, 1), QStringLiteral("1")));
    EXPECT_EQ(c.value(0, QStringLiteral("nmonto")).toDecimal(), Decimal(1));
    for (int r = 0; r < c.rowCount(); ++r)
        for (int k = 2; k < c.columnCount(); ++k)
            EXPECT_EQ(c.value(r, k), before.value(r, k)) << r << "," << k;
    EXPECT_EQ(c.value(0, QStringLiteral("ccodigo")).toString(), "A1");
}

// The grid shows the cursor again after it changed and keeps the cursor on its current
// row; the widths given are applied.
TEST(GridCursorModel, GridRefreshAndCurrentRow) {
    Cursor c = lines();
    CursorGrid grid;
    grid.setColumns({QStringLiteral("ccodigo"), QStringLiteral("nmonto")},
                    {QStringLiteral("Código"), QStringLiteral("Monto")}, {70, 130});
    grid.setSource(&c);
    grid.rows()->setKind(QStringLiteral("nmonto"), Kind::Amount);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.columnWidth(1), 130);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "1,234.56");

    grid.setCurrentRow(1);
    EXPECT_EQ(c.currentRow(), 1);
    grid.selectRow(2);
    EXPECT_EQ(c.currentRow(), 2);

    c.append({QStringLiteral("D4"), dec("99")});
    c.goTo(3);
    grid.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, 1)).toString(), "99.00");

    c.replace(0, QStringLiteral("nmonto"), dec("5"));
    grid.rows()->refreshRow(0);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "5.00");
    EXPECT_EQ(grid.columnWidth(0), 70);
}
