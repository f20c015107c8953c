/*
 * Fills the database, starts a local mail server, drives a full issue against both and reads back
 * what came out. SetUp inserts the rows first and writes the mail settings only once the server is
 * up, since they carry its port. issue() hands StatementIssue a factory that builds the gathering,
 * and returns the outcome caught by its finished callback. The readers then look at the server's
 * received mails, the deestcenvi rows and the attachment folder. A server that doesn't start fails
 * nothing here, so a test that needs mail has to begin with REQUIRE_SMTP.
 */
#pragma once
// What the tests of the mailed statements share: two members with a product each and an
// address, the company's name and address, the general parameters, a real SMTP server on
// the loopback in "tls" mode with a correo.ini that reaches it (password in an owner-only
// file, attachments from "adjuntos" beside it), and the issue button's whole run with an
// IssueGathering over those settings. The PDF a message carries is read back with
// pdftotext.
#include "../StatementsTestSupport.h"

#include "LocalSmtpServer.h"
#include "PdfRecorder.h"
#include "StatementRecorder.h"
#include "formas/statements/screen/IssueRun.h"
#include "formas/statements/screen/StatementIssue.h"
#include "reports/ReportTestSupport.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>

class MailRunTest : public StatementsTest {
protected:
    statements::DialogsIssueQuestions questions;
    ScriptedRunQuestions runQuestions;
    statements::IssueContext ctx;
    LocalSmtpServer smtp;
    QTemporaryDir work;
    // Stays false until smtp.start succeeds; serverWhy then holds the reason that REQUIRE_SMTP
    // prints.
    bool serverUp = false;
    QString serverWhy;

