// The mail sender against a real local SMTP server (aiosmtpd, with a throw-away
// certificate made by the test): STARTTLS and login before the message, the message with
// its recipients, subject, body and attachment as the server received it; a wrong
// password, a server that offers no STARTTLS, an attachment outside the configured folder
// and an address with a line break or another control character are failures with their
// reason and deliver nothing. The settings: the password only from an owner-only file.
#include "LocalSmtpServer.h"
#include "office/MailSender.h"
#include "office/MailSessions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

// Sends mail through MailSender, MailSession and MailSessions to a LocalSmtpServer and judges the
// outcome from both ends: the MailResult the caller gets, and the messages, connections and logins
// the server counted. A test picks the server's behaviour by the mode given to start, then builds
// settings and a message, changes the part it is about and sends. Where the server does not start
// the test is skipped with the reason, so a skipped run proves nothing about sending. The settings
// test starts no server and works on files in the same temporary folder.
class MailSenderTest : public ::testing::Test {
protected:
    LocalSmtpServer smtp;
    // A reference into smtp, so smtp has to be declared, and with it built, first.
    QTemporaryDir& dir = smtp.dir;

    QString path(const QString& name) const { return smtp.path(name); }
    // ASSERT_TRUE leaves this helper, not the test that called it: after a failed write the test
    // goes on, already marked as failed.
    void write(const QString& file, const QByteArray& data) { ASSERT_TRUE(LocalSmtpServer::write(file, data)); }
    bool start(const char* mode, QString* why) { return smtp.start(mode, why); }
    office::MailSettings settings() { return smtp.settings(); }
    // The attachment is a bare name looked up in the configured folder, so a test that wants this
    // message sent makes that file first or clears the list. The º in the subject is outside
    // ASCII, which forces an encoded header.
    office::MailMessage message() {
        office::MailMessage m;
        m.to = QStringList{QStringLiteral("ana@socios.test"), QStringLiteral("luis@socios.test")};
        m.subject = QStringLiteral("Comprobante de pago Nº 15");
        m.body = QStringLiteral("Estimado asociado: su pago fue aplicado.");
        m.attachments = QStringList{QStringLiteral("recibo.pdf")};
        return m;
    }
    QStringList received() const { return smtp.received(); }
    QJsonObject mail(const QString& name) const { return smtp.mail(name); }
    // One file inside the folder, one beside it, and a link inside that leads to the one beside
    // it. All of them exist, so a refusal of the last two is about where they are, not about a
    // missing file.
    void makeAttachments() {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("adjuntos")));
        write(path(QStringLiteral("adjuntos/recibo.pdf")), "%PDF-1.4 recibo");
        write(path(QStringLiteral("fuera.txt")), "secreto");
        ASSERT_TRUE(QFile::link(path(QStringLiteral("fuera.txt")), path(QStringLiteral("adjuntos/enlace.txt"))));
    }
};

TEST_F(MailSenderTest, SendsOverStartTlsWithLoginAndReadsTheAnswer) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("tls", &why)) GTEST_SKIP() << why.toStdString();
    makeAttachments();
    const office::MailResult r = office::MailSender(settings()).send(message());
    ASSERT_TRUE(r.sent) << r.answer.toStdString();
    EXPECT_EQ(r.code, 250);
    // Two recipients but one mail: both travel with a single message.
    ASSERT_EQ(received(), QStringList{QStringLiteral("mail1.json")});
    const QJsonObject m = mail(QStringLiteral("mail1.json"));
    EXPECT_TRUE(m.value(QStringLiteral("tls")).toBool());
    EXPECT_EQ(m.value(QStringLiteral("auth")).toBool(), true);
    EXPECT_EQ(m.value(QStringLiteral("from")).toString(), QStringLiteral("caja@cooperativa.test"));
    // The recipients as the server recorded them. The To header is text inside the message and is
    // checked on its own below, since the two can differ.
    EXPECT_EQ(m.value(QStringLiteral("to")).toArray().toVariantList(),
              (QVariantList{QStringLiteral("ana@socios.test"), QStringLiteral("luis@socios.test")}));
    const QString content = m.value(QStringLiteral("content")).toString();
    // The subject is expected as the Base64 of its UTF-8 bytes in one piece; split over two
    // encoded words it would not match.
    EXPECT_TRUE(content.contains(QStringLiteral("Subject: =?UTF-8?B?") +
                                 QString::fromLatin1(QStringLiteral("Comprobante de pago Nº 15").toUtf8().toBase64())))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("To: ana@socios.test, luis@socios.test")));
    EXPECT_TRUE(content.contains(QStringLiteral("Estimado asociado: su pago fue aplicado.")));
    EXPECT_TRUE(content.contains(QStringLiteral("filename=\"recibo.pdf\"")));
    EXPECT_FALSE(content.contains(QStringLiteral("s3creto")));
}

