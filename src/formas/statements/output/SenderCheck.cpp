/*
 * Gathers who a mailing run sends as, stopping at the first thing that is wrong. The checks go
 * from the workstation to the database: the protocol, the server in the settings file, the full
 * mail settings, then the association's name and address in gecompania. Each failure puts its own
 * text in the caller's message and gives no SenderData, so a run has either the whole set or
 * nothing.
 */
#include "SenderCheck.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"
#include "db/Cursor.h"
#include "office/MailAddress.h"

#include <QFileInfo>
#include <QSettings>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Lets each check of load() end in a single return; the message is left out when the caller passed
// no pointer for it.
std::optional<SenderData> refuse(QString* message, const QString& text) {
    if (message) *message = text;
    return std::nullopt;
}

}  // namespace

QString senderTitle() { return s("Enviar el Estado de Cuenta por Correo Electrónico"); }

std::optional<SenderData> SenderCheck::load(Connection& c, bool smtp, QString* message) const {
    if (!smtp)
        return refuse(message, s("Este sistema no envía correo por MAPI: elija el protocolo SMTP. No se envió ningún estado "
                                 "de cuenta."));
    // The server: a settings file without one is the server not defined; any other
    // fault of the settings is the server that could not be read, with its reason.
    const bool fileThere = QFileInfo(settingsFile).isFile();
    const QString server =
        fileThere ? QSettings(settingsFile, QSettings::IniFormat).value(s("correo/servidor")).toString().trimmed() : QString();
    if (!fileThere || server.isEmpty())
        return refuse(message, s("No se ha definido la Dirección del Servidor de Correos\r"
                                 "Por favor contacte con su Soporte Técnico o Proveedor"));
    // The same file is loaded again in full. The missing server was already told above, so a
    // failure here gets the other message, with the reason of MailSettings::load at its end.
    QString why;
    const std::optional<office::MailSettings> settings = office::MailSettings::load(settingsFile, &why);
    if (!settings)
        return refuse(message, s("Hubo problemas para recuperar la Dirección del Servidor de Correos\r"
                                 "Por favor contacte con su Proveedor\r") + why);
    Cursor company;
    if (!c.exec(s("SELECT cdetalle, cemail FROM gecompania"), {}, &company))
        return refuse(message, s("Hubo problemas para recuperar la Dirección de Correos de la Asociación\r"
                                 "Por favor contacte con su Proveedor\r") + sqlErrorMessage(c));
    // A query that ran but found no row is told apart from one that failed; only the first row is
    // used.
    if (company.isEmpty())
        return refuse(message, s("No se ha definido la Dirección de Correos de la Asociación\r"
                                 "Por favor vaya al Administrador y defina el Nombre de la Asociación\r"
                                 "y la Dirección de Correo Electrónico e Intente de nuevo"));
    // Trimmed before the tests, so a column holding only blanks counts as not defined.
    const QString name = company.value(0, 0).toString().trimmed();
    const QString address = company.value(0, 1).toString().trimmed();
    if (name.isEmpty())
        return refuse(message, s("No se ha definido el Nombre de la Asociación\r"
                                 "Por favor vaya al Administrador y defina el Nombre de la Asociación e Intente de nuevo"));
    if (address.isEmpty())
        return refuse(message, s("No se ha definido la Dirección de Correo Electrónico de la Asociación\r"
                                 "Por favor vaya al Administrador y defina a Dirección de Correo Electrónico de la "
                                 "Asociación\re Intente de nuevo"));
    // The empty address was refused above with its own text, so this message has something to show
    // between its quotes.
    if (!office::validMailAddress(address))
        return refuse(message, s("La Dirección de Correo Electrónico de la Asociación \"%1\" no es válida\r"
                                 "Por favor vaya al Administrador y corríjala e Intente de nuevo")
                                   .arg(office::shownMailAddress(address)));
    return SenderData{*settings, name, address};
}

}  // namespace statements
