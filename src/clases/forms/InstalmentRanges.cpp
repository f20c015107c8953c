/*
 * Checks, extends, numbers, loads and stores a cursor of amount lines, with the table and column
 * names taken from an InstalmentRangesSpec. The cursor is filled by read and changed in memory by
 * appendLine and renumber; the table changes when replace deletes the owner's rows and inserts the
 * cursor's. Column names are lower-cased for cursor access but enter the SQL as the spec spells
 * them. The rules between lines are tested by firstBrokenLine alone, so a caller runs it before
 * replace.
 */
#include "InstalmentRanges.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

namespace instalmentranges {

namespace {

Decimal amountAt(const Cursor& c, int row, const QString& column) { return c.value(row, column.toLower()).toDecimal(); }

}  // namespace

Decimal largestAmount() { return Decimal::fromString(u"999999.99"); }

int firstBrokenLine(const Cursor& lines, const InstalmentRangesSpec& spec) {
    Decimal previousTo;
    qint64 previousCount = 0;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Decimal from = amountAt(lines, r, spec.fromColumn);
        const Decimal to = amountAt(lines, r, spec.toColumn);
        const qint64 count = lines.value(r, spec.countColumn.toLower()).toInt();
        if (to < from || from <= previousTo || count <= previousCount || to > largestAmount()) return r;
        previousTo = to;
        previousCount = count;
    }
    return -1;
}

Decimal proposedStart(const Cursor& lines, const InstalmentRangesSpec& spec) {
    // The step applies only after an existing line: a last highest amount of 100 with a step of
    // 0.01 proposes 100.01, while an empty list starts at 1 whatever the step.
    if (lines.isEmpty()) return Decimal(1);
    return amountAt(lines, lines.rowCount() - 1, spec.toColumn) + spec.startStep;
}

int appendLine(Cursor& lines, const InstalmentRangesSpec& spec, const QString& owner) {
    // Taken before the append, since proposedStart reads the last row and would otherwise read the
    // new line's own 0.
    const Decimal start = proposedStart(lines, spec);
    const int row = lines.appendNamed({{spec.ownerColumn.toLower(), owner},
                                       {spec.numberColumn.toLower(), QString::number(lines.rowCount() + 1)},
                                       {spec.fromColumn.toLower(), start},
                                       {spec.toColumn.toLower(), Decimal()},
                                       {spec.countColumn.toLower(), qint64(0)}});
    return row;
}

bool isLastLine(const Cursor& lines, const InstalmentRangesSpec& spec, int row) {
    // Also covers the -1 of a grid without a current row.
    if (row < 0 || row >= lines.rowCount()) return false;
    const QString column = spec.numberColumn.toLower();
    // As text "10" would sort below "9", so the numbers are converted first.
    const qint64 mine = lines.value(row, column).toString().trimmed().toLongLong();
    for (int r = 0; r < lines.rowCount(); ++r)
        if (lines.value(r, column).toString().trimmed().toLongLong() > mine) return false;
    return true;
}

void renumber(Cursor& lines, const InstalmentRangesSpec& spec) {
    for (int r = 0; r < lines.rowCount(); ++r) lines.replace(r, spec.numberColumn.toLower(), QString::number(r + 1));
}

bool read(Connection& c, const InstalmentRangesSpec& spec, const QString& owner, Cursor& lines) {
    // Names cannot be bound as parameters, so they are spliced in and only the owner is bound. The
    // order by lowest amount matters: the rules and the numbering both follow row order.
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %1 = ? ORDER BY %3")
                            .arg(spec.ownerColumn, spec.numberColumn, spec.fromColumn, spec.toColumn, spec.countColumn,
                                 spec.table);
    if (!c.exec(sql, {owner.trimmed()}, &lines)) return false;
    // A cursor left without columns gets the five names in lower case, so that appendLine has
    // fields to fill.
    if (lines.columnCount() == 0) {
        QStringList names;
        for (const QString& n : spec.columns()) names << n.toLower();
        lines.reset(names);
    }
    // Stored numbers give way to positions: "1", "4" becomes "1", "2" in memory, and in the table
    // only after a replace.
    renumber(lines, spec);
    lines.first();
    return true;
}

QString describe(const Cursor& lines, const InstalmentRangesSpec& spec, int row) {
    // One arg call fills every marker in a single pass, so an owner containing "%2" is left as it
    // is.
    return QStringLiteral("%1 %2: %3 - %4, %5")
        .arg(lines.value(row, spec.ownerColumn.toLower()).toString().trimmed(),
             lines.value(row, spec.numberColumn.toLower()).toString(), amountAt(lines, row, spec.fromColumn).toString(2),
             amountAt(lines, row, spec.toColumn).toString(2), QString::number(lines.value(row, spec.countColumn.toLower()).toInt()));
}

// The form compares the message from replace with this text to tell a missing owner from an engine
// error, so both have to be built here.
QString ownerMissingMessage(const QString& owner) {
    return QStringLiteral("No existe la gestión %1: guárdela antes de asignarle rangos").arg(owner.trimmed());
}

bool replace(Connection& c, const InstalmentRangesSpec& spec, const QString& rawOwner, const Cursor& lines,
             QString* message) {
    const QString owner = rawOwner.trimmed();
    // Each early return leaves tx uncommitted; that is what keeps the old lines when an insert
    // fails after the delete.
    Transaction tx(c);
    auto failed = [&](const QString& why) {
        if (message) *message = why;
        return false;
    };
    auto engineFailed = [&] { return failed(sqlErrorMessage(c)); };
    if (!tx.ok()) return engineFailed();
    if (!spec.ownerTable.isEmpty()) {
        // Claims the owner's row: it cannot be deleted until these lines are stored.
        if (!c.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(spec.ownerTable, spec.ownerColumn), {owner}))
            return engineFailed();
        // The update assigns the column to itself, so this relies on a count of matched rows, not
        // of changed values; 0 means the owner is not stored.
        if (c.rowsAffected() != 1) return failed(ownerMissingMessage(owner));
    }
    if (!c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(spec.table, spec.ownerColumn), {owner}))
        return engineFailed();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                               .arg(spec.table, spec.fromColumn, spec.toColumn, spec.countColumn, spec.ownerColumn,
                                    spec.numberColumn);
    for (int r = 0; r < lines.rowCount(); ++r) {
        // The number comes from the position, not from the cursor's own number column.
        if (!c.exec(insert, {amountAt(lines, r, spec.fromColumn).rounded(2), amountAt(lines, r, spec.toColumn).rounded(2),
                             lines.value(r, spec.countColumn.toLower()).toInt(), owner, QString::number(r + 1)}))
            return engineFailed();
    }
    if (!tx.commit()) return engineFailed();
    return true;
}

}  // namespace instalmentranges