// A session keeps its connection: STARTTLS and the login once for many messages, a new
// connection after its number of messages, and after the server's 421 on a kept
// connection (its limit), where the message turned away is sent again there. A message the
// server refused (a recipient it does not know) leaves the next one on a new connection.
TEST_F(MailSenderTest, OneSessionCarriesManyMessages) {
    ASSERT_TRUE(dir.isValid());
    makeAttachments();
    // Five messages are sent in each case. At two a connection they go as 2 + 2 + 1, which makes
    // three connections whether the session or the server sets the limit; with room for 100, one
    // is enough.
    const struct {
        const char* mode;
        int maxMessages;
        int connections;
    } cases[] = {
        {"tls", 100, 1},
        {"tls", 2, 3},
        {"limit", 100, 3},   // two a connection on the server's side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << c.maxMessages << " a connection");
        // A server for each case, so that connections and logins count from zero. Its folder is
        // its own too, which is why the attachment is written again.
        LocalSmtpServer server;
        QString why;
        if (!server.start(c.mode, &why)) GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(QDir(server.dir.path()).mkpath(QStringLiteral("adjuntos")));
        ASSERT_TRUE(LocalSmtpServer::write(server.path(QStringLiteral("adjuntos/recibo.pdf")), "%PDF-1.4 recibo"));
        {
            // The session ends with this block, before the server's counts are read.
            office::MailSession session(server.settings(), c.maxMessages);
            for (int n = 1; n <= 5; ++n) {
                office::MailMessage m = message();
                m.to = QStringList{QStringLiteral("socio%1@socios.test").arg(n)};
                const office::MailResult r = session.send(m);
                EXPECT_TRUE(r.sent) << n << ": " << r.answer.toStdString();
            }
        }
        const QStringList got = server.received();
        ASSERT_EQ(got.size(), 5);
        QStringList to;
        for (const QString& name : got) {
            const QJsonObject m = server.mail(name);
            EXPECT_TRUE(m.value(QStringLiteral("tls")).toBool() && m.value(QStringLiteral("auth")).toBool());
            to << m.value(QStringLiteral("to")).toArray().first().toString();
        }
        // Sorted and matched against the full list: a message sent again after a 421 may neither
        // be missing nor arrive twice.
        to.sort();
        EXPECT_EQ(to, (QStringList{"socio1@socios.test", "socio2@socios.test", "socio3@socios.test", "socio4@socios.test",
                                   "socio5@socios.test"}));
        EXPECT_EQ(server.connections(), c.connections);
        // One login for each connection, not for each message.
        EXPECT_EQ(server.logins(), c.connections);
    }
    QString why;
    if (!start("tls", &why)) GTEST_SKIP() << why.toStdString();
    office::MailSession session(settings());
    office::MailMessage refused = message(), outside = message();
    // The attachment stays a good one, so the 550 comes from the recipient.
    refused.to = QStringList{QStringLiteral("rechazado@socios.test")};
    outside.attachments = {QStringLiteral("../fuera.txt")};
    EXPECT_TRUE(session.send(message()).sent);
    const office::MailResult r = session.send(refused);
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.code, 550);
    EXPECT_FALSE(session.send(outside).sent) << "refused before the server";
    EXPECT_TRUE(session.send(message()).sent);
    EXPECT_EQ(received().size(), 2);
    // The first connection carries the first message and the refusal, and the last message opens
    // the second. The attachment outside the folder fails in between without reaching the server.
    EXPECT_EQ(smtp.connections(), 2) << "a new connection after the server's refusal, none for the attachment's";
}

