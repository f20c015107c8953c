/*
 * Builds the warning for an unanswered commit: what was being recorded, where to check it, then
 * the connection's error text after a blank line.
 */
#include "CommitOutcome.h"

#include "SqlErrors.h"
#include "db/Connection.h"

QString unknownCommitMessage(const Connection& c, const QString& what, const QString& whereToLook) {
    return QStringLiteral("No se sabe si la base de datos guardó %1: no respondió a la confirmación. Revise %2 antes de"
                          " repetir el proceso; si ya se guardó, el proceso no lo hará dos veces.")
               .arg(what, whereToLook)
           + QStringLiteral("\n\n") + sqlErrorMessage(c);
}
