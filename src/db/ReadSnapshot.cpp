/*
 * Joins the caller's open transaction or begins its own, and rolls back only what it began.
 */
#include "ReadSnapshot.h"

#include "Connection.h"

ReadSnapshot::ReadSnapshot(Connection& c) : m_c(c) {
    if (c.inTransaction()) {
        m_ok = true;
        return;
    }
    if (!c.begin()) return;
    m_opened = true;
    // The isolation must be set before the transaction's first read.
    if (c.isPostgres()
        && !c.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"))) {
        const QString error = c.lastError();
        c.rollback();
        // Keeps the destructor from rolling back a second time.
        m_opened = false;
        c.setLastError(error);
        return;
    }
    m_ok = true;
}

ReadSnapshot::~ReadSnapshot() {
    if (m_opened) m_c.rollback();
}
