#pragma once
// A real SMTP server on the loopback for tests (Debian's python3-aiosmtpd), with a
// throw-away certificate made by openssl: "tls" requires STARTTLS before the login,
// "plain" offers none, "stall" is "tls" that takes the message and never answers it (a
// server that hangs after DATA), "drop" is "tls" that closes the connection once it has
// the message, before answering it (a server or network that drops it), "limit" is "tls"
// that takes two messages a connection and answers the third's MAIL with 421, closing
// the connection, "single" is "tls" that turns a second connection at a time away with
// 421 at its greeting, "cut" is "tls" that cuts a kept connection, without a word, at the
// MAIL of its second message (a connection the server or the network dropped),
// "busyfirst" is "tls" that turns its first two connections away with 421 at their
// greeting (a server busy for a moment); every mode refuses a recipient "rechazado@..." with 550. Every message it accepts is written as mailN.json (sender, recipients,
// whether TLS and the login were used, the content) in its folder; each connection and
// each accepted login is counted (connections(), logins()), and each login tried
// (loginAttempts()); the server stops with the
// object.
#include "SpawnedProgram.h"
#include "office/MailSender.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

class LocalSmtpServer {
public:
    QTemporaryDir dir;
    spawned::Running server;   // stops with the object: its standard input closed, then killed
    int port = 0;

    static QString python() {
        // Debian's interpreter, where python3-aiosmtpd is installed.
        return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static bool write(const QString& file, const QByteArray& data) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return false;
        return f.write(data) == data.size();
    }

    // Starts the server ("tls", "plain", "stall", "drop", "limit", "single", "cut" or
    // "busyfirst"); false with the reason when it cannot run here.
    bool start(const char* mode, QString* why) {
        if (!dir.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        if (spawned::run(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}).code != 0) {
            *why = QStringLiteral("python3-aiosmtpd is not installed");
            return false;
        }
        const spawned::Ended openssl =
            spawned::run(QStringLiteral("openssl"),
                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), path(QStringLiteral("key.pem")),
                          QStringLiteral("-out"), path(QStringLiteral("cert.pem")), QStringLiteral("-days"), QStringLiteral("2"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                          QStringLiteral("subjectAltName=IP:127.0.0.1")},
                         30000);
        if (openssl.code != 0) {
            *why = QStringLiteral("openssl could not make the certificate");
            return false;
        }
        write(path(QStringLiteral("server.py")), script());
        // What the server logs goes to a file: a pipe nobody reads fills after a few
        // hundred sessions and stops the server.
        const QByteArray first =
            server.start(python(), {path(QStringLiteral("server.py")), dir.path(), QString::fromLatin1(mode)},
                         path(QStringLiteral("server.log")))
                ? server.readLine(20000)
                : QByteArray();
        if (first.isEmpty()) {
            QFile log(path(QStringLiteral("server.log")));
            *why = QStringLiteral("the SMTP server did not start: ") +
                   (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            return false;
        }
        port = QString::fromLatin1(first).trimmed().toInt();
        return port > 0;
    }

    // The settings that reach this server: its account, its certificate trusted, the
    // attachments from the folder "adjuntos" beside it.
    office::MailSettings settings() const {
        office::MailSettings s;
        s.server = QStringLiteral("127.0.0.1");
        s.port = port;
        s.user = QStringLiteral("velnor");
        s.password = QStringLiteral("s3creto-de-prueba");
        s.sender = QStringLiteral("caja@cooperativa.test");
        s.caFile = path(QStringLiteral("cert.pem"));
        s.attachmentFolder = path(QStringLiteral("adjuntos"));
        return s;
    }
    QStringList received() const { return QDir(dir.path()).entryList({QStringLiteral("mail*.json")}, QDir::Files, QDir::Name); }
    int connections() const { return lines(QStringLiteral("connections.log")); }
    int logins() const { return lines(QStringLiteral("logins.log")); }
    int loginAttempts() const { return lines(QStringLiteral("attempts.log")); }
    int lines(const QString& name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }
    QJsonObject mail(const QString& name) const {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

private:
    static QByteArray script() {
        return R"PY(
import asyncio, json, socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult

folder, mode = sys.argv[1], sys.argv[2]
s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()

started = False

def note(name):
    with open(f"{folder}/{name}.log", "a") as f:
        f.write("x\n")

def authenticator(server, session, envelope, mechanism, data):
    ok = data.login == b"velnor" and data.password == b"s3creto-de-prueba"
    note("attempts")
    if ok:
        note("logins")
    return AuthResult(success=ok, handled=False)

class Counting(SMTP):
    active = 0
    turned = 0
    def connection_made(self, transport):
        # Neither the controller's own probe as it starts nor the connection again after STARTTLS.
        if started and getattr(self, "_original_transport", None) is None:
            if mode == "busyfirst" and Counting.turned < 2:
                Counting.turned += 1
                self.refused = True
                transport.write(b"421 ocupado por un momento\r\n")
                transport.close()
                return
            if mode == "single" and Counting.active > 0:
                self.refused = True
                transport.write(b"421 una sesion a la vez\r\n")
                transport.close()
                return
            Counting.active += 1
            self.counted = True
            note("connections")
            self.messages = 0
        super().connection_made(transport)

    def connection_lost(self, error):
        if getattr(self, "refused", False):
            return
        if getattr(self, "counted", False):
            Counting.active -= 1
            self.counted = False
        super().connection_lost(error)

class CountingController(Controller):
    def factory(self):
        return Counting(self.handler, **self.SMTP_kwargs)

class Handler:
    count = 0
    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if mode == "cut" and server.messages >= 1:
            server.transport.abort()
            return "421 cortada"
        if mode == "limit" and server.messages >= 2:
            asyncio.get_running_loop().call_later(0.05, server.transport.close)
            return "421 demasiados mensajes en esta conexion"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("rechazado@"):
            return "550 destinatario desconocido"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        server.messages += 1
        if mode == "stall":
            await asyncio.sleep(3600)
        if mode == "drop":
            server.transport.abort()
            return "421 cerrada"

        Handler.count += 1
        with open(f"{folder}/mail{Handler.count}.json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "tls": session.ssl is not None, "auth": session.authenticated,
                       "content": envelope.content.decode("utf-8", "replace")}, f)
        return "250 OK"

kw = dict(hostname="127.0.0.1", port=port, authenticator=authenticator, auth_required=True)
if mode in ("tls", "stall", "drop", "limit", "single", "cut", "busyfirst"):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(f"{folder}/cert.pem", f"{folder}/key.pem")
    kw.update(tls_context=ctx, require_starttls=True, auth_require_tls=True)
else:
    kw.update(auth_require_tls=False)
c = CountingController(Handler(), **kw)
c.start()
started = True
print(port, flush=True)
sys.stdin.read()
c.stop()
)PY";
    }
};
