/*
 * Turns column and value pairs into INSERT statements for the bank tables, after fitting the
 * values to the columns they go to. A single row, a batch and the two variants sent ahead share
 * that order: fit first, and send nothing if a value is refused. The direct calls learn the
 * engine's answer at once, while those sent ahead leave with an AheadCheck that words a later
 * refusal. The ledger line helpers at the end supply the fixed column order of badetadocu, either
 * as pairs for insertRow or as bare values for a batch.
 */
#include "RowInsert.h"

#include "db/ColumnFit.h"
#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <QStringList>

namespace bankdocs {

bool insertRow(Connection& c, const QString& table, const Columns& values, QString* problem,
               const QHash<QString, QString>* captions) {
    // Fitting works on a copy and the statement is built from that copy, so the caller's values
    // stay as they were.
    Columns fit = values;
    *problem = columnfit::fit(c, table, fit, captions);
    if (!problem->isEmpty()) return false;
    QStringList cols, marks;
    Params p;
    for (const auto& [col, v] : fit) {
        cols << col;
        marks << QStringLiteral("?");
        p.push_back(v);
    }
    // Values travel as parameters, but the table and column names become part of the SQL text, so
    // callers pass fixed names. On success *problem is left empty by the fitting above.
    if (c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), p)) return true;
    *problem = sqlErrorMessage(c);
    return false;
}

namespace {

// The rows held to their columns, as names and values (each column's width looked up
// once: the rows share their columns); false with the reason.
bool fitted(Connection& c, const QString& table, const std::vector<Columns>& rows, QStringList* cols, std::vector<Params>* values,
            QString* problem) {
    // The names come from the first row alone and later rows contribute values by position.
    // Callers must therefore pass at least one row, and the same columns in the same order in
    // each.
    for (const auto& column : rows.front()) *cols << column.first;
    const columnfit::RowFitter fitter(c, table, *cols);
    values->reserve(rows.size());
    for (const Columns& row : rows) {
        Params p;
        p.reserve(row.size());
        for (const auto& column : row) p.push_back(column.second);
        *problem = fitter.fit(p);
        if (!problem->isEmpty()) return false;
        values->push_back(std::move(p));
    }
    return true;
}

}  // namespace

// The empty case returns before fitted, which reads the first row; *problem is then left
// untouched.
bool insertRows(Connection& c, const QString& table, const std::vector<Columns>& rows, QString* problem) {
    if (rows.empty()) return true;
    QStringList cols;
    std::vector<Params> values;
    if (!fitted(c, table, rows, &cols, &values, problem)) return false;
    QString why;
    if (c.insertRows(table, cols, values, &why)) return true;
    *problem = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

// The rows are taken by value because the fitter works on them in place; a caller that no longer
// needs its rows can move them in.
bool insertRows(Connection& c, const QString& table, const QStringList& columns, std::vector<Params> rows, QString* problem) {
    if (rows.empty()) return true;
    const columnfit::RowFitter fitter(c, table, columns);
    for (Params& row : rows) {
        *problem = fitter.fit(row);
        if (!problem->isEmpty()) return false;
    }
    QString why;
    if (c.insertRows(table, columns, rows, &why)) return true;
    *problem = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

namespace {

// The failure text is built by a callback, since the engine's error is not known when the row is
// sent. The message is copied into it, but the connection is held by reference and must outlive
// the check.
AheadCheck refusedWith(Connection& c, const QString& message, int rows) {
    AheadCheck check;
    check.rows = rows;
    check.failed = [&c, message] { return message + u'\n' + sqlErrorMessage(c); };
    return check;
}

}  // namespace

bool insertRowAhead(Connection& c, const QString& table, const Columns& values, const QString& message, QString* problem) {
    QStringList cols;
    std::vector<Params> fit;
    if (!fitted(c, table, {values}, &cols, &fit, problem)) {
        *problem = message + u'\n' + *problem;
        return false;
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    // True means that the row was sent, not that it was stored: a refusal may surface later
    // through aheadFailure().
    if (c.sendAhead(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), fit.front(),
                    refusedWith(c, message, 1)))
        return true;
    *problem = c.aheadFailure();
    return false;
}

bool insertRowsAhead(Connection& c, const QString& table, const std::vector<Columns>& rows, const QString& message, QString* problem) {
    if (rows.empty()) return true;
    QStringList cols;
    std::vector<Params> values;
    if (!fitted(c, table, rows, &cols, &values, problem)) {
        *problem = message + u'\n' + *problem;
        return false;
    }
    // A text in aheadFailure() is passed on as it is; the message is put in front only when that
    // text is empty and the plain SQL error is used.
    if (c.insertRowsAhead(table, cols, values, refusedWith(c, message, -1))) return true;
    *problem = c.aheadFailure().isEmpty() ? message + u'\n' + sqlErrorMessage(c) : c.aheadFailure();
    return false;
}

const QStringList& lineColumnNames() {
    static const QStringList names = {QStringLiteral("nnumdocume"), QStringLiteral("ccuentacon"), QStringLiteral("ctipomovim"),
                                      QStringLiteral("nmontomovi"), QStringLiteral("cdocurefer"), QStringLiteral("cdetalleli"),
                                      QStringLiteral("ctipodocum"), QStringLiteral("cctabancar"), QStringLiteral("ntipocambi"),
                                      QStringLiteral("ccodcentro")};
    return names;
}

// The order here must match lineColumnNames() position by position. The compiler cannot detect a
// mismatch, so moving an entry in one list alone would put values under the wrong columns.
Params lineValues(const LineRow& l) {
    return {l.nnumdocume,
            l.ccuentacon,
            l.debit ? QStringLiteral("DB") : QStringLiteral("CR"),
            l.amount.rounded(2),
            l.cdocurefer.trimmed(),
            l.cdetalleli.trimmed(),
            l.ctipodocum.trimmed(),
            l.cctabancar.trimmed(),
            l.ntipocambi.rounded(2),
            l.ccodcentro};
}

// Pairs the two lists by index: position 2, for example, joins ctipomovim with "DB" or "CR".
Columns lineColumns(const LineRow& l) {
    const QStringList& names = lineColumnNames();
    Params values = lineValues(l);
    Columns out;
    out.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) out.emplace_back(names[qsizetype(i)], std::move(values[i]));
    return out;
}

}  // namespace bankdocs
