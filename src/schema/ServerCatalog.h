#pragma once
// The server procedures and functions that the system calls by name (USP_..., Fun_...),
// written in C++ and registered here so the feature probes can answer whether they
// exist. They run on the caller's connection, inside the caller's transaction.
#include "db/Connection.h"

#include <QHash>
#include <QString>
#include <functional>

struct ServerCall {
    Connection& conn;
    const Params& args;
    Cursor* out;        // answer rows, when the caller wants them (may be null)
    QString* message;   // the reason of a failure (may be null)
};

using ServerRoutine = std::function<bool(const ServerCall&)>;

class ServerCatalog {
public:
    static ServerCatalog& instance();

    void addProcedure(const QString& name, ServerRoutine r);
    void addFunction(const QString& name, ServerRoutine r);
    bool hasProcedure(const QString& name) const;
    bool hasFunction(const QString& name) const;
    // Runs a procedure or function by name; false (with a message) when it is unknown
    // or fails.
    bool call(Connection& c, const QString& name, const Params& args = {}, Cursor* out = nullptr,
              QString* message = nullptr) const;
    // Removes a routine (tests use it to exercise the path of an older database).
    void remove(const QString& name);

private:
    ServerCatalog();
    QHash<QString, ServerRoutine> m_procedures;
    QHash<QString, ServerRoutine> m_functions;
};

// Registers the routines of every area; called once by ServerCatalog::instance().
void registerServerRoutines(ServerCatalog& catalog);
