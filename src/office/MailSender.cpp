/*
 * Sends mail over SMTP with libcurl, reusing one connection for several messages.
 * MailSettings::load gives the checked settings; MailSession::send checks the addresses and
 * attachments, and sendOnce opens the handle when needed, fills in the message and reads the
 * outcome. MailStop lets another thread end a transfer: a Scope makes it current for a thread,
 * open ties the handle to it, and the socket callbacks tell it which connection it may shut.
 * MailSender is a session of one message. A failed message closes its session's connection, so the
 * next begins on a new one.
 */
#include "MailSender.h"

#include "MailAddress.h"

#include "services/FolderFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace office {

namespace {

// The subject as one MIME encoded word: "á" becomes "=?UTF-8?B?w6E=?=". In base64 a line break in
// the subject cannot begin another header line.
QString encodedHeader(const QString& text) {
    return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(text.toUtf8().toBase64()) + QStringLiteral("?=");
}

struct CurlCleanup {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Belongs to the thread and is not owned; null where no Scope is in force.
thread_local MailStop* tStop = nullptr;

// libcurl's progress callback: a non-zero answer ends the transfer.
int stopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<MailStop*>(stop)->requested() ? 1 : 0;
}

// The connection is made here so that a stop can shut it while libcurl waits on it.
curl_socket_t openConnection(void* stop, curlsocktype, curl_sockaddr* address) {
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s == CURL_SOCKET_BAD) return s;
    if (!static_cast<MailStop*>(stop)->connectionOpened(int(s))) {
        ::close(s);
        // The stop came before the connection: libcurl sees a socket it could not open and gives
        // up, and sendOnce reports the interruption.
        return CURL_SOCKET_BAD;
    }
    return s;
}

int closeConnection(void* stop, curl_socket_t s) {
    // Forgotten before it is closed: the system may give the number out again at once, and a late
    // stop would shut a stranger's descriptor.
    static_cast<MailStop*>(stop)->connectionClosed(int(s));
    return ::close(s);
}

}  // namespace

void MailStop::request() {
    // Set before the lock is taken. A connectionOpened that runs first has stored its socket,
    // which is shut here; one that runs later sees the flag and refuses.
    m_requested = true;
    std::lock_guard<std::mutex> l(m_lock);
    // Shut, not closed: the descriptor stays libcurl's until it closes it.
    if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
}

bool MailStop::connectionOpened(int socket) {
    std::lock_guard<std::mutex> l(m_lock);
    if (m_requested) return false;
    m_socket = socket;
    return true;
}

void MailStop::connectionClosed(int socket) {
    std::lock_guard<std::mutex> l(m_lock);
    // libcurl may have opened a second socket before closing the first; closing the older one must
    // not forget the newer.
    if (m_socket == socket) m_socket = -1;
}

MailStop::Scope::Scope(MailStop* stop) : m_previous(tStop) { tStop = stop; }
MailStop::Scope::~Scope() { tStop = m_previous; }
MailStop* MailStop::current() { return tStop; }

QString MailSettings::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/correo.ini");
}

