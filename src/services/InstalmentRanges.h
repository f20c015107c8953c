#pragma once
// The amount ranges of a collection action or procedure, edited as a list in memory and
// written back as a whole: each line a lower and an upper bound (two decimals, six digits
// before the point), the number of instalments into which the collection of an amount in
// the range is divided, the action's code and the line's position ("1", "2", ... without
// leading zeros). The credit actions keep them in cracciones, the product procedures in
// placciones; both tables have these five columns.
//
// The list, in its order, is sound when every upper bound is not below its lower bound,
// every lower bound is above the previous line's upper bound (the first above 0) and every
// number of instalments is above the previous line's (the first above 0); no bound is
// beyond six digits before the point.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>

class InstalmentRanges {
public:
    // The five columns, in the order a line is written.
    static const QStringList& columns();
    // The largest bound a line may hold.
    static Decimal maximumBound();

    explicit InstalmentRanges(const QString& table);

    // The rows of the action in ascending order of the lower bound, numbered "1", "2" and
    // on whatever positions they held; false (the list empty) when the read fails.
    bool load(Connection& c, const QString& code);
    const QString& code() const { return m_code; }
    Cursor& rows() { return m_rows; }
    const Cursor& rows() const { return m_rows; }
    int count() const { return m_rows.rowCount(); }

    // The line the next add() appends: its lower bound the last upper bound plus 1 (1 for
    // the first), upper bound and instalments 0, the next position.
    Decimal nextLower() const;
    QString nextPosition() const;
    int add();
    // Removes `row` when it holds the highest position (compared as a number) and numbers
    // the rest again from "1"; false for any other row.
    bool removeLast(int row);
    // The first line that breaks the order or the bounds; -1 when the list is sound.
    int firstDisorder() const;
    // Deletes the action's rows of the table and inserts the list in its order, as one
    // unit of work: a failure leaves the previous rows (false, with the engine's text).
    bool replace(Connection& c, QString* error) const;
    // "<code> <position>: <lower> - <upper>, <instalments>" of a line, for the audit log.
    QString describe(int row) const;

private:
    void renumber();
    QString m_table;
    QString m_code;
    Cursor m_rows;
};