// Several sessions at once: every message sent once, each answer under its own tag, no
// more connections than sessions; a server that takes one session at a time still gets
// every message (the sessions it turns away hand theirs back to the one it took).
TEST_F(MailSenderTest, SeveralSessionsSendEveryMessageOnce) {
    ASSERT_TRUE(dir.isValid());
    for (const char* mode : {"tls", "single"}) {
        SCOPED_TRACE(mode);
        LocalSmtpServer server;
        QString why;
        if (!server.start(mode, &why)) GTEST_SKIP() << why.toStdString();
        // A sum for each tag: 1 for an answer that says sent, 100 for one that does not. A total
        // of 1 therefore means one answer and a good one; two good ones give 2, and a failure
        // after a success 101.
        std::map<int, int> answered;
        {
            office::MailSessions mail(server.settings(), 4);
            for (int n = 1; n <= 12; ++n) {
                office::MailMessage m = message();
                m.attachments.clear();
                m.to = QStringList{QStringLiteral("socio%1@socios.test").arg(n)};
                mail.post(n, m);
                // Answers are picked up while posting goes on. They may belong to earlier
                // messages, so they are filed by their tag and not by n.
                for (const auto& d : mail.take(false)) answered[d.tag] += d.result.sent ? 1 : 100;
            }
            // This call has to bring in everything still outstanding, as mail is destroyed right
            // after it.
            for (const auto& d : mail.take(true)) answered[d.tag] += d.result.sent ? 1 : 100;
        }
        std::map<int, int> once;
        for (int n = 1; n <= 12; ++n) once[n] = 1;
        EXPECT_EQ(answered, once) << "each message answered once, sent";
        QStringList to;
        for (const QString& name : server.received()) to << server.mail(name).value(QStringLiteral("to")).toArray().first().toString();
        to.sort();
        EXPECT_EQ(to.size(), 12);
        // removeDuplicates returns how many entries it removed, so 0 means twelve different
        // recipients.
        EXPECT_EQ(to.removeDuplicates(), 0);
        EXPECT_GE(server.connections(), 1);
        // How many sessions get to connect depends on timing, so the count is bounded and not
        // exact: at least one, at most the four asked for.
        EXPECT_LE(server.connections(), 4);
        EXPECT_EQ(server.logins(), server.connections());
    }
}

TEST_F(MailSenderTest, FailuresSayWhyAndDeliverNothing) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("tls", &why)) GTEST_SKIP() << why.toStdString();
    makeAttachments();
    // Each change gets settings and a message that would otherwise be sent, and spoils one thing
    // in them. The server runs with STARTTLS and login and the attachment files exist, so the
    // failure comes from that one thing.
    struct Case {
        const char* what;
        std::function<void(office::MailSettings&, office::MailMessage&)> change;
        const char* answerStart;
        int code = 0;   // the server's reply, where it answered
    } cases[] = {
        {"wrong password", [](auto& s, auto&) { s.password = QStringLiteral("otra"); }, "No se pudo enviar el correo: ", 535},
        {"no login", [](auto& s, auto&) { s.user.clear(); }, "El correo no tiene usuario"},
        {"certificate not trusted", [](auto& s, auto&) { s.caFile = QStringLiteral("/nonexistent/ca.pem"); },
         "No se pudo enviar el correo: "},
        {"attachment outside by ..", [](auto&, auto& m) { m.attachments = {QStringLiteral("../fuera.txt")}; },
         "El archivo adjunto no está en la carpeta de adjuntos configurada: ../fuera.txt"},
        {"attachment by absolute path", [this](auto&, auto& m) { m.attachments = {path(QStringLiteral("fuera.txt"))}; },
         "El archivo adjunto no está en la carpeta de adjuntos configurada: "},
        {"link out of the folder", [](auto&, auto& m) { m.attachments = {QStringLiteral("enlace.txt")}; },
         "El archivo adjunto no está en la carpeta de adjuntos configurada: enlace.txt"},
        {"no attachment folder", [](auto& s, auto&) { s.attachmentFolder.clear(); },
         "El archivo adjunto no está en la carpeta de adjuntos configurada: recibo.pdf"},
        {"header injection", [](auto&, auto& m) { m.to = {QStringLiteral("ana@socios.test\r\nBcc: otro@x.test")}; },
         "Dirección de correo no válida: "},
        {"a recipient ending in a bell", [](auto&, auto& m) { m.to = {QStringLiteral("ana@socios.test\a")}; },
         "Dirección de correo no válida: \"ana@socios.test[U+0007]\""},
        {"a sender with a C1 character", [](auto& s, auto&) { s.sender = QStringLiteral("caja\u009B@cooperativa.test"); },
         "Dirección de correo no válida: \"caja[U+009B]@cooperativa.test\""},
        {"no recipient", [](auto&, auto& m) { m.to.clear(); }, "El correo no tiene destinatario."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so that one change does not carry over into the next.
        office::MailSettings s = settings();
        office::MailMessage m = message();
        // The recipient with a line break would, if copied into the message, start a Bcc header of
        // its own; it is refused whole, not cut at the break.
        c.change(s, m);
        const office::MailResult r = office::MailSender(s).send(m);
        EXPECT_FALSE(r.sent);
        // Cases that leave the code at 0 say nothing about it.
        if (c.code) {
            EXPECT_EQ(r.code, c.code);
        }
        // The beginning alone is compared, since what follows can be a path of the temporary
        // folder or libcurl's text.
        EXPECT_TRUE(r.answer.startsWith(QString::fromUtf8(c.answerStart))) << r.answer.toStdString();
        EXPECT_FALSE(r.answer.contains(QStringLiteral("s3creto")));
    }
    // Read once after all the cases: a message let through by one of them would show here.
    EXPECT_TRUE(received().isEmpty());
}

