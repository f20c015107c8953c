/*
 * Keeps a row of deestcenvi for a member of a mailing run and carries it through the letters H, E,
 * S and F. markMade() writes the row, claim() takes it from H or F to E, and markSent() or
 * markFailed() closes it. Changes of state go through move(), whose UPDATE names the states it
 * accepts, so the database settles which of two callers wins. The database methods clear m_error
 * first: when a moving method answers false with lastError() empty, the statement ran but the row
 * was not in an expected state.
 */
#include "MailJournal.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/PlansForEachRun.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// The four placeholders are bound by position: parameters must come as selection, format, period
// and date, with the member's id after them where a statement adds cidasociad.
const QString& keyCondition() {
    static const QString text = s("cseleccion = ? AND nformato = ? AND cperiodo = ? AND dfechaesta = ?");
    return text;
}

Params joined(Params a, const Params& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Trimming, sorting and removing duplicates make the digest depend on the set of members alone:
// "7", "12 ", "12" and "12", "7" both hash the text "12", line feed, "7". Changing any of these
// steps gives a resumed run another key, and its rows are no longer found.
MailRunKey MailRunKey::of(const QStringList& members, int format, const QString& period, const QDate& statementDate) {
    QStringList ids;
    for (const QString& m : members) ids << m.trimmed();
    ids.sort();
    ids.removeDuplicates();
    MailRunKey k;
    k.selection = QString::fromLatin1(
        QCryptographicHash::hash(ids.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
    k.format = format;
    k.period = period.trimmed();
    k.statementDate = statementDate;
    return k;
}

// The bars keep neighbouring fields apart in the hashed text. The result is 24 hexadecimal digits,
// so slashes in the period never reach the folder's name.
QString MailRunKey::folderKey() const {
    const QByteArray all = (selection + u'|' + QString::number(format) + u'|' + period + u'|' +
                            statementDate.toString(Qt::ISODate))
                               .toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha256).toHex().left(24));
}

// None becomes a blank, which stateOf() trims to nothing and reads back as None, so the two
// functions must be changed together.
QChar stateLetter(MailState s) {
    switch (s) {
    case MailState::Made: return u'H';
    case MailState::Sending: return u'E';
    case MailState::Sent: return u'S';
    case MailState::Failed: return u'F';
    default: break;
    }
    return u' ';
}

MailState stateOf(const QString& letter) {
    const QString l = letter.trimmed();
    if (l == u"H") return MailState::Made;
    if (l == u"E") return MailState::Sending;
    if (l == u"S") return MailState::Sent;
    if (l == u"F") return MailState::Failed;
    return MailState::None;
}

// The statements that find one member's row run on plans made for their values
// (db/PlansForEachRun.h): the journal grows from its first rows along the run, and a plan
// kept for any values, settled on while the run's first members were written, is a scan of
// every row, which the server keeps until its next analysis of the table.
MailJournal::MailJournal(Connection& c, MailRunKey key) : m_c(c), m_key(std::move(key)) {}

// An empty map means the run has no rows yet; nullopt means the query failed. The ids are trimmed
// here, so look members up by their trimmed id.
std::optional<std::map<QString, MailState>> MailJournal::states() {
    m_error.clear();
    Cursor rows;
    if (!m_c.exec(s("SELECT cidasociad, cestado FROM deestcenvi WHERE ") + keyCondition(),
                  {m_key.selection, m_key.format, m_key.period, m_key.statementDate}, &rows)) {
        m_error = m_c.lastError();
        return std::nullopt;
    }
    std::map<QString, MailState> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out[rows.value(r, 0).toString().trimmed()] = stateOf(rows.value(r, 1).toString());
    return out;
}

MailState MailJournal::state(const QString& member) {
    m_error.clear();
    static const QString sql = s("SELECT cestado FROM deestcenvi WHERE ") + keyCondition() + s(" AND cidasociad = ?");
    planForEachRun(m_c, sql);
    Cursor rows;
    if (!m_c.exec(sql, {m_key.selection, m_key.format, m_key.period, m_key.statementDate, member.trimmed()}, &rows)) {
        m_error = m_c.lastError();
        return MailState::None;
    }
    return rows.isEmpty() ? MailState::None : stateOf(rows.value(0, 0).toString());
}

// The UPDATE touches dfechahech alone, so a member at S gets a new date and stays at S. Zero rows
// affected means the member has no row, and the INSERT then starts it at H.
bool MailJournal::markMade(const QString& member) {
    m_error.clear();
    const QString id = member.trimmed();
    const Params key{m_key.selection, m_key.format, m_key.period, m_key.statementDate, id};
    const QDateTime now = QDateTime::currentDateTime();
    // The row is written once; a member already further on keeps its state.
    static const QString made = s("UPDATE deestcenvi SET dfechahech = ? WHERE ") + keyCondition() + s(" AND cidasociad = ?");
    planForEachRun(m_c, made);
    if (!m_c.exec(made, joined({now}, key))) {
        m_error = m_c.lastError();
        return false;
    }
    if (m_c.rowsAffected() > 0) return true;
    if (!m_c.exec(s("INSERT INTO deestcenvi (cseleccion, nformato, cperiodo, dfechaesta, cidasociad, cestado, cmotivo,"
                    " dfechahech) VALUES (?, ?, ?, ?, ?, 'H', '', ?)"),
                  joined(key, {now}))) {
        m_error = m_c.lastError();
        return false;
    }
    return true;
}

// Tests the old state and writes the new one in a single UPDATE, leaving no gap between reading
// and writing. The values follow the statement's text: the SET part, the optional date, the key,
// the member, then one mark for each state in `from`. The reason is cut to 250 characters and
// replaces the earlier one, so an empty reason erases it.
bool MailJournal::move(const QString& member, const QStringList& from, const QChar to, const QString& reason, bool stamp) {
    m_error.clear();
    QStringList marks;
    Params p{QString(to), reason.left(250)};
    QString set = s("cestado = ?, cmotivo = ?");
    if (stamp) {
        set += s(", dfechaenvi = ?");
        p.push_back(QDateTime::currentDateTime());
    }
    p.push_back(m_key.selection);
    p.push_back(m_key.format);
    p.push_back(m_key.period);
    p.push_back(m_key.statementDate);
    p.push_back(member.trimmed());
    for (const QString& f : from) {
        marks << s("?");
        p.push_back(f);
    }
    const QString sql = s("UPDATE deestcenvi SET ") + set + s(" WHERE ") + keyCondition() + s(" AND cidasociad = ? AND cestado IN (") +
                        marks.join(s(", ")) + u')';
    planForEachRun(m_c, sql);
    if (!m_c.exec(sql, p)) {
        m_error = m_c.lastError();
        return false;
    }
    // Zero rows is a refusal, not an error: the member has no row or stands in another state.
    return m_c.rowsAffected() == 1;
}

// When two workstations claim a member at H, the first UPDATE leaves it at E; the second finds
// neither H nor F and answers false.
bool MailJournal::claim(const QString& member) { return move(member, {s("H"), s("F")}, u'E', QString(), true); }
bool MailJournal::reclaim(const QString& member) { return move(member, {s("E")}, u'E', QString(), true); }
bool MailJournal::markSent(const QString& member) { return move(member, {s("E")}, u'S', QString(), true); }
// Without a stamp, dfechaenvi keeps the time of the last claim. A member at S is not accepted, so
// a late failure cannot undo a delivery.
bool MailJournal::markFailed(const QString& member, const QString& reason) {
    return move(member, {s("H"), s("E")}, u'F', reason, false);
}
bool MailJournal::confirmSent(const QString& member) {
    return move(member, {s("E")}, u'S', s("Recibido según el usuario"), false);
}

bool MailJournal::clear() {
    m_error.clear();
    if (!m_c.exec(s("DELETE FROM deestcenvi WHERE ") + keyCondition(),
                  {m_key.selection, m_key.format, m_key.period, m_key.statementDate})) {
        m_error = m_c.lastError();
        return false;
    }
    return true;
}

}  // namespace statements
