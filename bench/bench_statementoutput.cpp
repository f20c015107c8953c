// The statements' output at scale: StatementRun over the statement benchmark's members
// (StatementBenchData) with the format dispatch and its report data, then with each
// member's PDF written as the paper route would print it, then, over a smaller share, the
// e-mail of each member's PDF (StatementMail, with its journal, over the mail settings'
// four sessions at once) to a local SMTP server (aiosmtpd over STARTTLS with the login, as
// tests/support/LocalSmtpServer starts it).
// Printed per 1,000 members: the time of the data with the dispatch, of the PDFs (the
// run with PDFs less the run without), and of the mailing; the statements sent per
// member of each; the messages the server received.
//
// Usage: bench_statementoutput [postgresql://...] [--members N] [--rounds R]
// VELNOR_BENCH_MAILED: the members mailed (1,000 unless it says otherwise).
#include "BenchDb.h"
#include "BenchRuns.h"
#include "LocalSmtpServer.h"
#include "StatementBenchData.h"

#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementDispatch.h"
#include "formas/statements/formats/StatementReportData.h"
#include "formas/statements/output/StatementMail.h"
#include "formas/statements/sections/StatementSections.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace statements;
using namespace statementbench;

QString s(const char* t) { return QString::fromUtf8(t); }

class Answers : public StatementRunQuestions {
public:
    bool confirmPrint() override { return true; }
    bool printersExist() override { return true; }
    QString choosePrinter(PrinterDialog) override { return s("Nula"); }
    void notice(const QString&) override {}
    bool confirmAbort() override { return false; }
    void message(const QString& text, const QString& title) override { die(s("message %1: %2").arg(title, text)); }
};

// The paper route counted only, or written as the member's PDF.
class BenchRoutes : public RunRoutes {
public:
    explicit BenchRoutes(QString folder = {}) : m_folder(std::move(folder)) {}
    int papers = 0;
    qint64 bytes = 0;   // of every PDF written
    RouteOutcome paper(const QString& layout, const StatementReport& report) override {
        ++papers;
        if (m_folder.isEmpty()) return {};
        auto it = m_layouts.find(layout);
        if (it == m_layouts.end()) {
            QString why;
            auto loaded = LayoutStore::load(layout, &why);
            if (!loaded) die(why);
            it = m_layouts.emplace(layout, *loaded).first;
        }
        // Each member's PDF written, measured and replaced by the next one's: 50,000 of
        // them would fill the shared disk.
        QString why;
        const QString path = QDir(m_folder).filePath(statementFileName(s("M"), s("PDF")));
        if (!renderToPdf(it->second, report.deduc_0158, layoutVariables(report), path, &why)) die(why);
        bytes += QFileInfo(path).size();
        return {};
    }

private:
    QString m_folder;
    std::map<QString, ReportLayout> m_layouts;
};

class DispatchOutput : public StatementOutput {
public:
    explicit DispatchOutput(StatementDispatch& d) : m_d(d) {}
    int failed = 0;
    int start(const RunHeading&) override { return 0; }
    bool emitStatement(const MemberStatement& m) override {
        failed += m_d.emitMember(m).failed() ? 1 : 0;
        return true;
    }
    bool emitCharacter(const MemberStatement& m) override { return emitStatement(m); }
    void finish(const Cursor&) override {}

private:
    StatementDispatch& m_d;
};

RunOptions balanceOptions() {
    RunOptions o;
    o.installation = Installation::fixed(QString());
    o.format = 1;
    o.workingDate = o.serverDate = kToday;
    o.memberWord = s("Asociado");
    o.sections.bankAccounts = true;
    o.issue.statementDate = kToday;
    return o;
}

struct Timed {
    double ms = 0;
    benchruns::Cost cost;
    int failed = 0;
};

Timed runThrough(Connection& c, const Cursor& list, RunRoutes& routes, bool email) {
    const RunOptions o = balanceOptions();
    StatementReportData data(c, o, ReportChoices{});
    DispatchInputs in;
    in.installation = o.installation;
    in.format = o.format;
    in.email = email;
    StatementDispatch dispatch(in, data, routes);
    DispatchOutput output(dispatch);
    Answers answers;
    StatementRun run(c, o, answers, output);
    run.setLineLoader(sectionLoader(c, o));
    benchruns::Counter counted(c);
    QElapsedTimer t;
    t.start();
    if (run.run(list).end != RunOutcome::End::Finished) die(s("the run did not finish"));
    Timed r;
    r.ms = t.nsecsElapsed() / 1e6;
    r.cost = counted.per(list.rowCount());
    r.failed = output.failed;
    return r;
}

