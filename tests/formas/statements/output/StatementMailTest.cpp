// Statements mailed as PDF files through a real SMTP server (aiosmtpd, "tls"): each
// member's message over STARTTLS and the login, to its address, with its own statement
// attached; the installations' cases (0094's second recipient, 0016's file not sent,
// 0004's capacity); the sender's checks and the settings refused before any member;
// refused addresses and a server that refuses, named at the end and resumed later.
#include "BrokenDatabase.h"
#include "ForwardingConnection.h"
#include "MailRunFixture.h"
#include "SessionEnd.h"

#include "FreshStatistics.h"

#include "formas/statements/output/MailJournal.h"
#include "formas/statements/output/StatementFiles.h"
#include "services/SqlErrors.h"

using namespace statements;

namespace {

class StatementMailTest : public MailRunTest {};

TEST_P(StatementMailTest, EachMemberGetsItsOwnStatementOverStartTlsAndTheLogin) {
    REQUIRE_SMTP();
    QStringList statuses;
    const RunOutcome outcome =
        issue(options(1), [&](IssueGathering& g) { g.setStatusHook([&](const QString& t) { statuses << t; }); });
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << dialogs.texts().join(s(" | ")).toStdString();
    ASSERT_EQ(received().size(), 2) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_LE(smtp.connections(), 2) << "no more connections than messages";
    EXPECT_EQ(smtp.logins(), smtp.connections());
    // The status window tells each sending.
    EXPECT_EQ(statuses, QStringList(2, s("Enviando Mensaje.....un momento por favor!")));
    std::map<QString, QString> texts;
    for (int n = 0; n < 2; ++n) {
        const QJsonObject m = mail(n);
        EXPECT_TRUE(m.value(s("tls")).toBool());
        EXPECT_TRUE(m.value(s("auth")).toBool());
        EXPECT_EQ(m.value(s("from")).toString(), s("caja@cooperativa.test"));
        const auto [file, text] = attachment(m);
        texts[recipients(m).join(u',')] = file + u' ' + text;
    }
    ASSERT_EQ(texts.size(), 2u);
    const QString a1 = texts[s("ana@socios.test")], b2 = texts[s("beto@socios.test")];
    EXPECT_TRUE(a1.startsWith(s("EC_A1.PDF"))) << a1.toStdString();
    EXPECT_TRUE(a1.contains(s("A1 SOLIS")) && a1.contains(s("AHORRO NAVIDENO")) && a1.contains(s("1,250.00"))) << a1.toStdString();
    EXPECT_FALSE(a1.contains(s("B2 SOLIS")));
    EXPECT_TRUE(b2.startsWith(s("EC_B2.PDF")) && b2.contains(s("B2 SOLIS")) && b2.contains(s("3,400.00"))) << b2.toStdString();
    // Every member sent: the journal and the run's folder are gone, and so are the PDFs.
    EXPECT_EQ(journalRows(), 0);
    EXPECT_TRUE(runFiles().isEmpty()) << runFiles().join(u',').toStdString();
    EXPECT_TRUE(QDir(attachments()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente"));
}

// After the server ended the workstation's session, the mail run works on a new one.
TEST_P(StatementMailTest, RunsAfterTheServerEndedItsSession) {
    REQUIRE_SMTP();
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    const RunOutcome outcome = issue(options(1));
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(received().size(), 2) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(journalRows(), 0);
    EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente"));
}

// The sessions of the settings (sesiones): one keeps one connection for every member;
// several against a server that takes one session at a time still mail every member, over
// the one connection it took.
TEST_P(StatementMailTest, EveryMemberMailedWhateverTheSessions) {
    REQUIRE_SMTP();
    for (int n = 3; n <= 10; ++n) addMember(QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData(), "100",
                                             QStringLiteral("socio%1@socios.test").arg(n).toLatin1().constData());
    const struct { const char* mode; int sessions; int connections; } cases[] = {
        {"tls", 1, 1},
        {"single", 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << c.sessions << " sessions");
        LocalSmtpServer server;
        QString why;
        if (!server.start(c.mode, &why)) GTEST_SKIP() << why.toStdString();
        {
            QSettings ini(settingsFile(), QSettings::IniFormat);
            ini.setValue(s("correo/puerto"), server.port);
            ini.setValue(s("correo/certificados"), server.path(s("cert.pem")));
            ini.setValue(s("correo/sesiones"), c.sessions);
        }
        dialogs.clear();
        EXPECT_EQ(issue(options(1)).end, RunOutcome::End::Finished);
        QStringList to;
        for (const QString& name : server.received()) to << recipients(server.mail(name)).join(u',');
        EXPECT_EQ(to.size(), 10) << dialogs.texts().join(s(" | ")).toStdString();
        to.removeDuplicates();
        EXPECT_EQ(to.size(), 10);
        EXPECT_EQ(server.connections(), c.connections);
        EXPECT_EQ(journalRows(), 0);
        EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente"));
    }
}

TEST_P(StatementMailTest, InstallationsCases) {
    REQUIRE_SMTP();
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET cemailaso2 = 'tesoreria@ministerio.test' WHERE cidasociad = 'A1'")));
    struct Case {
        const char* client;
        int format;
        bool save;
        QStringList recipients;   // of each message, in the members' order
        const char* copy;         // a file kept with "Guardar el Archivo en Disco", empty: none
        const char* subject;      // the subject, base64 of its UTF-8
        const char* status;       // the status window's first text, empty: none
    };
    const std::vector<Case> cases{
        // 0094's summary: the second address as second recipient; B2 has none.
        {"009400", 15, false, {s("ana@socios.test,tesoreria@ministerio.test"), s("beto@socios.test")}, "", "Estado de Cuenta al 30/12/2026", ""},
        // 0016's summary: the PDF written (and kept with the box), nothing sent.
        {"001600", 15, true, {}, "impresion/EC_A1.PDF", "", "Generando archivo.....un momento por favor!"},
        // 0186: its own subject; the copy of met_estctapdf goes to crutasalid.
        {"018600", 1, true, {s("ana@socios.test"), s("beto@socios.test")}, "salida/EC_B2.PDF", "Estado de Cuenta al 30/12/2026",
         "Enviando Mensaje.....un momento por favor!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        const int before = received().size();
        StatementOptions o = options(c.format);
        o.run.installation = Installation::fixed(s(c.client));
        o.saveToDisk = c.save;
        dialogs.clear();
        QStringList statuses;
        issue(o, [&](IssueGathering& g) { g.setStatusHook([&](const QString& t) { statuses << t; }); });
        if (*c.status) {
            ASSERT_FALSE(statuses.isEmpty());
            EXPECT_TRUE(statuses.first().startsWith(s(c.status))) << statuses.first().toStdString();
        } else {
            EXPECT_TRUE(statuses.isEmpty()) << statuses.join(s(" | ")).toStdString();
        }
        if (*c.copy && *c.status == 'G') EXPECT_TRUE(statuses.first().endsWith(s(c.copy))) << statuses.first().toStdString();
        QStringList got;
        for (int n = before; n < received().size(); ++n) {
            got << recipients(mail(n)).join(u',');
            const QString content = mail(n).value(s("content")).toString();
            EXPECT_TRUE(content.contains(QString::fromLatin1(s(c.subject).toUtf8().toBase64())) ||
                        content.contains(s(c.subject)))
                << content.left(400).toStdString();
        }
        got.sort();
        EXPECT_EQ(got, c.recipients) << dialogs.texts().join(s(" | ")).toStdString();
        if (*c.copy) EXPECT_TRUE(QFile::exists(QDir(work.path()).filePath(s(c.copy)))) << c.copy;
        EXPECT_EQ(journalRows(), 0);
        EXPECT_TRUE(runFiles().isEmpty()) << runFiles().join(u',').toStdString();
    }
}

TEST_P(StatementMailTest, Client0004BelowThePaymentCapacityIsNotSentAndNamed) {
    REQUIRE_SMTP();
    StatementOptions o = options(29);
    o.run.installation = Installation::fixed(s("000400"));
    o.capacityOnly = true;
    issue(o);
    EXPECT_EQ(received().size(), 0);
    EXPECT_TRUE(dialogs.anyContains(s("A1 SOLIS-B2 SOLIS-"))) << dialogs.texts().join(s(" | ")).toStdString();
}

TEST_P(StatementMailTest, SenderChecksRefuseTheRunBeforeAnyMember) {
    REQUIRE_SMTP();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;   // the start of the only message shown
    };
    const QString secret = smtp.path(s("clave.txt"));
    const std::vector<Case> cases{
        {"no settings file", [&] { QFile::rename(settingsFile(), settingsFile() + s(".fuera")); },
         "No se ha definido la Dirección del Servidor de Correos\rPor favor contacte con su Soporte Técnico o Proveedor"},
        {"no server in it", [&] { QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/servidor"), QString()); },
         "No se ha definido la Dirección del Servidor de Correos"},
        {"password others may read",
         [&] { QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther); },
         "Hubo problemas para recuperar la Dirección del Servidor de Correos\rPor favor contacte con su Proveedor\rEl archivo con "
         "la clave del correo puede ser leído por otros usuarios"},
        {"no company row", [&] { ASSERT_TRUE(conn().exec(s("DELETE FROM gecompania"))); },
         "No se ha definido la Dirección de Correos de la Asociación\r"},
        {"no company name", [&] { ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cdetalle = ' '"))); },
         "No se ha definido el Nombre de la Asociación\r"},
        {"no company address", [&] { ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cemail = ''"))); },
         "No se ha definido la Dirección de Correo Electrónico de la Asociación\r"},
        {"company address with a control character",
         [&] { ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cemail = ?"), {s("caja@cooperativa.test\x1b")})); },
         "La Dirección de Correo Electrónico de la Asociación \"caja@cooperativa.test[U+001B]\" no es válida\r"},
        {"sender in the settings with a control character",
         [&] { QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/remitente"), s("caja\x7f@cooperativa.test")); },
         "Hubo problemas para recuperar la Dirección del Servidor de Correos\rPor favor contacte con su Proveedor\rLa dirección "
         "del remitente (remitente) de la configuración del correo no es válida: \"caja[U+007F]@cooperativa.test\""},
        {"extension other than PDF", [&] { ASSERT_TRUE(conn().exec(s("UPDATE geparamgen SET cextencion = 'DOC'"))); },
         "Verificar la extensión para envio de estados de cuenta \ren los parámetros generales. El proceso se ha cancelado"},
        {"unknown statement classes", [&] { ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crepcorreo = '../x'"))); },
         "No fue posible emitir el estado de cuenta. Inconsistencia cargando objeto de impresión.\rEl archivo de clases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(conn().begin());
        writeSettings();
        c.arrange();
        dialogs.clear();
        runQuestions.asked.clear();
        const RunOutcome outcome = issue(options(1));
        EXPECT_EQ(outcome.end, RunOutcome::End::Stopped);
        ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join(s(" | ")).toStdString();
        EXPECT_TRUE(dialogs.last().text.startsWith(s(c.message))) << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_TRUE(runQuestions.asked.isEmpty()) << "refused before the run asks anything";
        EXPECT_EQ(received().size(), 0);
        EXPECT_EQ(journalRows(), 0);
        conn().rollback();
        QFile::rename(settingsFile() + s(".fuera"), settingsFile());
    }
    // MAPI is no way of this system: a message of ours, nothing sent.
    StatementOptions mapi = options(1);
    mapi.smtp = false;
    dialogs.clear();
    issue(mapi);
    EXPECT_TRUE(dialogs.anyContains(s("MAPI")));
    EXPECT_EQ(received().size(), 0);
}

TEST_P(StatementMailTest, RefusedAddressesAreListedAtTheEnd) {
    REQUIRE_SMTP();
    addMember("C3", "10", "carla@socios.test, otro@fuera.test");
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET cemailasoc = ? WHERE cidasociad = 'B2'"),
                            {s("beto@socios.test\r\nBcc: espia@fuera.test")}));
    // Control characters that are no blanks: a bell at the end, a C1 character inside.
    addMember("D4", "10", "dora@socios.test\a");
    addMember("E5", "10", "eva\u0085@socios.test");
    issue(options(1));
    ASSERT_EQ(received().size(), 1);
    EXPECT_EQ(recipients(mail(0)), QStringList{s("ana@socios.test")});
    const QString last = dialogs.last().text;
    EXPECT_TRUE(last.startsWith(s("No se pudo emitir el estado de cuenta de: B2 (la dirección de correo"))) << last.toStdString();
    EXPECT_TRUE(last.contains(s("C3 (la dirección de correo \"carla@socios.test, otro@fuera.test\" no es válida)"))) << last.toStdString();
    EXPECT_TRUE(last.contains(s("D4 (la dirección de correo \"dora@socios.test[U+0007]\" no es válida)"))) << last.toStdString();
    EXPECT_TRUE(last.contains(s("E5 (la dirección de correo \"eva[U+0085]@socios.test\" no es válida)"))) << last.toStdString();
    EXPECT_EQ(journalRows(), 0) << "a refused address makes no PDF and no journal row";
}

// A password the server refuses stops the sending at the first refusal: one login tried
// for the whole run, not one a member; every member is named once as not sent, with the
// server's reason (the run stopped at the member that met the refusal, or, its PDFs drawn
// ahead, finished with each one refused unsent). Mended, the same run resumes and sends
// them all.
TEST_P(StatementMailTest, ARefusedLoginStopsTheSendingOnceAndTheRunResumesMended) {
    REQUIRE_SMTP();
    const char* const more[] = {"C3", "D4", "E5", "F6", "G7", "H8", "I9", "J10", "K11", "L12"};
    for (const char* id : more) addMember(id, "10", "socio@socios.test");
    LocalSmtpServer::write(smtp.path(s("clave.txt")), "otra-clave\n");
    const RunOutcome::End end = issue(options(1)).end;
    EXPECT_TRUE(end == RunOutcome::End::Stopped || end == RunOutcome::End::Finished) << int(end);
    EXPECT_EQ(received().size(), 0);
    EXPECT_EQ(smtp.loginAttempts(), 1) << "the account is tried once";
    EXPECT_EQ(journalRows("S"), 0);
    EXPECT_GE(journalRows("F"), 1);
    const QString last = dialogs.last().text;
    EXPECT_TRUE(last.contains(s("el servidor de correo 127.0.0.1:%1 no aceptó el usuario o la contraseña.").arg(smtp.port)))
        << last.toStdString();
    QStringList all{s("A1"), s("B2")};
    for (const char* id : more) all << s(id);
    for (const QString& id : all) {
        const QRegularExpression named(s("(^|\\n|, |: )") + id + s("( \\(|\\n|$)"));
        EXPECT_EQ(last.count(named), 1) << id.toStdString() << " in " << last.toStdString();
    }
    EXPECT_EQ(dialogs.texts().filter(s("satisfactoriamente")), QStringList());
    // The PDFs made wait in the run's own folder, which only its owner may enter.
    const QStringList files = runFiles();
    ASSERT_FALSE(files.isEmpty());
    const QString runFolder = QDir(attachments()).filePath(files[0].section(u'/', 0, 0));
    EXPECT_EQ(QFile::permissions(runFolder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    // The same run again, the password mended: resumed (Yes), every member sent now.
    writeSettings();
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    EXPECT_EQ(issue(options(1)).end, RunOutcome::End::Finished);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(s("Esta emisión de estados de cuenta por correo quedó sin terminar: 0 de 12")))
        << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(received().size(), 12);
    EXPECT_EQ(journalRows(), 0);
    EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente"));
}

// A read that fails stops the run at the member that met it: its box, with the cause, once
// (not once a member), no message sent, and the run names once every member not issued.
TEST_P(StatementMailTest, AFailedReadStopsTheRunOnceAndNamesTheMembersNotIssued) {
    REQUIRE_SMTP();
    addMember("C3", "10", "carla@socios.test");
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(s("crutalogo, ctelefono1, cemail, cnumerofax FROM gecompania"));
    EXPECT_EQ(issue(options(1), {}, &failing).end, RunOutcome::End::Stopped);
    EXPECT_EQ(received().size(), 0);
    const QStringList logo = dialogs.texts().filter(s("No se pudo obtener la ruta de el logo"));
    ASSERT_EQ(logo.size(), 1) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(logo[0], s("No se pudo obtener la ruta de el logo\nLa base de datos no aceptó la operación.\n\nno such table: simulated"));
    EXPECT_EQ(dialogs.last().text, s("No se emitieron los estados de cuenta de:\nA1\nB2\nC3"));
    EXPECT_EQ(smtp.connections(), 0);
}

// A server that drops the connection once it has the message: each member failed with our
// line (the server and the cause) first and libcurl's text after, in the journal and in
// the run's last message.
TEST_P(StatementMailTest, ADroppedConnectionIsRecordedWithOurLineFirst) {
    REQUIRE_SMTP();
    LocalSmtpServer dropping;
    QString why;
    if (!dropping.start("drop", &why)) GTEST_SKIP() << why.toStdString();
    {
        QSettings ini(settingsFile(), QSettings::IniFormat);
        ini.setValue(s("correo/puerto"), dropping.port);
        ini.setValue(s("correo/certificados"), dropping.path(s("cert.pem")));
    }
    EXPECT_EQ(issue(options(1)).end, RunOutcome::End::Finished);
    EXPECT_EQ(journalRows("F"), 2);
    const QString ours =
        s("No se pudo enviar el correo: el servidor de correo 127.0.0.1:%1 cortó la conexión antes de terminar.").arg(dropping.port);
    const QString motive = conn().scalar(s("SELECT cmotivo FROM deestcenvi WHERE cidasociad = ?"), {s("A1")}).toString();
    EXPECT_TRUE(motive.startsWith(ours + u'\n')) << motive.toStdString();
    EXPECT_GT(motive.trimmed().size(), ours.size() + 1) << "libcurl's text follows";
    EXPECT_TRUE(dialogs.last().text.contains(s("A1 (") + ours + u'\n')) << dialogs.last().text.toStdString();
}

TEST_P(StatementMailTest, TheJournalClaimsAMemberOnlyFromTheStateItExpects) {
    const MailRunKey key = MailRunKey::of({s("B2"), s("A1")}, 1, QString(), QDate(2026, 12, 30));
    EXPECT_EQ(key.selection, MailRunKey::of({s("A1"), s("B2")}, 1, QString(), QDate(2026, 12, 30)).selection)
        << "the selection, not its order";
    MailJournal one(conn(), key), other(conn(), key);
    EXPECT_FALSE(one.claim(s("A1"))) << "nothing made yet";
    ASSERT_TRUE(one.markMade(s("A1")));
    EXPECT_TRUE(one.claim(s("A1")));
    EXPECT_FALSE(other.claim(s("A1"))) << "a second run finds the claim taken";
    EXPECT_TRUE(other.markMade(s("A1")));
    EXPECT_EQ(other.state(s("A1")), MailState::Sending) << "made again keeps the claim";
    EXPECT_TRUE(one.markFailed(s("A1"), s("sin respuesta")));
    EXPECT_TRUE(other.claim(s("A1"))) << "a failed member is claimed again";
    EXPECT_TRUE(other.markSent(s("A1")));
    EXPECT_FALSE(one.markSent(s("A1")));
    EXPECT_FALSE(one.claim(s("A1"))) << "a sent member is never claimed";
    // Another key (another statement date) is another run.
    MailJournal later(conn(), MailRunKey::of({s("A1"), s("B2")}, 1, QString(), QDate(2026, 12, 31)));
    EXPECT_EQ(later.state(s("A1")), MailState::None);
    EXPECT_EQ(one.states()->size(), 1u);
    EXPECT_TRUE(one.clear());
    EXPECT_TRUE(one.states()->empty());
}

// A claim refused because another sending holds the member leaves no failure; a claim, a
// mark or a read the database could not make keeps the engine's failure, so the run tells
// it instead of "otro envío tomó este estado de cuenta".
TEST_P(StatementMailTest, AJournalThatCannotBeWrittenKeepsItsFailure) {
    const MailRunKey key = MailRunKey::of({s("A1"), s("B2")}, 1, QString(), QDate(2026, 12, 30));
    MailJournal one(conn(), key), other(conn(), key);
    ASSERT_TRUE(one.markMade(s("A1")));
    ASSERT_TRUE(one.claim(s("A1")));
    EXPECT_FALSE(other.claim(s("A1")));
    EXPECT_TRUE(other.lastError().isEmpty()) << "another sending holds it: no failure";

    auto broken = brokendb::make(scratch());
    ASSERT_TRUE(broken->problem.isEmpty()) << broken->problem.toStdString();
    MailJournal failing(*broken->conn, key);
    EXPECT_FALSE(failing.claim(s("B2")));
    EXPECT_FALSE(failing.lastError().isEmpty());
    EXPECT_EQ(failing.state(s("A1")), MailState::None);
    EXPECT_FALSE(failing.lastError().isEmpty()) << "a read that failed is no state";
    EXPECT_FALSE(failing.markMade(s("B2")));
    EXPECT_NE(sqlErrorLine(failing.lastError()), s("La base de datos no aceptó la operación.")) << failing.lastError().toStdString();
}

// A run's journal on the statistics of its empty table, as a new installation's first run
// meets the server: the journal grows member by member while the same connection sends
// its statements, and on PostgreSQL the statements for one more member, after 1,500, read
// that member's row alone (as the server counts the rows read of the table), not every
// row of the run. The session plans every statement for any values from its first run
// (plan_cache_mode), as the server settles on after a few runs of a statement it keeps:
// which run that is depends on the costs of the first ones, the plan kept does not.
TEST_P(StatementMailTest, TheJournalFindsEachMembersRowByKeyAsTheRunGrows) {
    QString error;
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {s("deestcenvi")}, 1, &error)) << error.toStdString();
    if (isPg()) ASSERT_TRUE(conn().exec(s("SET plan_cache_mode = force_generic_plan"))) << conn().lastError().toStdString();
    MailJournal journal(conn(), MailRunKey::of({s("A1")}, 1, QString(), QDate(2026, 12, 30)));
    const auto mailOne = [&](const QString& member) {
        EXPECT_EQ(journal.state(member), MailState::None);
        EXPECT_TRUE(journal.markMade(member) && journal.claim(member) && journal.markSent(member)) << journal.lastError().toStdString();
    };
    for (int n = 0; n < 1500; ++n) mailOne(QStringLiteral("M%1").arg(n, 5, 10, QChar(u'0')));
    EXPECT_EQ(journal.state(s("M00042")), MailState::Sent);
    if (!isPg()) return;
    const qint64 read = freshstats::tableRowsRead(conn(), s("deestcenvi"), [&] { mailOne(s("LAST")); }, &error);
    EXPECT_GE(read, 0) << error.toStdString();
    EXPECT_LE(read, 10) << "the member's row, once for each of the five statements";
}

TEST(StatementFileNames, TheIdIsReducedToSafeCharacters) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"A1", "PDF", "EC_A1.PDF"},
        {" 1-234_5 ", " PDF ", "EC_1-234_5.PDF"},
        {"../../etc/passwd", "PDF", "EC_etcpasswd.PDF"},
        {"A/B\\C:D", "PDF", "EC_ABCD.PDF"},
        {"../", "PDF", ""},
        {"A1", "P.D/F", "EC_A1.PDF"},
    };
    for (const auto& [id, ext, name] : cases)
        EXPECT_EQ(statementFileName(QString::fromUtf8(id), QString::fromUtf8(ext)), QString::fromUtf8(name)) << id;
}

}  // namespace

VELNOR_DB_TEST_SUITE(StatementMailTest);
