#include "MemberNotesStore.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readAllMemberNotes(Connection& conn, const QString& memberId, Cursor* out) {
    return conn.execTolerant(
        QStringLiteral("SELECT n.dfechacrea, n.ccodtipacc, k.cdescripci, n.cdetallege, n.cidusuario, n.dfechavenc,"
                       " n.cconsmensa FROM dedenotaso n LEFT JOIN crtipaccge k ON k.ccodtipacc = n.ccodtipacc"
                       " WHERE n.cidasociad = ? ORDER BY n.dfechacrea DESC, n.cconsmensa DESC"),
        {memberId.trimmed()}, out);
}

namespace {
// The next consecutive: one past the largest number among the member's consecutives
// (those that are not numbers are left aside).
bool nextConsecutive(Connection& conn, const QString& memberId, QString* next) {
    Cursor rows;
    if (!conn.execTolerant(QStringLiteral("SELECT cconsmensa FROM dedenotaso WHERE cidasociad = ?"), {memberId}, &rows))
        return false;
    qlonglong top = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        bool ok = false;
        const qlonglong n = rows.value(r, "cconsmensa").toString().trimmed().toLongLong(&ok);
        if (ok && n > top) top = n;
    }
    *next = QString::number(top + 1);
    return true;
}
}  // namespace

bool addMemberNote(Connection& conn, const NewMemberNote& note) {
    const QString member = note.memberId.trimmed();
    QString consecutive;
    if (!nextConsecutive(conn, member, &consecutive)) return false;
    // A second workstation taking the same consecutive meets the key and is refused.
    return conn.execTolerant(
        QStringLiteral("INSERT INTO dedenotaso (cidasociad, cconsmensa, ccodtipacc, dfechacrea, cdetallege, cidusuario,"
                       " dfechavenc) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {member, consecutive, note.kind.trimmed(), note.created.startOfDay(), note.text.trimmed(), note.user.trimmed(),
         note.expiry.isValid() ? Value(note.expiry.startOfDay()) : Value()});
}

}  // namespace inquiry::views
