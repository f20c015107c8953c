#pragma once
// The rows a statement reads, as one text for a test to compare: columns joined by "/",
// rows by " ", amounts at two decimals (so both engines read alike), dates as the layer
// writes them.
#include "db/Connection.h"

#include <gtest/gtest.h>

#include <QStringList>

inline QString rowsText(Connection& c, const QString& sql) {
    Cursor rows;
    EXPECT_TRUE(c.exec(sql, {}, &rows)) << c.lastError().toStdString();
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cols;
        for (int i = 0; i < rows.columnCount(); ++i) {
            const Value v = rows.value(r, i);
            cols << (v.type() == Value::Type::Decimal || v.type() == Value::Type::Double ? v.toDecimal().toString(2)
                                                                                         : v.toString());
        }
        out << cols.join(u'/');
    }
    return out.join(u' ');
}
