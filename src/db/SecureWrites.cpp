/*
 * Controls whether SQLite zeroes deleted content and empties its write-ahead log, succeeding at
 * once on other engines.
 */
#include "SecureWrites.h"

#include "SqliteConnection.h"

#include <sqlite3.h>

namespace securewrites {

bool setSecureDelete(Connection& c, bool on, bool* was) {
    if (was) *was = false;
    if (!c.isSqlite()) return true;
    if (was) {
        Cursor now;
        // Any nonzero setting counts as on, so FAST, which reads as 2, is reported as true.
        if (!c.exec(QStringLiteral("PRAGMA secure_delete"), {}, &now) || now.isEmpty()) return false;
        *was = now.value(0, 0).toInt() != 0;
    }
    Cursor set;
    if (!c.exec(on ? QStringLiteral("PRAGMA secure_delete=ON") : QStringLiteral("PRAGMA secure_delete=OFF"), {}, &set))
        return false;
    return !set.isEmpty() && (set.value(0, 0).toInt() != 0) == on;
}

bool checkpointLog(Connection& c) {
    if (!c.isSqlite()) return true;
    if (c.inTransaction()) {
        c.setLastError(QStringLiteral("El punto de control no puede hacerse dentro de una transacción."), true);
        return false;
    }
    sqlite3* db = static_cast<SqliteConnection&>(c).handle();
    // The null name checkpoints every attached database, not just main.
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        c.setLastError(QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

}  // namespace securewrites
