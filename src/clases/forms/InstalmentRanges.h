#pragma once
// The amount ranges that divide a collection instalment: lines of a lowest amount, a
// highest amount and a number of instalments, numbered "1", "2", ... in order of amount,
// kept per owner (a collection procedure, a collection action) in a table of their own.
// The rules of a line list, its editing steps and its replacement are here, apart from
// any screen; InstalmentRangesForm is the window that edits them.
//
// Rules, in line order: the highest amount is not below the lowest; the lowest is above
// the previous line's highest (above 0 for the first); the number of instalments is above
// the previous line's (above 0 for the first); amounts have at most six integer digits.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

class Connection;

struct InstalmentRangesSpec {
    QString table = QStringLiteral("placciones");
    QString ownerColumn = QStringLiteral("ccodigoges");
    QString numberColumn = QStringLiteral("cnumerador");
    QString fromColumn = QStringLiteral("nmontoinic");
    QString toColumn = QStringLiteral("nmontofina");
    QString countColumn = QStringLiteral("icuotadivi");
    // The owners' table: ranges are stored only for an owner it holds (none when empty).
    QString ownerTable = QStringLiteral("plgestione");
    // What a new line's lowest amount adds to the last line's highest amount.
    Decimal startStep = Decimal::fromString(u"0.01");
    QStringList columns() const { return {ownerColumn, numberColumn, fromColumn, toColumn, countColumn}; }
};

namespace instalmentranges {

// The largest amount a line may hold (six integer digits, two decimals).
Decimal largestAmount();

// The index of the first line that breaks a rule; -1 when every line keeps them.
int firstBrokenLine(const Cursor& lines, const InstalmentRangesSpec& spec);
// The lowest amount a new line proposes: the settings' step (one cent unless the owner's
// screen says otherwise) above the last line's highest amount; 1 for the first line.
Decimal proposedStart(const Cursor& lines, const InstalmentRangesSpec& spec);
// Appends the line (proposed start, highest 0, instalments 0, the next number) and makes
// it current; its index.
int appendLine(Cursor& lines, const InstalmentRangesSpec& spec, const QString& owner);
// Whether `row` holds the highest line number (numbers compared as numbers): only that
// line may be removed.
bool isLastLine(const Cursor& lines, const InstalmentRangesSpec& spec, int row);
// Numbers the lines "1", "2", ... in their order.
void renumber(Cursor& lines, const InstalmentRangesSpec& spec);
// Reads the owner's lines ordered by lowest amount, numbered again in that order; false
// when the read failed (the connection says why).
bool read(Connection& c, const InstalmentRangesSpec& spec, const QString& owner, Cursor& lines);
// Replaces the owner's stored lines by these, in one transaction of its own (a savepoint
// inside the caller's), each statement checked: nothing changes when one fails. False
// with the message to show: the server's text under our sentence, or ours when the owner
// is not stored.
bool replace(Connection& c, const InstalmentRangesSpec& spec, const QString& owner, const Cursor& lines, QString* message);
// "<owner> <number>: <lowest> - <highest>, <instalments>" of a line, for the audit log.
QString describe(const Cursor& lines, const InstalmentRangesSpec& spec, int row);
// "No existe ... : guárdela antes de asignarle rangos".
QString ownerMissingMessage(const QString& owner);

}  // namespace instalmentranges