// A connection the server drops after the message: our line (the server and the cause)
// first, libcurl's own text after it.
TEST_F(MailSenderTest, ADroppedConnectionIsToldInSpanishFirst) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("drop", &why)) GTEST_SKIP() << why.toStdString();
    makeAttachments();
    const office::MailResult r = office::MailSender(settings()).send(message());
    EXPECT_FALSE(r.sent);
    // Exactly two lines are expected; the assertion also protects the reads of lines[0] and
    // lines[1] below.
    const QStringList lines = r.answer.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << r.answer.toStdString();
    // The port is part of the text and belongs to the running server, so it is filled in from
    // smtp.
    EXPECT_EQ(lines[0].toStdString(),
              QStringLiteral("No se pudo enviar el correo: el servidor de correo 127.0.0.1:%1 cortó la conexión antes de terminar.")
                  .arg(smtp.port)
                  .toStdString());
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_FALSE(lines[1].startsWith(QStringLiteral("No se pudo"))) << "libcurl's own text";
}

TEST_F(MailSenderTest, AServerWithoutStartTlsGetsNoLoginAndNoMail) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("plain", &why)) GTEST_SKIP() << why.toStdString();
    makeAttachments();
    // The message has to stay unsent rather than go over an unencrypted connection.
    const office::MailResult r = office::MailSender(settings()).send(message());
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.answer.startsWith(QStringLiteral("No se pudo enviar el correo: "))) << r.answer.toStdString();
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(MailSenderTest, SettingsTakeThePasswordOnlyFromAnOwnerOnlyFile) {
    ASSERT_TRUE(dir.isValid());
    const QString secret = path(QStringLiteral("clave"));
    // The final line break belongs to the file and not to the password: the loaded value is
    // compared without it.
    write(secret, "s3creto-de-prueba\n");
    // sesiones is left out so that its default shows. The cases that set it add a line at the end,
    // which falls under [correo] because that is the last section.
    const QString full = QStringLiteral("[correo]\nservidor=smtp.cooperativa.test\npuerto=2525\nusuario=velnor\n"
                                        "remitente=caja@cooperativa.test\narchivo_clave=%1\ncarpeta_adjuntos=/srv/adjuntos\n")
                             .arg(secret);
    // Each case copies full before calling replace, which edits a string in place. For the sender
    // with a bell the file holds a backslash and the letter a; reading turns the pair into U+0007,
    // so the address has to be checked after the file is parsed.
    struct Case {
        const char* what;
        QString ini;
        // The mode given to the password file. Read permission for the group or for others is
        // enough to stop the load, even when the rest is right.
        QFileDevice::Permissions secretMode;
        bool loads;
        const char* why;
    } cases[] = {
        {"owner only", full, QFileDevice::ReadOwner | QFileDevice::WriteOwner, true, ""},
        {"readable by others", full, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther, false,
         "El archivo con la clave del correo puede ser leído por otros usuarios"},
        {"readable by the group", full, QFileDevice::ReadOwner | QFileDevice::ReadGroup, false,
         "El archivo con la clave del correo puede ser leído por otros usuarios"},
        {"no server", QString(full).replace(QStringLiteral("servidor=smtp.cooperativa.test"), QString()),
         QFileDevice::ReadOwner, false, "La configuración del correo está incompleta"},
        {"port not a number", QString(full).replace(QStringLiteral("puerto=2525"), QStringLiteral("puerto=abc")),
         QFileDevice::ReadOwner, false, "La configuración del correo está incompleta"},
        {"no password file", QString(full).replace(secret, path(QStringLiteral("falta"))), QFileDevice::ReadOwner, false,
         "No se encontró el archivo con la clave del correo."},
        {"a sender with a bell", QString(full).replace(QStringLiteral("remitente=caja@"), QStringLiteral("remitente=caja\\a@")),
         QFileDevice::ReadOwner, false,
         "La dirección del remitente (remitente) de la configuración del correo no es válida: \"caja[U+0007]@cooperativa.test\""},
        {"a sender of no domain", QString(full).replace(QStringLiteral("@cooperativa.test"), QStringLiteral("@cooperativa")),
         QFileDevice::ReadOwner, false, "La dirección del remitente (remitente) de la configuración del correo no es válida"},
        {"sessions beyond sixteen", full + QStringLiteral("sesiones=17\n"), QFileDevice::ReadOwner, false,
         "La configuración del correo no es válida: sesiones debe ser un número de 1 a 16."},
        {"sessions not a number", full + QStringLiteral("sesiones=x\n"), QFileDevice::ReadOwner, false,
         "La configuración del correo no es válida: sesiones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path(QStringLiteral("correo.ini")), c.ini.toUtf8());
        // Set again in each case, because the mode stays on the file from the case before.
        ASSERT_TRUE(QFile::setPermissions(secret, c.secretMode));
        QString why;
        const auto s = office::MailSettings::load(path(QStringLiteral("correo.ini")), &why);
        EXPECT_EQ(s.has_value(), c.loads) << why.toStdString();
        if (s) {
            EXPECT_EQ(s->server, QStringLiteral("smtp.cooperativa.test"));
            EXPECT_EQ(s->port, 2525);
            EXPECT_EQ(s->password, QStringLiteral("s3creto-de-prueba"));
            EXPECT_EQ(s->attachmentFolder, QStringLiteral("/srv/adjuntos"));
            EXPECT_EQ(s->sessions, 4) << "four sessions when the file names none";
        } else {
            EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.why))) << why.toStdString();
        }
    }
    QString why;
    // A settings file that does not exist has a message of its own, different from the one for an
    // incomplete file.
    EXPECT_FALSE(office::MailSettings::load(path(QStringLiteral("nada.ini")), &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("No está configurado el envío de correo")));
}

}  // namespace

