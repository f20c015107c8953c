#pragma once
// met_cargardatoscorreo: the sender's data of a mailing run, checked once before its
// first member. The server, port, account and sender come from the workstation's mail
// settings (correo.ini, MailSettings::load: always STARTTLS and the login); the
// association's name and address from gecompania (cdetalle, cemail). No row names the
// server: geparamgen.cdireccip is not read. MAPI is not a way this system sends mail.
#include "office/MailSender.h"

#include <QString>
#include <functional>
#include <optional>

class Connection;

namespace statements {

struct SenderData {
    office::MailSettings settings;
    QString cnombreremitente;     // the association's name
    QString ccorreoelectronico;   // the association's address
};

// Where the settings come from: a settings file (MailSettings::defaultFile() by default).
struct SenderCheck {
    QString settingsFile = office::MailSettings::defaultFile();

    // The sender's data, or the message (text only; the caller shows it with the stop
    // icon under senderTitle()).
    std::optional<SenderData> load(Connection& c, bool smtp, QString* message) const;
};

QString senderTitle();   // "Enviar el Estado de Cuenta por Correo Electrónico"

}  // namespace statements
