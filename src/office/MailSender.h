#pragma once
// fun_envemailsmtp: one e-mail with attachments sent over SMTP with libcurl. The server,
// port, account and sender come from the mail settings, never from a row of the
// database; the connection is always upgraded with STARTTLS (the server's certificate
// checked) before the account logs in, so neither the password nor the message travels
// in the clear. The password is read from its own file, which only its owner may read
// (as libpq's password file): a file others can read is refused. No part of the exchange
// is logged. Attachments are taken only from the configured folder (FolderFiles: the real
// path, links resolved, must lie inside it).
//
//   QString why;
//   const auto settings = office::MailSettings::load(office::MailSettings::defaultFile(), &why);
//   if (!settings) ... why
//   const office::MailResult r = office::MailSender(*settings).send(message);
//   if (!r.sent) ... r.answer
//
// A run of messages keeps its connection with a MailSession.
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <optional>

namespace office {

struct MailSettings {
    QString server;               // host name
    int port = 587;               // the submission port
    QString user;                 // the account; empty: no login (refused by send)
    QString password;             // read from the owner-only password file
    QString sender;               // the From address
    QString caFile;               // certificates to trust; empty: the system's
    QString attachmentFolder;     // the only folder attachments are taken from
    // How long the server may take to answer one command (the end of the message
    // included), and the whole exchange, in seconds.
    int responseTimeout = 30;
    int totalTimeout = 120;
    // How many sessions a run of many messages may keep open at once (sesiones, 1 to 16).
    int sessions = 4;

    // The settings file of this workstation: correo.ini in the application's
    // configuration folder.
    static QString defaultFile();
    // Reads the [correo] group of an INI file (servidor, puerto, usuario, remitente,
    // archivo_clave, certificados, carpeta_adjuntos, and sesiones, 4 when absent). Empty, with the reason, when the
    // file or a required value is missing or the password file may be read by others.
    static std::optional<MailSettings> load(const QString& iniFile, QString* why);
};

struct MailMessage {
    QStringList to;
    QString subject;
    QString body;                 // plain text, UTF-8
    QStringList attachments;      // names inside the attachment folder
};

struct MailResult {
    bool sent = false;
    int code = 0;                 // the server's last reply code (250 when accepted)
    QString answer;               // what went wrong, in Spanish, with libcurl's text
    // Not sent because the server would not take the connection (none made, or 421 before
    // any message on it): the message itself was never offered.
    bool turnedAway = false;
    // The server refused the account's login: every later message would be refused alike,
    // and each try counts against the account (providers lock it after a few).
    bool loginRefused = false;
    // The server closed a connection kept from an earlier message (421, or cut) while this
    // message was offered on it.
    bool dropped = false;
};

class MailStop;

// Messages one after another over one SMTP connection: STARTTLS and the login once, then
// each message its own transaction on it (a transaction the server completed leaves the
// connection ready for the next). A new connection is opened after `maxMessages`
// messages, after a message that failed (the server may have closed the connection or be
// in the middle of a transaction), and for a stop other than the one the connection was
// opened under. A message the server turns away on a kept connection, with 421 or by
// dropping the connection (its limit of messages a connection, an idle connection it
// closed, a restart), is sent once more on a new connection. A refused login is never
// tried again on the session's own. Closing the session says QUIT.
class MailSession {
public:
    static constexpr int kMaxMessages = 100;

    explicit MailSession(MailSettings settings, int maxMessages = kMaxMessages);
    ~MailSession();
    MailSession(const MailSession&) = delete;
    MailSession& operator=(const MailSession&) = delete;

    // Sends the message; the stop of this thread (MailStop) ends it early, unsent.
    MailResult send(const MailMessage& message);

private:
    MailResult sendOnce(const MailMessage& message, const QStringList& files);
    bool open();
    void close();
    MailSettings m_settings;
    int m_maxMessages;
    void* m_curl = nullptr;        // the easy handle that holds the connection
    MailStop* m_stop = nullptr;    // the stop it was opened under
    int m_sent = 0;                // messages on the connection
    char m_error[256] = {};
};

// One message on a connection of its own.
class MailSender {
public:
    explicit MailSender(MailSettings settings);
    // Sends the message; the stop of this thread (MailStop) ends it early, unsent.
    MailResult send(const MailMessage& message) const;

private:
    MailSettings m_settings;
};

// A way to stop the sending of another thread. While a Scope of it lives on a thread,
// each message that thread sends can be stopped with request(): before it connects, it
// never does; while it waits for the server, its connection is shut, so it ends at once,
// unsent (the mail queue stops what it is sending when its window closes).
class MailStop {
public:
    void request();
    bool requested() const { return m_requested; }

    class Scope {
    public:
        explicit Scope(MailStop* stop);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    private:
        MailStop* m_previous;
    };
    // The stop of this thread's sendings; null when none.
    static MailStop* current();

    // For the sender: the connection being used (-1 when none), set and cleared as it is
    // opened and closed. False when a stop was requested already (do not open it).
    bool connectionOpened(int socket);
    void connectionClosed(int socket);

private:
    std::atomic<bool> m_requested{false};
    std::mutex m_lock;
    int m_socket = -1;
};

}  // namespace office