namespace {

// Posts `count` messages over `sessions` sessions and answers each tag's results.
std::map<int, std::vector<office::MailResult>> sendOver(const office::MailSettings& settings, int sessions, int count,
                                                         const office::MailMessage& base) {
    // A list for each tag, so that a second answer to the same message shows as a size of 2
    // instead of replacing the first.
    std::map<int, std::vector<office::MailResult>> answered;
    office::MailSessions mail(settings, sessions);
    for (int n = 1; n <= count; ++n) {
        // The number in the recipient is also the tag, and clearing the attachments spares the
        // callers from making the folder.
        office::MailMessage m = base;
        m.attachments.clear();
        m.to = QStringList{QStringLiteral("socio%1@socios.test").arg(n)};
        mail.post(n, m);
        for (const auto& d : mail.take(false)) answered[d.tag].push_back(d.result);
    }
    // Collects the answers that the calls inside the loop did not get; mail goes away when the
    // function returns.
    for (const auto& d : mail.take(true)) answered[d.tag].push_back(d.result);
    return answered;
}

}  // namespace

// A password the server refuses is tried once, by one session, not once a message on a
// connection of its own: every message is answered at once, unsent, with the server's
// reason, and the server saw one login. Mended, the same run of messages goes.
TEST_F(MailSenderTest, ARefusedLoginIsTriedOnceAndEndsTheSending) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("tls", &why)) GTEST_SKIP() << why.toStdString();
    office::MailSettings wrong = settings();
    wrong.password = QStringLiteral("clave-vieja");
    const auto refused = sendOver(wrong, 4, 12, message());
    ASSERT_EQ(refused.size(), 12u);
    for (const auto& [tag, results] : refused) {
        ASSERT_EQ(results.size(), 1u) << tag;
        EXPECT_FALSE(results[0].sent) << tag;
        EXPECT_TRUE(results[0].loginRefused) << tag;
        EXPECT_TRUE(results[0].answer.contains(QStringLiteral("no aceptó el usuario o la contraseña"))) << results[0].answer.toStdString();
    }
    // One attempt for twelve messages and four sessions: the first refusal has to hold back the
    // other sessions before they log in themselves. Many mail servers lock an account after
    // repeated wrong passwords.
    EXPECT_EQ(smtp.loginAttempts(), 1);
    EXPECT_TRUE(received().isEmpty());

    // One session alone: its refused login is not tried again for the message.
    office::MailSession alone(wrong);
    office::MailMessage one = message();
    one.attachments.clear();
    const office::MailResult r = alone.send(one);
    EXPECT_TRUE(r.loginRefused);
    // The server's count runs on: one attempt from the run above and one more here.
    EXPECT_EQ(smtp.loginAttempts(), 2);

    // The same server with the right password. The earlier refusal does not carry over to a new
    // MailSessions.
    const auto mended = sendOver(settings(), 4, 12, message());
    for (const auto& [tag, results] : mended) EXPECT_TRUE(results.size() == 1 && results[0].sent) << tag;
    // Exactly the twelve of this run, so none of the refused messages was kept and sent later.
    EXPECT_EQ(received().size(), 12);
}

