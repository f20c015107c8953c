#include "IssueRun.h"

#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementDispatch.h"
#include "formas/statements/formats/StatementReportData.h"
#include "formas/statements/output/DetailRuns.h"
#include "formas/statements/output/PooledRunRoutes.h"
#include "formas/statements/output/StatementMail.h"
#include "formas/statements/screen/ScreenTables.h"
#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/output/PrintingHouseStart.h"
#include "formas/statements/supplements/MemberSupplements.h"

#include "clases/print/Printers.h"
#include "services/Dialogs.h"

#include <map>

namespace statements {

IssueOutput::IssueOutput(const RunOptions& run, ClosingChoices closing, PagePicker pick, MemberEmitter emitter)
    : m_in(run.installation), m_closing(std::move(closing)), m_pick(std::move(pick)), m_emit(std::move(emitter)) {}

int IssueOutput::start(const RunHeading& heading) {
    if (m_startFiles && !m_startFiles(heading)) return -1;
    if (m_in.isClient({"0257"}) && m_closing.format == 45) {
        m_job = std::make_unique<SharedCharacterJob>();
        m_jobMembers.clear();
    }
    if (!m_in.isClient({"0094", "0114"})) return 0;
    return met_numeropagina(heading.currepo0158.rowCount(), m_pick);
}

bool IssueOutput::emitted(const MemberStatement& member) {
    if (m_emit) return m_emit(member);
    Dialogs::current().message(QStringLiteral("La salida del formato %1 no está disponible.").arg(m_closing.format),
                               QStringLiteral("Emisión de Estados de Cuenta"), Dialogs::Icon::Stop);
    return false;
}

bool IssueOutput::emitStatement(const MemberStatement& member) { return emitted(member); }
bool IssueOutput::emitCharacter(const MemberStatement& member) {
    if (!m_job) return emitted(member);
    // A member without lines is told and passed over; the run goes on.
    if (m_job->append(characterStatementOf(member, member.deduc_0158()))) m_jobMembers << member.vpbc_codigo;
    return true;
}

void IssueOutput::printerChosen(const QString& printer) {
    if (m_printer) m_printer(printer);
}

void IssueOutput::finish(const Cursor& cur_esta24) {
    ClosingChoices closing = m_closing;
    if (m_failed) closing.failedMembers = m_failed();
    // Client 0257's shared job goes to the printer chosen now, after the last member.
    if (m_job && !m_jobMembers.isEmpty()) {
        const QString printer = Dialogs::current().choosePrinter(QStringLiteral("Imprimir estados de cuenta"));
        const QString problem = printer.isEmpty()             ? QStringLiteral("No se eligió la impresora.")
                                : !m_job->finish(printer) ? m_job->lastError()
                                                          : QString();
        if (!problem.isEmpty()) {
            Dialogs::current().message(QStringLiteral("No se pudieron imprimir los estados de cuenta.\n") + problem,
                                       QStringLiteral("Emisión de Estados de Cuenta"), Dialogs::Icon::Stop);
            closing.failedMembers << m_jobMembers;
        }
    }
    m_job.reset();
    if (m_notSent) closing.notSent = m_notSent();
    RunClosing(closing, m_files).terminar_reportes(cur_esta24);
}

FinishedProgress::FinishedProgress(const Cursor& members, std::function<void(const RunProgress&)> show)
    : m_show(std::move(show)), m_count(members.rowCount()) {
    const QStringList ids = memberIdsOf(members);
    for (int r = 0; r < ids.size(); ++r) m_position.emplace(ids[r], r + 1);
}

void FinishedProgress::started(const RunProgress& p, int pending) {
    m_names[p.position] = p.name;
    // Nothing under way: every member before this one is finished, as without workers.
    if (pending == 0 && m_show) m_show(p);
}

void FinishedProgress::finished(const QString& member) {
    const auto it = m_position.find(member.trimmed());
    if (it == m_position.end() || !m_show || m_count == 0) return;
    const int at = it->second;
    m_show({at, m_names[at], double(at) / m_count * 100.0});
    m_names.erase(m_names.begin(), m_names.find(at));
}

QString stoppedRunMessage(const QString& why, const QStringList& notIssued) {
    QString text = why.isEmpty() ? QString() : QStringLiteral("La emisión se detuvo: ") + why + QStringLiteral("\n\n");
    text += QStringLiteral("No se emitieron los estados de cuenta de:\n") + notIssued.join(u'\n');
    return text;
}

DispatchInputs dispatchInputsOf(const RunOptions& run, const StatementOptions& o) {
    DispatchInputs in;
    in.installation = run.installation;
    in.format = run.format;
    in.email = o.email;
    in.printingHouse = o.printingHouse;
    in.save = o.saveToDisk;
    in.message = o.message;
    in.otherGuarantees = o.otherGuarantees;
    in.printLocation = o.location;
    in.pensions = o.pensions;
    in.imagePath = !run.issue.picturePath.isEmpty();
    for (const StatementFormatItem& item : screenFormats(run.installation))
        if (item.number == 23) in.item23 = item.text;
    return in;
}

ClosingChoices closingChoicesOf(const RunOptions& run, const StatementOptions& o) {
    ClosingChoices c;
    c.installation = run.installation;
    c.format = run.format;
    c.transactionComments = o.transactionComments;
    c.basicAvailability = o.basicAvailability;
    c.frozenAvailability = run.sections.frozenAvailability;
    c.capacityOnly = o.capacityOnly;
    c.printingHouse = o.printingHouse;
    // The closing closes the header file for format 23's "ORTAMUVELA" item.
    if (run.format == 23) c.formatCaption = dispatchInputsOf(run, o).item23;
    c.notSent = run.issue.notSent;
    return c;
}

bool mailsStatements(const RunOptions& run, const StatementOptions& o) {
    return o.email || (run.installation.isClient({"0016"}) && o.saveToDisk);
}

IssueGathering::IssueGathering(Connection& c, RunOptions run, const StatementOptions& o, StatementRunQuestions& questions)
    : m_c(c), m_run(std::move(run)), m_options(o), m_questions(questions) {}

void IssueGathering::met_seleccionadatos(const Cursor& cur0158, const Cursor& rates) {
    ScreenSupplements supplements(m_c, m_run.installation, m_run.format, m_options.pensions);
    // Each member through its format, unless an emitter stands in for the dispatch.
    ReportChoices choices{m_options.transactionComments, m_options.otherGuarantees, m_options.basicAvailability,
                          m_run.sections.frozenAvailability, m_options.message, rates, m_options.printingHouse,
                          m_options.rateDate};
    StatementReportData data(m_c, m_run, choices);
    // The PDFs of the run drawn by the workstation's workers (hilos_pdf); one draws them on
    // the run's thread.
    QString why;
    const std::optional<int> workers = pdfWorkersSetting(m_check.settingsFile, &why);
    if (!workers) {
        Dialogs::current().message(why, QStringLiteral("Emisión de Estados de Cuenta"), Dialogs::Icon::Stop);
        if (m_finished) m_finished(RunOutcome{RunOutcome::End::Stopped});
        return;
    }
    std::unique_ptr<PdfPool> paperPdfs = *workers > 1 ? std::make_unique<PdfPool>(*workers) : nullptr;
    PooledRunRoutes runRoutes(m_run.screen);
    StatementRoutes& routes = m_routes ? *m_routes : runRoutes;
    // The printing-house files: layout 3 takes the members by division and department.
    const DispatchInputs inputs = dispatchInputsOf(m_run, m_options);
    const PrintingHouseLayout houseLayout = printingHouseLayoutFor(m_options.printingHouse, m_run.format, inputs.item23);
    Cursor members = cur0158;
    if (houseLayout == PrintingHouseLayout::Quivelta) members.sort({QStringLiteral("divis"), QStringLiteral("depto")});
    PrintingHouseFiles files;
    runRoutes.setPrintingHouse(&files);
    StatementDispatch dispatch(inputs, data, routes);
    std::unique_ptr<StatementMail> mail;
    // Why the run stopped short for all its members: a read that failed (told when it
    // failed), or the sending stopped (a refused login, its journal): empty while none.
    const auto stopReason = [&data, &mail] {
        if (!data.readFailure().isEmpty()) return data.readFailure();
        return mail ? mail->stopReason() : QString();
    };
    MemberEmitter emitOne = m_emit ? m_emit : [&dispatch, &stopReason](const MemberStatement& m) {
        dispatch.emitMember(m);
        return stopReason().isEmpty();   // a member's own failure ends only that member
    };
    IssueOutput output(m_run, closingChoicesOf(m_run, m_options), m_pick, emitOne);
    // The e-mail routes: everything they need checked once, before the first member.
    if (mailsStatements(m_run, m_options)) {
        mail = std::make_unique<StatementMail>(m_c, mailChoicesOf(m_run, m_options));
        mail->setParallel(true);   // the members' messages over several sessions at once
        mail->setSenderCheck(m_check);
        if (m_made) mail->setMadeHook(m_made);
        if (m_status) mail->setStatusHook(m_status);
        if (!mail->start(memberIdsOf(cur0158))) {
            if (m_finished) m_finished(RunOutcome{RunOutcome::End::Stopped});
            return;
        }
        runRoutes.setMail(mail.get());
        output.setNotSent([&mail] { return mail->vpbc_asocnoenv; });
    }
    const auto failedNamed = [&dispatch, &mail, &paperPdfs, &runRoutes] {
        // Every PDF drawn and every message answered first: a member whose PDF or
        // message failed is named too, with the cause when it was his own.
        if (paperPdfs) paperPdfs->finish();
        if (mail) mail->settle();
        QStringList named;
        for (const QString& m : mail ? mail->failedMembers(dispatch.failedMembers()) : dispatch.failedMembers()) {
            QString why = mail ? mail->reasonOf(m) : QString();
            if (why.isEmpty()) why = runRoutes.reasonOf(m);
            named << (why.isEmpty() ? m : m + QStringLiteral(" (") + why + u')');
        }
        return named;
    };
    if (!m_emit) output.setFailedMembers(failedNamed);
    output.setPrinterSink([&runRoutes](const QString& printer) {
        runRoutes.setPrinter(printer);
        runRoutes.setPdfDestination(printers::isPdfFile(printer));
    });
    if (houseLayout != PrintingHouseLayout::None) {
        output.setPrintingHouse(&files);
        output.setStartFiles([&](const RunHeading& heading) { return startPrintingHouse(m_c, m_run, houseLayout, heading, files); });
    }
    StatementRun run(m_c, m_run, m_questions, output);
    run.setLineLoader(sectionLoader(m_c, m_run, &supplements));
    run.setSupplements(&supplements);
    if (m_configure) m_configure(run);
    FinishedProgress progress(members, m_progress);
    if (m_progress) {
        // The bar counts the members finished: with PDFs drawn by workers, a member is
        // finished once its PDF is drawn (and its message handed over).
        run.setProgress([&](const RunProgress& p) {
            progress.started(p, (mail ? mail->pendingPdfs() : 0) + (paperPdfs ? paperPdfs->pending() : 0));
        });
        if (mail) mail->setDoneHook([&](const QString& member) { progress.finished(member); });
    }
    if (paperPdfs) {
        runRoutes.setPdfPool(paperPdfs.get(), [&](const QString& member, const QString&) {
            if (m_progress) progress.finished(member);
        });
        runRoutes.setLateFailure([&dispatch](const QString& member, const QString& failure) { dispatch.failLate(member, failure); });
    }
    const RunOutcome outcome = run.run(members);
    // A run stopped for all its members names, once, those it did not issue: the ones
    // that failed before the stop and every one after it.
    if (!m_emit && outcome.end == RunOutcome::End::Stopped && !stopReason().isEmpty()) {
        const bool told = !data.readFailure().isEmpty();
        const QString why = stopReason();
        QStringList named = failedNamed();
        const QStringList ids = memberIdsOf(members);
        const qsizetype last = ids.indexOf(outcome.lastMember.trimmed());
        for (qsizetype i = last < 0 ? ids.size() : last + 1; i < ids.size(); ++i) named << ids[i];
        Dialogs::current().message(stoppedRunMessage(told ? QString() : why, named),
                                   QStringLiteral("Emisión de Estados de Cuenta"), Dialogs::Icon::Stop);
    }
    // A run stopped short draws no more (its files are whole or not there).
    if (paperPdfs) {
        if (outcome.end == RunOutcome::End::Finished) paperPdfs->finish();
        else paperPdfs->cancel();
    }
    if (mail) mail->finish(outcome.end == RunOutcome::End::Finished);
    files.close();   // a run cancelled, aborted or failed closes its files too
    if (m_finished) m_finished(outcome);
}

bool IssueGathering::met_estctadet5(int variant, const Cursor& cur0158) {
    DetailRuns runs(m_c, m_run, m_options, m_questions);
    runs.setSenderCheck(m_check);
    if (m_configure) runs.setConfigure(m_configure);
    if (m_made) runs.setMadeHook(m_made);
    if (m_status) runs.setStatusHook(m_status);
    const bool done = runs.met_estctadet5(variant, cur0158);
    if (m_finished) m_finished(runs.outcome());
    return done;
}

bool IssueGathering::met_estctadet6(const Cursor& cur0158) {
    DetailRuns runs(m_c, m_run, m_options, m_questions);
    if (m_configure) runs.setConfigure(m_configure);
    const bool done = runs.met_estctadet6(cur0158);
    if (m_finished) m_finished(runs.outcome());
    return done;
}

}  // namespace statements
