#pragma once
// The staged rows of a per-member run: a temporary table holding one row per member with
// the values the run decided in C++ (amounts, the numbers drawn, the entry), written
// once through Connection::insertRows with typed values. The balances, movements and
// entry lines are then written by a few set-based statements over it (UPDATE ... FROM,
// INSERT ... SELECT) instead of one bound row each: a row per member is bound instead of
// a row per movement and per entry line, and the engine builds the rest itself.
//
// The table lives on the run's connection inside the run's transaction: load() drops any
// leftover of an earlier run and creates it afresh, drop() removes it before the commit,
// and a rollback takes both back.
//
//   StagedRows staged(conn, QStringLiteral("tmp_bulk_change"), {"s_k INTEGER PRIMARY KEY", ...});
//   if (!staged.load(rows, &why)) ... fail       (or create(), then append() part by part)
//   conn.exec("INSERT INTO dehistosoc (...) SELECT ... FROM tmp_bulk_change ...");
//   staged.drop(&why);
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace savings::bulk {

class StagedRows {
public:
    // `table` and `columns` ("name TYPE") are the program's own texts, never a user's.
    // With `member` (one of the columns' names) the table is indexed by it: the statements
    // that join the staged rows to a member's records by the member then find each row
    // by that index whatever the server's statistics say of the records (on statistics
    // older than the rows, a join without it read the staged table whole under every
    // record of the product).
    StagedRows(Connection& c, QString table, QStringList columns, QString member = {});

    // (Re)creates the table and writes `rows`, each with one value per column in order.
    bool load(const std::vector<Params>& rows, QString* why);
    // The same in parts: create() the empty table, then append() the rows a part at a
    // time, so that a run of many members keeps one part in memory instead of every row.
    bool create(QString* why);
    bool append(const std::vector<Params>& rows, QString* why);
    bool drop(QString* why);
    // " ORDER BY s.s_k, r.kind" for a statement over the staged rows (as s) CROSS JOINed
    // to a constant table of kinds (as r), whose rows must follow member and kind order
    // (the lines of an entry). Empty on SQLite: its CROSS JOIN keeps the staged table as
    // the outer loop, scanned by s_k (its rowid), and the kinds inner in the order
    // written, so the rows come in that order already and the sort is not paid for.
    QString memberAndKindOrder() const;
    const QString& table() const { return m_table; }
    size_t width() const { return size_t(m_columns.size()); }   // values in each row

private:
    Connection& m_c;
    QString m_table;
    QStringList m_columns;
    QString m_member;
    QStringList m_names;   // the columns' names, worked out at the first append()
};

}  // namespace savings::bulk
