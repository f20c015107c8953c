/*
 * Keeps one state, created on first use and shared by both accessors, so changes through
 * globalsForUpdate() show in globals() at once.
 */
#include "GlobalState.h"

#include <QtGlobal>

namespace {
GlobalState& state() {
    static GlobalState s;
    return s;
}
}  // namespace

const GlobalState& globals() { return state(); }

GlobalState& globalsForUpdate() { return state(); }

Connection* dbOrNull() { return state().vpbn_conexionqx; }

Connection& db() {
    Connection* c = state().vpbn_conexionqx;
    if (!c) qFatal("db(): no shared connection has been set (vpbn_conexionqx)");
    return *c;
}
