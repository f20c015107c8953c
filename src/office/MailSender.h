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
#include <QString>
#include <QStringList>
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

    // The settings file of this workstation: correo.ini in the application's
    // configuration folder.
    static QString defaultFile();
    // Reads the [correo] group of an INI file (servidor, puerto, usuario, remitente,
    // archivo_clave, certificados, carpeta_adjuntos). Empty, with the reason, when the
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
};

class MailSender {
public:
    explicit MailSender(MailSettings settings);
    MailResult send(const MailMessage& message) const;

private:
    MailSettings m_settings;
};

}  // namespace office
