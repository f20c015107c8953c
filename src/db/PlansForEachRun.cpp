#include "PlansForEachRun.h"

#include "PostgresConnection.h"

void planForEachRun(Connection& c, const QString& sql) {
    // A connection that wraps another (a forwarding one) keeps its engine's plans.
    if (auto* pg = dynamic_cast<PostgresConnection*>(&c)) pg->planForEachRun(sql);
}
