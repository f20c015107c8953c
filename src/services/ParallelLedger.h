#pragma once
// The parallel accounting database: when coparametr.cusaconpar is "S", a second
// database named by coparametr.cnomdbparl keeps a copy of the chart of accounts
// (cocatalogo) that follows the chart's own inserts, updates and deletes.
//
// It is reached through the shared connection: on PostgreSQL it is the schema of that
// name; on SQLite it is the file of that name beside the main database file (with the
// main file's extension: "contapar.db" beside "velnor.db"), attached under that name.
// The name is accepted only when it is made of letters, digits and "_" and the database
// exists; it is put into statements as a quoted identifier.
//
// Use: open() before the write's transaction begins (SQLite attaches only outside a
// transaction), refuse the write when it is refused(), then run the mirror write inside
// the same transaction as the chart's own write; a false answer means the caller rolls
// the whole transaction back, so the chart and its mirror change together or not at all.
#include "db/Connection.h"

#include <QString>
#include <utility>
#include <vector>

class ParallelLedger {
public:
    // (column, value) pairs: the values of an insert or the assignments of an update.
    using Values = std::vector<std::pair<QString, Value>>;
    enum class State { Off, Ready, Refused };
    // How the database was found.
    enum class Reach { Reachable, Missing, Failed };

    // The title of every message of the mirror (shown with the stop icon).
    static QString title() { return QStringLiteral("Mensaje del Sistema"); }

    // Reads the switch and the name; when the switch is "S", finds the database and makes
    // it reachable from the connection. Refused with its message when the parameters
    // cannot be read, the look-up fails or the database does not exist.
    static ParallelLedger open(Connection& c);

    State state() const { return m_state; }
    bool active() const { return m_state == State::Ready; }
    bool refused() const { return m_state == State::Refused; }
    // The refusal, or the failure of the last mirror write, in the system's words.
    QString message() const { return m_message; }
    // The engine's text behind the message, when a statement failed.
    QString error() const { return m_error; }
    QString name() const { return m_name; }

    // The mirror writes, inside the caller's transaction; each answers true at once when
    // the mirror is off. False with message() when the statement failed or no
    // transaction is open.
    bool insertAccount(Connection& c, const Values& values);
    bool updateAccount(Connection& c, const Values& assignments, const QString& account);
    bool deleteAccount(Connection& c, const QString& account);

    // Letters, digits and "_" only.
    static bool isAcceptableName(const QString& name);
    // The name between double quotes (inner quotes doubled).
    static QString quoted(const QString& name);
    // The one place where the engines differ: finds the database of that name and, on
    // SQLite, attaches its file (once per connection).
    static Reach reach(Connection& c, const QString& name, QString* error);

private:
    bool fail(Connection& c);
    bool canWrite(Connection& c);
    QString table() const;

    State m_state = State::Off;
    QString m_name;
    QString m_message;
    QString m_error;
};
