#pragma once
// A real SMTP server on the loopback for tests (Debian's python3-aiosmtpd), with a
// throw-away certificate made by openssl: "tls" requires STARTTLS before the login,
// "plain" offers none, "stall" is "tls" that takes the message and never answers it (a
// server that hangs after DATA), "drop" is "tls" that closes the connection once it has
// the message, before answering it (a server or network that drops it). Every message it accepts is written as mailN.json (sender,
// recipients, whether TLS and the login were used, the content) in its folder; the
// server stops with the object.
#include "office/MailSender.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

class LocalSmtpServer {
public:
    QTemporaryDir dir;
    QProcess server;
    int port = 0;

    ~LocalSmtpServer() {
        if (server.state() != QProcess::NotRunning) {
            server.closeWriteChannel();
            if (!server.waitForFinished(5000)) server.kill();
            server.waitForFinished(2000);
        }
    }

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

    // Starts the server ("tls", "plain", "stall" or "drop"); false with the reason when it cannot run here.
    bool start(const char* mode, QString* why) {
        if (!dir.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        if (QProcess::execute(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) != 0) {
            *why = QStringLiteral("python3-aiosmtpd is not installed");
            return false;
        }
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), path(QStringLiteral("key.pem")),
                       QStringLiteral("-out"), path(QStringLiteral("cert.pem")), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            *why = QStringLiteral("openssl could not make the certificate");
            return false;
        }
        write(path(QStringLiteral("server.py")), script());
        // What the server logs goes to a file: a pipe nobody reads fills after a few
        // hundred sessions and stops the server.
        server.setStandardErrorFile(path(QStringLiteral("server.log")));
        server.start(python(), {path(QStringLiteral("server.py")), dir.path(), QString::fromLatin1(mode)});
        if (!server.waitForStarted(10000) || !server.waitForReadyRead(20000)) {
            QFile log(path(QStringLiteral("server.log")));
            *why = QStringLiteral("the SMTP server did not start: ") +
                   (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            return false;
        }
        port = QString::fromLatin1(server.readLine()).trimmed().toInt();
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
from aiosmtpd.smtp import AuthResult

folder, mode = sys.argv[1], sys.argv[2]
s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()

def authenticator(server, session, envelope, mechanism, data):
    ok = data.login == b"velnor" and data.password == b"s3creto-de-prueba"
    return AuthResult(success=ok, handled=False)

class Handler:
    count = 0
    async def handle_DATA(self, server, session, envelope):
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
if mode in ("tls", "stall", "drop"):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(f"{folder}/cert.pem", f"{folder}/key.pem")
    kw.update(tls_context=ctx, require_starttls=True, auth_require_tls=True)
else:
    kw.update(auth_require_tls=False)
c = Controller(Handler(), **kw)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)PY";
    }
};
