#pragma once
// The rows a query answers as "a|b|c" lines, in the query's order: what the database
// tests compare a table's contents with.
#include "db/Connection.h"

#include <gtest/gtest.h>

#include <QStringList>

inline QStringList listing(Connection& c, const QString& sql) {
    Cursor rows;
    EXPECT_TRUE(c.exec(sql, {}, &rows)) << c.lastError().toStdString();
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int k = 0; k < rows.columnCount(); ++k) cells << rows.value(r, k).toString();
        out << cells.join(u'|');
    }
    return out;
}
