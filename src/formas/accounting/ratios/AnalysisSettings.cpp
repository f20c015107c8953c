/*
 * Reads and writes the single settings row. storeSettings opens the transaction, has
 * ensureSettingsRow create the row so that the updates find one, then runs writePart for each
 * part.
 */
#include "AnalysisSettings.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace finanalysis {

SettingsRead readSettings(Connection& c, Cursor* row) {
    Cursor local;
    // A null row is accepted when only the outcome matters.
    Cursor* out = row ? row : &local;
    if (!c.exec(QStringLiteral("SELECT * FROM corazonfin WHERE nid = 1"), {}, out)) return SettingsRead::Failed;
    return out->isEmpty() ? SettingsRead::Empty : SettingsRead::Row;
}

bool ensureSettingsRow(Connection& c) {
    return c.exec(QStringLiteral("INSERT INTO corazonfin (nid) VALUES (1) ON CONFLICT (nid) DO NOTHING"));
}

namespace {

bool writePart(Connection& c, const SettingsPart& part) {
    if (part.columns.isEmpty() || part.columns.size() != part.codes.size()) return false;
    QStringList sets;
    Params params;
    for (qsizetype i = 0; i < part.columns.size(); ++i) {
        // Column names become part of the SQL text, as a placeholder can stand only for a value,
        // so each is checked; the codes are bound.
        if (!Connection::isSafeIdentifier(part.columns[i])) return false;
        sets << part.columns[i] + QStringLiteral(" = ?");
        params.push_back(part.codes[i]);
    }
    return c.exec(QStringLiteral("UPDATE corazonfin SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE nid = 1"),
                  params);
}

}  // namespace

bool storeSettings(Connection& c, const std::vector<SettingsPart>& parts) {
    if (!c.begin()) return false;
    bool ok = ensureSettingsRow(c);
    // After the first failure ok stays false and the remaining parts are skipped.
    for (const SettingsPart& part : parts) ok = ok && writePart(c, part);
    if (ok && c.commit()) return true;
    // The error is kept aside because the rollback may replace it, then put back for the caller.
    const QString why = c.lastError();
    if (c.inTransaction()) c.rollback();
    c.setLastError(why);
    return false;
}

// Box 7 gives cindicad07.
QString indicatorColumn(int box) { return QStringLiteral("cindicad%1").arg(box, 2, 10, QLatin1Char('0')); }

}  // namespace finanalysis
