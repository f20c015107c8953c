#include "RowInsert.h"

#include "db/ColumnFit.h"
#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <QStringList>

namespace bankdocs {

bool insertRow(Connection& c, const QString& table, const Columns& values, QString* problem) {
    Columns fit = values;
    *problem = columnfit::fit(c, table, fit);
    if (!problem->isEmpty()) return false;
    QStringList cols, marks;
    Params p;
    for (const auto& [col, v] : fit) {
        cols << col;
        marks << QStringLiteral("?");
        p.push_back(v);
    }
    if (c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), p)) return true;
    *problem = sqlErrorMessage(c);
    return false;
}

bool insertRows(Connection& c, const QString& table, const std::vector<Columns>& rows, QString* problem) {
    if (rows.empty()) return true;
    QStringList cols;
    for (const auto& column : rows.front()) cols << column.first;
    std::vector<Params> values;
    for (const Columns& row : rows) {
        Columns fit = row;
        *problem = columnfit::fit(c, table, fit);
        if (!problem->isEmpty()) return false;
        Params p;
        for (const auto& column : fit) p.push_back(column.second);
        values.push_back(std::move(p));
    }
    QString why;
    if (c.insertRows(table, cols, values, &why)) return true;
    *problem = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

Columns lineColumns(const LineRow& l) {
    return {
        {QStringLiteral("nnumdocume"), l.nnumdocume},
        {QStringLiteral("ccuentacon"), l.ccuentacon},
        {QStringLiteral("ctipomovim"), l.debit ? QStringLiteral("DB") : QStringLiteral("CR")},
        {QStringLiteral("nmontomovi"), l.amount.rounded(2)},
        {QStringLiteral("cdocurefer"), l.cdocurefer.trimmed()},
        {QStringLiteral("cdetalleli"), l.cdetalleli.trimmed()},
        {QStringLiteral("ctipodocum"), l.ctipodocum.trimmed()},
        {QStringLiteral("cctabancar"), l.cctabancar.trimmed()},
        {QStringLiteral("ntipocambi"), l.ntipocambi.rounded(2)},
        {QStringLiteral("ccodcentro"), l.ccodcentro},
    };
}

}  // namespace bankdocs
