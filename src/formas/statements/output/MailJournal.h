#pragma once
// The journal of a mailing run (deestcenvi). Each member's PDF is made and marked "made";
// the member is then claimed "sending" by an UPDATE that names the state it expects, as
// one committed statement, before its message is handed to the server; once the server
// accepted it the member is marked "sent". A second workstation, or a run resumed after a
// crash, finds the claim taken and leaves the member alone. A member a crash left
// "sending" is in doubt: the server may or may not have taken its message.
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class Connection;

namespace statements {

struct MailRunKey {
    QString selection;   // digest of the selection's member ids
    int format = 0;
    QString period;      // the closing, day/month/year; empty for the current month
    QDate statementDate;

    // The key of a run over these members (order does not count).
    static MailRunKey of(const QStringList& members, int format, const QString& period, const QDate& statementDate);
    // A short text naming the run (the run's folder).
    QString folderKey() const;
};

enum class MailState { None, Made, Sending, Sent, Failed };

class MailJournal {
public:
    MailJournal(Connection& c, MailRunKey key);

    // The states the journal holds for the run; nullopt when it cannot be read.
    std::optional<std::map<QString, MailState>> states();
    // None also when the read failed: lastError() then says why (empty after a read that answered).
    MailState state(const QString& member);

    // Records the member's PDF as made (kept when the member is further on).
    bool markMade(const QString& member);
    // Claims the member for sending: true when it was "made" or "failed" and is now
    // "sending" (committed before the message goes out).
    bool claim(const QString& member);
    // Claims an in-doubt member again, on the user's word.
    bool reclaim(const QString& member);
    bool markSent(const QString& member);
    bool markFailed(const QString& member, const QString& reason);
    // An in-doubt member the user says was received: marked sent with the reason.
    bool confirmSent(const QString& member);
    // Forgets the run (a fresh start on the user's word, or every member sent).
    bool clear();
    QString lastError() const { return m_error; }
    const MailRunKey& key() const { return m_key; }

private:
    bool move(const QString& member, const QStringList& from, const QChar to, const QString& reason, bool stamp);
    Connection& m_c;
    MailRunKey m_key;
    QString m_error;
};

QChar stateLetter(MailState s);
MailState stateOf(const QString& letter);

}  // namespace statements
