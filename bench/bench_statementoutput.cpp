// The statements' output at scale: StatementRun over the statement benchmark's members
// (StatementBenchData) with the format dispatch and its report data; then with each
// member's PDF written by the run's paper route on the PDF file destination, drawn by the
// pool of workers (one a core, PdfPool); over a share, the same PDFs drawn one by one on
// the run's thread, for the speed-up; then, over a share, the e-mail of each member's PDF
// (StatementMail as the issue's run mails: the PDFs by the workers, the mail settings'
// four sessions at once) to a local SMTP server (aiosmtpd over STARTTLS with the login, as
// tests/support/LocalSmtpServer starts it).
// Printed per 1,000 members: the time of the data with the dispatch, of the PDFs (the
// run with PDFs less the run without), and of the mailing; the statements sent per
// member of each; the messages the server received. Then the goals for 50,000 members
// (under 10 minutes all mailed, data and PDFs included; the run with the PDFs alone under
// 3), measured when the run has 50,000 members and mails every one of them, else
// extrapolated from the per-1,000 figures; the program exits with 2 when one is missed.
//
// Usage: bench_statementoutput [postgresql://...] [--members N] [--rounds R]
// VELNOR_BENCH_MAILED: the members mailed (1,000 unless it says otherwise; at most 1,000
// of them are drawn one by one too).
#include "BenchDb.h"
#include "BenchRuns.h"
#include "LocalSmtpServer.h"
#include "StatementBenchData.h"

#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementDispatch.h"
#include "formas/statements/formats/StatementReportData.h"
#include "formas/statements/output/PooledRunRoutes.h"
#include "formas/statements/output/StatementMail.h"
#include "clases/print/Printers.h"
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

constexpr int kGoalMembers = 50000;
constexpr double kGoalMailedMinutes = 10;   // data, PDFs and every one mailed
constexpr double kGoalPdfMinutes = 3;       // the run writing the PDFs, no mail

class Answers : public StatementRunQuestions {
public:
    bool confirmPrint() override { return true; }
    bool printersExist() override { return true; }
    QString choosePrinter(PrinterDialog) override { return s("Nula"); }
    void notice(const QString&) override {}
    bool confirmAbort() override { return false; }
    void message(const QString& text, const QString& title) override { die(s("message %1: %2").arg(title, text)); }
};

// The paper route counted only.
class CountingRoutes : public RunRoutes {
public:
    int papers = 0;
    RouteOutcome paper(const QString&, const StatementReport&) override {
        ++papers;
        return {};
    }
};