    static QString s(const char* t) { return QString::fromUtf8(t); }

    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        headerCatalogues();
        // Group G1 and product 0001 are the codes the members' rows refer to, through cgrupdeduc
        // and ccoddeducc.
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("AHORRO NAVIDENO")},
                                 {s("cgrupdeduc"), s("G1")}, {s("ccodmoneda"), s("001")}, {s("cmuesdeduc"), s("S")},
                                 {s("cacumcuota"), s("S")}});
        addMember("A1", "1250", "ana@socios.test");
        addMember("B2", "3400", "beto@socios.test");
        ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cdetalle = ?, cemail = ?"),
                                {s("Cooperativa La Unión"), s("info@cooperativa.test")}));
        ASSERT_TRUE(conn().exec(s("UPDATE geparamgen SET cextencion = 'PDF', crutaimpre = ?"), {folder("impresion")}));
        // An UPDATE on an empty table succeeds and changes nothing, so a row is put in first;
        // otherwise the sender report and output folder below would silently not be set.
        if (conn().scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0)
            ASSERT_TRUE(conn().exec(s("INSERT INTO asparamete (crepcorreo) VALUES ('')")));
        ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crepcorreo = 'PRGESTCTA5', crutasalid = ?"), {folder("salida")}));
        ctx.user = globals().vpbc_codusuario;
        // Needs ctx.user from the line above, because the right is granted to that user for the
        // context's option.
        grantRights(ctx.user, ctx.option, {5});
        serverUp = smtp.start("tls", &serverWhy);
        if (serverUp) writeSettings();
    }

    // A folder under the test's work folder, made, with the path separator at its end.
    QString folder(const char* name) {
        // mkpath also succeeds when the folder exists, so the same name can be asked for again.
        // folder("salida") gives the work path followed by "/salida/".
        QDir(work.path()).mkpath(s(name));
        return QDir(work.path()).filePath(s(name)) + u'/';
    }

    // Members differ only in id, principal and address; the name comes from the id, so "A1"
    // becomes "A1 SOLIS". The principal is passed as text and turned into a Decimal, which avoids
    // going through a floating-point value.
    void addMember(const char* id, const char* principal, const char* address) {
        insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(id) + s(" SOLIS")},
                                 {s("cnombrecom"), s(id) + s(" SOLIS")}, {s("cinstuasoc"), s("E1")},
                                 {s("cidivision"), s("V1")}, {s("cinstdepto"), s("01")}, {s("ctipoplani"), s("Q1")},
                                 {s("ccondasoci"), s("C1")}, {s("cemailasoc"), s(address)}});
        insert(s("dededucaso"), {{s("cidasociad"), s(id)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("nmtoprinci"), Decimal::fromString(s(principal))}});
    }

    // writeSettings and the sender check in issue() both take the path from here, so the file
    // written is the file read. It lies in the server's folder, not in work.
    QString settingsFile() const { return smtp.path(s("correo.ini")); }
    QString attachments() const { return smtp.path(s("adjuntos")); }

    void writeSettings() {
        QDir(smtp.dir.path()).mkpath(s("adjuntos"));
        const QString secret = smtp.path(s("clave.txt"));
        LocalSmtpServer::write(secret, "s3creto-de-prueba\n");
        // The permissions can be narrowed only after the file has been written, as there is
        // nothing to set them on before.
        QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSettings ini(settingsFile(), QSettings::IniFormat);
        ini.beginGroup(s("correo"));
        ini.setValue(s("servidor"), s("127.0.0.1"));
        // Valid only after smtp.start, which is why SetUp calls this method last.
        ini.setValue(s("puerto"), smtp.port);
        ini.setValue(s("usuario"), s("velnor"));
        ini.setValue(s("remitente"), s("caja@cooperativa.test"));
        ini.setValue(s("archivo_clave"), secret);
        ini.setValue(s("certificados"), smtp.path(s("cert.pem")));
        ini.setValue(s("carpeta_adjuntos"), attachments());
        ini.endGroup();
        ini.sync();
    }

    statements::StatementOptions options(int format) {
        statements::StatementOptions o;
        o.run.installation = Installation::fixed(s("000100"));
        o.run.format = format;
        // Both dates are fixed, so periods and dates in the statements don't depend on the day the
        // tests run.
        o.run.workingDate = o.run.serverDate = QDate(2026, 12, 30);
        o.run.sections.nonZeroProducts = false;
        o.run.emailOnly = true;
        o.email = true;
        o.smtp = true;
        return o;
    }
    // Its onlyWithMail is just a starting value within issue(), which overwrites it with the
    // options' email flag.
    statements::SelectionFilters mailFilters() {
        statements::SelectionFilters f;
        f.onlyWithMail = true;
        return f;
    }

    // The issue button's run; `configure` sets up each gathering.
    statements::RunOutcome issue(const statements::StatementOptions& o,
                                 const std::function<void(statements::IssueGathering&)>& configure = {},
                                 Connection* on = nullptr) {
        // A test may run the issue over another connection; journalRows still reads through
        // conn().
        Connection& c = on ? *on : conn();
        // Filled only by the finished callback. If no gathering finishes, the caller gets a
        // default-constructed outcome.
        statements::RunOutcome outcome;
        statements::SelectionFilters f = mailFilters();
        f.format = o.run.format;
        f.onlyWithMail = o.email;
        statements::StatementIssue(c, questions)
            .issue(f, o, ctx, [&](const statements::RunOptions& run) -> std::unique_ptr<statements::StatementGathering> {
                auto g = std::make_unique<statements::IssueGathering>(c, run, o, runQuestions);
                g->setSenderCheck(statements::SenderCheck{settingsFile()});
                g->setPagePicker([](int) { return 1; });   // clients 0094 and 0114 ask for the first page
                g->setFinished([&](const statements::RunOutcome& r) { outcome = r; });
                // Called after the defaults above, so a test's own settings are the last ones
                // applied.
                if (configure) configure(*g);
                return g;
            });
        return outcome;
    }

    QStringList received() const { return smtp.received(); }
    // value(n) gives an empty string when fewer than n + 1 mails arrived, instead of asserting on
    // the index.
    QJsonObject mail(int n) const { return smtp.mail(received().value(n)); }
    static QStringList recipients(const QJsonObject& m) {
        QStringList out;
        for (const auto& v : m.value(s("to")).toArray()) out << v.toString();
        return out;
    }
    // The attachment's file name and the text of its PDF.
    std::pair<QString, QString> attachment(const QJsonObject& m) {
        const QString content = m.value(s("content")).toString();
        static const QRegularExpression named(s("filename=\"([^\"]+)\""));
        const auto found = named.match(content);
        if (!found.hasMatch()) return {};
        // The part's headers end at the first blank line after the file name, and its body at the
        // next line starting with two dashes. With the blank line at 500 and the boundary at 900,
        // the body starts at 504 and is 396 characters long. fromBase64 skips the line breaks
        // inside it.
        const int start = content.indexOf(s("\r\n\r\n"), found.capturedEnd());
        const int end = content.indexOf(s("\r\n--"), start + 4);
        if (start < 0 || end < 0) return {found.captured(1), QString()};
        const QByteArray pdf = QByteArray::fromBase64(content.mid(start + 4, end - start - 4).toLatin1());
        const QString file = work.filePath(s("leido.pdf"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return {found.captured(1), QString()};
        out.write(pdf);
        // Closing flushes the bytes before pdftotext opens the file. Each call overwrites the same
        // file, which does no harm because the text is returned, not the path.
        out.close();
        // simplified() turns each run of spaces and line breaks into one space, so expected texts
        // don't depend on the page layout.
        return {found.captured(1), reporttest::pdfText(file).simplified()};
    }
    // Without a state it counts the whole journal; with one, only the rows in that state.
    int journalRows(const char* state = nullptr) {
        if (!state) return conn().scalar(s("SELECT COUNT(*) FROM deestcenvi")).toInt();
        return conn().scalar(s("SELECT COUNT(*) FROM deestcenvi WHERE cestado = ?"), {s(state)}).toInt();
    }
    // Files left in the attachment folder's run folders.
    QStringList runFiles() const {
        QStringList out;
        for (const QString& d : QDir(attachments()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& f : QDir(QDir(attachments()).filePath(d)).entryList(QDir::Files)) out << d + u'/' + f;
        return out;
    }
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would carry on. Use it directly in the test body.
#define REQUIRE_SMTP() \
    if (!serverUp) GTEST_SKIP() << serverWhy.toStdString()
