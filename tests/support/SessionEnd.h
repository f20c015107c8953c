#pragma once
// What a server restart does to a workstation's session, from a test: the session of
// `victim` ended by the server (pg_terminate_backend from a connection of its own to the
// same database), waited for until it is gone. True when it was ended.
#include "TestDb.h"

#include <gtest/gtest.h>

inline bool endSessionOf(Connection& victim, const testdb::Scratch& db) {
    const Value pid = victim.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    std::unique_ptr<Connection> other = db.openAnother();
    if (pid.isNull() || !other) return false;
    return other->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"), {pid}).toString()
           == QStringLiteral("S");
}