// Checks in turn and stops at the first refusal, with its reason in why. The password file is
// opened only when everything else holds, and the settings come back complete or not at all.
std::optional<MailSettings> MailSettings::load(const QString& iniFile, QString* why) {
    const auto refuse = [&](const QString& text) {
        if (why) *why = text;
        return std::optional<MailSettings>();
    };
    if (!QFileInfo(iniFile).isFile())
        return refuse(QStringLiteral("No está configurado el envío de correo (falta el archivo ") + iniFile + u')');
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("correo"));
    MailSettings s;
    s.server = ini.value(QStringLiteral("servidor")).toString().trimmed();
    bool portOk = false;
    // A missing key gives 587, the usual submission port; a text that is no number clears portOk
    // and is refused below.
    s.port = ini.value(QStringLiteral("puerto"), 587).toInt(&portOk);
    s.user = ini.value(QStringLiteral("usuario")).toString().trimmed();
    s.sender = ini.value(QStringLiteral("remitente")).toString().trimmed();
    s.caFile = ini.value(QStringLiteral("certificados")).toString().trimmed();
    s.attachmentFolder = ini.value(QStringLiteral("carpeta_adjuntos")).toString().trimmed();
    const QString passwordFile = ini.value(QStringLiteral("archivo_clave")).toString().trimmed();
    bool sessionsOk = false;
    s.sessions = ini.value(QStringLiteral("sesiones"), 4).toInt(&sessionsOk);
    if (!sessionsOk || s.sessions < 1 || s.sessions > 16)
        return refuse(QStringLiteral("La configuración del correo no es válida: sesiones debe ser un número de 1 a 16."));
    if (s.server.isEmpty() || !portOk || s.port <= 0 || s.port > 65535 || s.sender.isEmpty() || s.user.isEmpty())
        return refuse(QStringLiteral("La configuración del correo está incompleta: servidor, puerto, usuario y remitente"
                                     " son obligatorios."));
    if (!validMailAddress(s.sender))
        return refuse(QStringLiteral("La dirección del remitente (remitente) de la configuración del correo no es válida: \"") +
                      shownMailAddress(s.sender) + u'"');
    QFile secret(passwordFile);
    if (passwordFile.isEmpty() || !secret.exists())
        return refuse(QStringLiteral("No se encontró el archivo con la clave del correo."));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any one of these bits is enough for a refusal: mode 0640 fails, 0600 passes.
    if (secret.permissions() & others)
        return refuse(QStringLiteral("El archivo con la clave del correo puede ser leído por otros usuarios; "
                                     "debe ser legible solo por su dueño."));
    if (!secret.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("No se pudo leer el archivo con la clave del correo."));
    // Only the first line counts. Trimming drops its line end, and also blanks at either end of
    // the password.
    s.password = QString::fromUtf8(secret.readLine()).trimmed();
    return s;
}

namespace {

// Our line for a transfer libcurl ended with `done` after the server's last reply `code`:
// the server and the cause in Spanish.
QString refusalOf(CURLcode done, long code, const QString& server, int port) {
    const QString where = QStringLiteral("%1:%2").arg(server).arg(port);
    QString cause;
    // A reply such as 550 to a recipient can arrive here as a send error; with the code at 400 or
    // more, the message names the server's refusal and not a broken connection. A refused login
    // keeps its own text.
    if (code >= 400 && done != CURLE_LOGIN_DENIED) done = CURLE_OK;   // the server answered, and refused
    switch (done) {
    case CURLE_OK: cause = QStringLiteral("el servidor de correo %1 lo rechazó con la respuesta %2").arg(where).arg(code); break;
    case CURLE_COULDNT_RESOLVE_HOST: cause = QStringLiteral("no se encontró el servidor de correo %1").arg(server); break;
    case CURLE_COULDNT_CONNECT: cause = QStringLiteral("el servidor de correo %1 no aceptó la conexión").arg(where); break;
    case CURLE_OPERATION_TIMEDOUT: cause = QStringLiteral("el servidor de correo %1 no respondió a tiempo").arg(where); break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        cause = QStringLiteral("el servidor de correo %1 cortó la conexión antes de terminar").arg(where);
        break;
    case CURLE_LOGIN_DENIED: cause = QStringLiteral("el servidor de correo %1 no aceptó el usuario o la contraseña").arg(where); break;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        cause = QStringLiteral("no se pudo establecer la conexión segura con el servidor de correo %1").arg(where);
        break;
    case CURLE_READ_ERROR: cause = QStringLiteral("no se pudo leer un archivo adjunto"); break;
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_WEIRD_SERVER_REPLY:
        cause = QStringLiteral("el servidor de correo %1 dio una respuesta que no se entiende").arg(where);
        break;
    default: break;
    }
    if (cause.isEmpty()) cause = QStringLiteral("el servidor de correo %1 no lo recibió").arg(where);
    return QStringLiteral("No se pudo enviar el correo: %1.").arg(cause);
}

}  // namespace

MailSender::MailSender(MailSettings settings) : m_settings(std::move(settings)) {}

