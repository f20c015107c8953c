#pragma once
// The members' self-service keys (asmaestras.cclaveloca), kept one-way: the process the
// member parameters run when "Encripta la clave del Maestro de Clientes/Asociados." is
// switched, with no widget.
//
// Direction 0 (protect): in one transaction, every key still kept in the clear becomes
// its salted slow hash (passwords::hashMemberKey, the encoded form in the column), keys
// already hashed are left as they are, asparamete.cencripcla becomes "S" and the audit
// line "17" records how many keys were protected, never a key. A failure anywhere rolls
// all of it back, so keys and flag stay as they were; a second run finds nothing to do.
// Direction 1 (reveal) cannot turn hashes back into keys: it changes nothing and fails
// with the reason, so the flag stays "S".
#include "db/Connection.h"

#include <QString>
#include <functional>

struct MemberKeyResult {
    bool ok = false;
    int protectedKeys = 0;   // keys hashed by this run
    QString message;         // what the user is told
};

class MemberKeyProcess {
public:
    enum Direction { Protect = 0, Reveal = 1 };

    explicit MemberKeyProcess(Connection& conn) : m_conn(conn) {}

    // Progress from 0 to 100 while the keys are hashed.
    void onProgress(std::function<void(int)> f) { m_progress = std::move(f); }
    // The hashing of one key (passwords::hashMemberKey unless a test gives another); an
    // empty answer is a failure.
    void setHasher(std::function<QString(const QString&)> f) { m_hasher = std::move(f); }

    MemberKeyResult run(int direction, const QString& screen);

private:
    MemberKeyResult protect(const QString& screen);

    Connection& m_conn;
    std::function<void(int)> m_progress;
    std::function<QString(const QString&)> m_hasher;
};