// A kept connection the server cut (no answer at all, not only a 421) is opened again once
// for the message in hand: every message goes, each once.
TEST_F(MailSenderTest, AKeptConnectionTheServerCutIsOpenedAgainForTheMessage) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("cut", &why)) GTEST_SKIP() << why.toStdString();
    makeAttachments();
    {
        office::MailSession session(settings());
        // The first message opens a connection; the next three each find it cut and open another,
        // 1 + 3 = 4.
        for (int n = 1; n <= 4; ++n) {
            office::MailMessage m = message();
            m.to = QStringList{QStringLiteral("socio%1@socios.test").arg(n)};
            const office::MailResult r = session.send(m);
            EXPECT_TRUE(r.sent) << n << ": " << r.answer.toStdString();
        }
    }
    QStringList to;
    for (const QString& name : received()) to << mail(name).value(QStringLiteral("to")).toArray().first().toString();
    to.sort();
    // The full list, each recipient once: sending again after a cut may neither lose a message nor
    // deliver it twice.
    EXPECT_EQ(to, (QStringList{"socio1@socios.test", "socio2@socios.test", "socio3@socios.test", "socio4@socios.test"}));
    EXPECT_EQ(smtp.connections(), 4) << "one more connection for each cut";
}

// Sessions whose first connection the server turns away for a moment rest and come back:
// every message goes, and more than one session carries them.
TEST_F(MailSenderTest, AFirstConnectTurnedAwayForAMomentLeavesTheSessionInTheRun) {
    ASSERT_TRUE(dir.isValid());
    QString why;
    if (!start("busyfirst", &why)) GTEST_SKIP() << why.toStdString();
    const auto answered = sendOver(settings(), 2, 8, message());
    ASSERT_EQ(answered.size(), 8u);
    // The check for an empty list protects the failure text, which would otherwise quote an answer
    // that is not there.
    for (const auto& [tag, results] : answered)
        EXPECT_TRUE(results.size() == 1 && results[0].sent) << tag << ": " << (results.empty() ? "" : results[0].answer.toStdString());
    EXPECT_EQ(received().size(), 8);
    // If one session gave up after being turned away, the other could still send all eight and the
    // checks above would pass. The count of two is what shows that both stayed in the run.
    EXPECT_EQ(smtp.connections(), 2) << "both sessions connected once the server took them";
}