// The paper route on the PDF file destination (the print folder a temporary one), drawn
// by `pool` or, without one, one by one; each file measured and removed once written, so
// 50,000 of them do not fill the shared disk.
class PdfRoutes : public PooledRunRoutes {
public:
    PdfRoutes(const QString& folder, PdfPool* pool) : m_folder(folder), m_oneByOne(!pool) {
        setPrinter(printers::pdfFile());
        setPdfDestination(true);
        if (pool) setPdfPool(pool, [this](const QString&, const QString& file) { measured(file); });
    }
    int papers = 0;
    qint64 bytes = 0;   // of every PDF written
    RouteOutcome paper(const QString& layout, const StatementReport& report) override {
        ++papers;
        const RouteOutcome out = PooledRunRoutes::paper(layout, report);
        // Drawn one by one: the file is there now.
        if (m_oneByOne)
            for (const QFileInfo& f : QDir(m_folder).entryInfoList({s("*.pdf")}, QDir::Files)) measured(f.filePath());
        return out;
    }

private:
    void measured(const QString& file) {
        if (file.isEmpty()) die(s("a PDF was not written"));
        bytes += QFileInfo(file).size();
        QFile::remove(file);
    }
    QString m_folder;
    bool m_oneByOne;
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

// `settle`: what the run waits for after its last member (the PDFs still being drawn).
Timed runThrough(Connection& c, const Cursor& list, RunRoutes& routes, bool email, const std::function<void()>& settle = {}) {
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
    if (settle) settle();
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

    const int shareSize = std::max(1, qEnvironmentVariableIntValue("VELNOR_BENCH_MAILED") > 0
                                           ? qEnvironmentVariableIntValue("VELNOR_BENCH_MAILED")
                                           : std::min(1000, members));
    const Cursor shareList = firstMembers(list, shareSize);

    CountingRoutes counting;
    const Timed data = runThrough(c, list, counting, false);
    QTemporaryDir pdfs;
    check(c.exec(s("UPDATE geparamgen SET crutaimpre = ?"), {pdfs.path()}), c, "print folder");
    PdfPool pool(PdfPool::machineWorkers());
    PdfRoutes writing(pdfs.path(), &pool);
    const Timed withPdf = runThrough(c, list, writing, false, [&pool] { pool.finish(); });
    std::printf("%-10s %d members, per 1,000: data and dispatch %.0f ms (%.3f statements a member), PDFs %.0f ms "
                "by %d workers (%d written, %.1f MB)\n",
                engine, members, data.ms * per, data.cost.statements, (withPdf.ms - data.ms) * per, pool.workers(),
                writing.papers, writing.bytes / 1e6);
    std::fflush(stdout);
    if (data.failed || withPdf.failed) die(s("members failed in the dispatch"));
    // The first members' PDFs one by one on the run's thread (at most 1,000 of them),
    // against their data alone.
    const Cursor firstList = firstMembers(list, std::min(1000, shareSize));
    CountingRoutes countingShare;
    const Timed shareData = runThrough(c, firstList, countingShare, false);
    PdfRoutes oneByOne(pdfs.path(), nullptr);
    const Timed shareOneByOne = runThrough(c, firstList, oneByOne, false);
    const double pooledPdfs = (withPdf.ms - data.ms) * per, serialPdfs = (shareOneByOne.ms - shareData.ms) * 1000.0 / firstList.rowCount();
    std::printf("%-10s the first %d members' PDFs one by one: %.0f ms per 1,000 (the workers %.1fx faster)\n", engine,
                int(firstList.rowCount()), serialPdfs, pooledPdfs > 0 ? serialPdfs / pooledPdfs : 0.0);
    std::fflush(stdout);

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
    const int mailed = shareList.rowCount();
    const Cursor& share = shareList;
    MailRunChoices choices;
    choices.installation = Installation::fixed(QString());
    choices.statementDate = kToday;
    StatementMail mail(c, choices);
    mail.setParallel(true);   // as the issue's run mails: the settings' sessions at once
    mail.setSenderCheck(SenderCheck{smtp.path(s("correo.ini"))});
    QStringList ids;
    for (int r = 0; r < share.rowCount(); ++r) ids << share.value(r, 0).toString();
    if (!mail.start(ids)) die(s("the mail did not start"));
    CountingRoutes mailing;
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
    if (int(smtp.received().size()) != mailed || !mail.notSent().isEmpty()) die(s("members not mailed"));
    // The goals for 50,000 members.
    const bool measured = members == kGoalMembers && mailed == kGoalMembers;
    const double allMailed = measured ? sent.ms / 60000.0 : sent.ms * perMailed * (kGoalMembers / 1000.0) / 60000.0;
    const double pdfsAlone = members == kGoalMembers ? withPdf.ms / 60000.0 : withPdf.ms * per * (kGoalMembers / 1000.0) / 60000.0;
    std::printf("%-10s 50,000 members all mailed (data, PDFs, mail): %.1f min %s, goal < %.0f min %s\n", engine, allMailed,
                measured ? "measured" : "extrapolated", kGoalMailedMinutes, benchruns::against(allMailed, kGoalMailedMinutes));
    std::printf("%-10s 50,000 members' PDFs alone (data and PDFs): %.1f min %s, goal < %.0f min %s\n", engine, pdfsAlone,
                members == kGoalMembers ? "measured" : "extrapolated", kGoalPdfMinutes,
                benchruns::against(pdfsAlone, kGoalPdfMinutes));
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