MailResult MailSender::send(const MailMessage& message) const { return MailSession(m_settings, 1).send(message); }

MailSession::MailSession(MailSettings settings, int maxMessages)
    : m_settings(std::move(settings)), m_maxMessages(std::max(1, maxMessages)) {}

MailSession::~MailSession() { close(); }

void MailSession::close() {
    // Closing a kept connection calls closeConnection with the stop given in open, so that
    // MailStop must still exist here. May be called again: a null handle is skipped.
    if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));   // QUIT, then the connection closed
    m_curl = nullptr;
    m_stop = nullptr;
    m_sent = 0;
}

// The handle and what every message on its connection shares: the server, STARTTLS, the
// login, the sender, the timeouts and the stop of this thread.
bool MailSession::open() {
    // The static makes the global set-up run once for the program, even when several threads open
    // sessions together; a failure is remembered too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return false;
    CURL* c = curl_easy_init();
    if (!c) return false;
    m_curl = c;
    m_sent = 0;
    m_stop = MailStop::current();
    const MailSettings& s = m_settings;
    // libcurl copies the texts it is given.
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(s.server).arg(s.port).toUtf8();
    const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8();
    const QByteArray from = (u'<' + s.sender + u'>').toUtf8();
    const QByteArray ca = s.caFile.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));   // STARTTLS, or no mail
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // libcurl writes here during transfers, so the buffer must stay in place as long as the handle
    // lives.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that accepts the message and never answers is given up after the response
    // timeout, not after libcurl's own four minutes.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, s.responseTimeout)));
    // Zero would mean no limit to libcurl, hence the minimum of one second.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max(1, s.totalTimeout)));
    // Timeouts without signals, which a program with several threads needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // One connection at a time: a connection given up is closed, never left idle.
    curl_easy_setopt(c, CURLOPT_MAXCONNECTS, 1L);
    if (MailStop* stop = m_stop) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, stop);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, openConnection);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, stop);
        curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, closeConnection);
        curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, stop);
    }
    return true;
}

// Refuses what can be refused before any connection, then sends, and repeats at most once on a new
// connection when a kept one turned out to be closed.
MailResult MailSession::send(const MailMessage& message) {
    MailResult r;
    const auto fail = [&](const QString& text) {
        r.answer = text;
        return r;
    };
    const MailSettings& s = m_settings;
    if (s.user.isEmpty()) return fail(QStringLiteral("El correo no tiene usuario: no se envía sin autenticación."));
    if (message.to.isEmpty()) return fail(QStringLiteral("El correo no tiene destinatario."));
    // Every address of the exchange, the sender's included, is one address as the system
    // checks it everywhere: nothing the server would read as more (a control character, a
    // line break, a separator) reaches it.
    QStringList addresses = message.to;
    addresses << s.sender;
    for (const QString& v : addresses)
        if (!validMailAddress(v)) return fail(QStringLiteral("Dirección de correo no válida: \"") + shownMailAddress(v) + u'"');

    QStringList files;
    for (const QString& name : message.attachments) {
        // Without a configured folder every attachment is refused; an empty answer from resolve
        // counts as a refusal as well.
        const QString file = s.attachmentFolder.isEmpty() ? QString() : FolderFiles::resolve(s.attachmentFolder, name);
        if (file.isEmpty())
            return fail(QStringLiteral("El archivo adjunto no está en la carpeta de adjuntos configurada: ") + name);
        files << file;
    }
    if (MailStop* stop = MailStop::current(); stop && stop->requested())
        return fail(QStringLiteral("Se interrumpió el envío del correo antes de terminar."));

    // Worked out before sending, because close resets the values it reads. True when sendOnce will
    // reuse the connection of an earlier message.
    const bool kept = m_curl && m_sent > 0 && m_sent < m_maxMessages && m_stop == MailStop::current();
    r = sendOnce(message, files);
    if (r.sent) return r;
    close();   // whatever went wrong, the next message starts on a new connection
    // Example: two messages went out, the server then closed the connection, and the third gets
    // 421; it is sent again on a new one. A failure on a first connection, a refused login or a
    // stop is not repeated.
    if (kept && r.dropped && !r.loginRefused && !(MailStop::current() && MailStop::current()->requested())) {
        r = sendOnce(message, files);
        if (!r.sent) close();
    }
    return r;
}

