#pragma once
// The financial analysis's settings row corazonfin: one row, key nid = 1, the ratio
// terms' accounts in crazones01..27 and the indicator boxes' in cindicad01..42. Each
// screen writes only its own columns. A failed read is told apart from an empty table,
// so a screen never takes a failure for a missing row.
#include <QString>
#include <QStringList>
#include <vector>

class Connection;
class Cursor;

namespace finanalysis {

enum class SettingsRead { Row, Empty, Failed };

// Reads the row into `row` (every column).
SettingsRead readSettings(Connection& c, Cursor* row);
// Creates the row of defaults unless it exists (a second creator at the same moment
// leaves the one row). True when the row now exists.
bool ensureSettingsRow(Connection& c);
// Columns and the codes they take, written by one statement.
struct SettingsPart {
    QStringList columns;
    QStringList codes;
};
// Writes the parts in order on the row, creating it first when missing, all in one
// transaction (the caller's when one is open): a failure leaves the row as it was.
bool storeSettings(Connection& c, const std::vector<SettingsPart>& parts);

// cindicad01 .. cindicad42.
QString indicatorColumn(int box);

}  // namespace finanalysis
