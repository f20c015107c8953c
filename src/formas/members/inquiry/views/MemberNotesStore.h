#pragma once
// The member's notes (dedenotaso) as the message editor keeps them: all of them, newest
// first with the procedure kind's description, and a new note added under the next free
// consecutive of that member. Each write is one parameterised statement; false when the
// engine refuses (the caller shows the engine's message).
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace inquiry::views {

struct NewMemberNote {
    QString memberId, kind, text, user;
    QDate created, expiry;   // an invalid expiry keeps the note in force
};

bool readAllMemberNotes(Connection& conn, const QString& memberId, Cursor* out);
bool addMemberNote(Connection& conn, const NewMemberNote& note);

}  // namespace inquiry::views