MailResult MailSession::sendOnce(const MailMessage& message, const QStringList& files) {
    MailResult r;
    // Returns r as filled so far, so the code and the flags set before a failure reach send.
    const auto fail = [&](const QString& text) {
        r.answer = text;
        return r;
    };
    const MailSettings& s = m_settings;
    // With a limit of 2, the third message finds m_sent at 2 and opens a new connection. A handle
    // tied to another stop is not reused, since its callbacks would ask the wrong one.
    if (m_curl && (m_sent >= m_maxMessages || m_stop != MailStop::current())) close();
    if (!m_curl && !open()) return fail(QStringLiteral("No se pudo iniciar el envío de correo."));
    const bool fresh = m_sent == 0;
    CURL* c = static_cast<CURL*>(m_curl);
    // libcurl fills the buffer only on an error; the text of an earlier transfer must not show up
    // here.
    m_error[0] = 0;

    // Everything of the message handed to libcurl stays alive until the transfer ends.
    std::vector<QByteArray> keep;
    std::unique_ptr<curl_slist, CurlCleanup> recipients;
    for (const QString& to : message.to) {
        keep.push_back((u'<' + to.trimmed() + u'>').toUtf8());
        recipients.reset(curl_slist_append(recipients.release(), keep.back().constData()));
    }
    // libcurl keeps the pointer, not a copy of the list. The list dies with this call while the
    // handle stays for the next message, hence the reset after the transfer.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    std::unique_ptr<curl_slist, CurlCleanup> headers;
    const QStringList headerLines{QStringLiteral("From: ") + s.sender, QStringLiteral("To: ") + message.to.join(QStringLiteral(", ")),
                                  QStringLiteral("Subject: ") + encodedHeader(message.subject)};
    for (const QString& h : headerLines) {
        keep.push_back(h.toUtf8());
        headers.reset(curl_slist_append(headers.release(), keep.back().constData()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlCleanup> mime(curl_mime_init(c));
    const QByteArray body = message.body.toUtf8();
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& f : files) {
        keep.push_back(f.toLocal8Bit());
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, keep.back().constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode done = curl_easy_perform(c);
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    // The handle keeps no pointer into this message's data past this transfer.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(c, CURLOPT_MIMEPOST, static_cast<curl_mime*>(nullptr));
    r.code = int(code);
    // The server would not take a new connection. The same 421 on a kept connection counts as
    // dropped below.
    r.turnedAway = done != CURLE_OK && fresh && (done == CURLE_COULDNT_CONNECT || code == 421);
    // 535 (and 534, 530) answer the AUTH command: the account or its password.
    r.loginRefused = done == CURLE_LOGIN_DENIED || code == 535 || code == 534 || code == 530;
    // The server closed a connection it had kept: 421, or the connection cut with no refusal
    // of its own (libcurl also answers a refused recipient with a send error).
    const bool cut = done == CURLE_GOT_NOTHING || done == CURLE_RECV_ERROR || done == CURLE_SEND_ERROR;
    // A cut after reply 250 counts as dropped, a cut with 550 does not, since the server then gave
    // its own refusal.
    r.dropped = !fresh && (code == 421 || (cut && code < 400));
    // A shut socket can end the transfer as a send or receive error and not as an abort, so the
    // flag is asked too.
    if (done == CURLE_ABORTED_BY_CALLBACK || (MailStop::current() && MailStop::current()->requested()))
        return fail(QStringLiteral("Se interrumpió el envío del correo antes de terminar."));
    if (done != CURLE_OK) {
        const QString detail = QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(done));
        return fail(refusalOf(done, code, s.server, s.port) + u'\n' + detail);
    }
    // Counts accepted messages only; with the first one the connection is no longer fresh.
    ++m_sent;
    r.sent = true;
    return r;
}

}  // namespace office