Cursor firstMembers(const Cursor& list, int n) {
    Cursor out(list.columns());
    for (int r = 0; r < std::min(n, list.rowCount()); ++r) out.append(list.row(r));
    return out;
}

void bench(const char* engine, const QString& uri, int members) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    writeData(c, members);
    check(c.exec(s("UPDATE gecompania SET cdetalle = 'COOPERATIVA', cemail = 'info@cooperativa.test'")), c, "company");
    check(c.exec(s("UPDATE geparamgen SET cextencion = 'PDF'")), c, "extension");
    check(c.exec(s("UPDATE asmaestras SET cemailasoc = 'socio@socios.test'")), c, "addresses");
    if (c.scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0)
        check(c.exec(s("INSERT INTO asparamete (crepcorreo) VALUES ('PRGESTCTA5')")), c, "member parameters");
    const Cursor list = memberList(members);
    const double per = 1000.0 / members;

    BenchRoutes counting;
    const Timed data = runThrough(c, list, counting, false);
    QTemporaryDir pdfs;
    BenchRoutes writing(pdfs.path());
    const Timed withPdf = runThrough(c, list, writing, false);
    std::printf("%-10s %d members, per 1,000: data and dispatch %.0f ms (%.3f statements a member), PDFs %.0f ms "
                "(%d written, %.1f MB)\n",
                engine, members, data.ms * per, data.cost.statements, (withPdf.ms - data.ms) * per, writing.papers,
                writing.bytes / 1e6);
    std::fflush(stdout);
    if (data.failed || withPdf.failed) die(s("members failed in the dispatch"));

    LocalSmtpServer smtp;
    QString why;
    if (!smtp.start("tls", &why)) {
        std::printf("%-10s mailing skipped: %s\n", engine, qPrintable(why));
        return;
    }
    QDir(smtp.dir.path()).mkpath(s("adjuntos"));
    const QString secret = smtp.path(s("clave.txt"));
    LocalSmtpServer::write(secret, "s3creto-de-prueba\n");
    QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSettings ini(smtp.path(s("correo.ini")), QSettings::IniFormat);
        ini.beginGroup(s("correo"));
        ini.setValue(s("servidor"), s("127.0.0.1"));
        ini.setValue(s("puerto"), smtp.port);
        ini.setValue(s("usuario"), s("velnor"));
        ini.setValue(s("remitente"), s("caja@cooperativa.test"));
        ini.setValue(s("archivo_clave"), secret);
        ini.setValue(s("certificados"), smtp.path(s("cert.pem")));
        ini.setValue(s("carpeta_adjuntos"), smtp.path(s("adjuntos")));
    }
    const int mailed = std::max(1, qEnvironmentVariableIntValue("VELNOR_BENCH_MAILED") > 0
                                       ? qEnvironmentVariableIntValue("VELNOR_BENCH_MAILED")
                                       : std::min(1000, members));
    const Cursor share = firstMembers(list, mailed);
    MailRunChoices choices;
    choices.installation = Installation::fixed(QString());
    choices.statementDate = kToday;
    StatementMail mail(c, choices);
    mail.setParallel(true);   // as the issue's run mails: the settings' sessions at once
    mail.setSenderCheck(SenderCheck{smtp.path(s("correo.ini"))});
    QStringList ids;
    for (int r = 0; r < share.rowCount(); ++r) ids << share.value(r, 0).toString();
    if (!mail.start(ids)) die(s("the mail did not start"));
    BenchRoutes mailing;
    mailing.setMail(&mail);
    Timed sent = runThrough(c, share, mailing, true);
    QElapsedTimer last;   // the messages still under way when the last member was handed over
    last.start();
    mail.settle();
    sent.ms += last.nsecsElapsed() / 1e6;
    mail.finish(true);
    const double perMailed = 1000.0 / mailed;
    std::printf("%-10s mailed %d members, per 1,000: %.0f ms with the data (%.0f ms without it; %.3f statements a "
                "member); received %d, not sent %d\n",
                engine, mailed, sent.ms * perMailed, sent.ms * perMailed - data.ms * per, sent.cost.statements,
                int(smtp.received().size()), int(mail.notSent().size()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Dialogs::install(nullptr);
    benchdb::g_program = "bench_statementoutput";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 50000, 1);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members); });
    return benchruns::exitStatus();
}
