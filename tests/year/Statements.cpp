/*
 * Issues statements for a list of members by calling the statement screen's own classes with
 * scripted answers. The selection is handed to StatementIssue, which calls back for a gathering to
 * run, and the gathering reports its end through a callback into a local outcome.
 */
#include "Statements.h"

#include "support/StatementRecorder.h"

#include "clases/print/Printers.h"
#include "formas/statements/screen/IssueRun.h"
#include "formas/statements/screen/StatementIssue.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

namespace year {

QString Statements::issue(const QDate& day, const QStringList& members, const QString& folder) {
    using namespace statements;
    if (!m_c.exec(QStringLiteral("UPDATE geparamgen SET crutaimpre = ?"), {folder})) return m_c.lastError();
    StatementOptions o;
    o.run.installation = Installation::fixed(QString());
    o.run.format = 1;
    o.run.workingDate = o.run.serverDate = day;
    SelectionFilters filters;
    filters.identification.kind = IdentificationFilter::Kind::List;
    // The filter takes one comma-separated string: S00061 and S00081 become "S00061,S00081".
    filters.identification.list = members.join(u',');
    IssueContext ctx;
    ctx.user = globals().vpbc_codusuario;
    DialogsIssueQuestions questions;
    // The gathering gets clerk by reference, and what clerk was asked supplies the text of both
    // failures below.
    ScriptedRunQuestions clerk;
    clerk.printerName = printers::pdfFile();
    RunOutcome outcome;
    const bool handed = StatementIssue(m_c, questions).issue(filters, o, ctx, [&](const RunOptions& run) {
        auto g = std::make_unique<IssueGathering>(m_c, run, o, clerk);
        g->setPagePicker([](int) { return 1; });
        g->setFinished([&outcome](const RunOutcome& r) { outcome = r; });
        return std::unique_ptr<StatementGathering>(std::move(g));
    });
    // Two separate failures: the run was never handed over, or it was but did not end as Finished.
    if (!handed) return QStringLiteral("the run was not handed over: ") + clerk.asked.join(QStringLiteral(" | "));
    if (outcome.end != RunOutcome::End::Finished) return QStringLiteral("the run did not finish: ") + clerk.asked.join(QStringLiteral(" | "));
    return {};
}

}  // namespace year
