/*
 * Gathers the rows and facts of one analytic-ledger run into a Result and shows a refusal or
 * failure only once the reads are over. gather() checks the print right, may ask one client's
 * question, and then runs readInSnapshot(), where the first problem ends the run. The steps there
 * return false through Stop::set(), which keeps the outcome and the message for gather().
 * readFacts() has to come before readLines() and openingBalances(), since both work from
 * out.facts. The run also leaves values in PublicVariables.
 */
#include "AnalyticLedgerGatherer.h"

#include "GatheringStatement.h"
#include "LedgerBalances.h"
#include "clases/forms/PublicVariables.h"
#include "db/Connection.h"
#include "db/ReadSnapshot.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/ErrorLog.h"
#include "services/FileCheck.h"
#include "services/PrintFolder.h"
#include "services/Probes.h"

#include <QDir>
#include <QFileInfo>

namespace analyticledger {

namespace {

using periodfacts::isClient;
using Outcome = AnalyticLedgerGatherer::Outcome;

const QString kSystemTitle = QStringLiteral("Mensaje del sistema");

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString failedStatementTitle(SpecialForm form) {
    switch (form) {
    case SpecialForm::Detailed: return QStringLiteral("Inconsistencia ejecutando la sentencia");
    case SpecialForm::Summarised: return QStringLiteral("Inconsistencia ejecutando sentencia SQL");
    case SpecialForm::None: break;
    }
    return QStringLiteral("Inconsistencia al ejecutar la sentencia.");
}

// The parts' rows one after another in the first part's cursor (they share its columns).
void appendParts(std::vector<Cursor>& parts, Cursor& into) {
    // Counted before the first part is moved away, and with that part included: parts of 10, 5 and
    // 0 rows give 15. The list must hold at least one part, since front() is taken unchecked; the
    // other parts' rows are moved out, so the parts are spent afterwards.
    int total = 0;
    for (const Cursor& part : parts) total += part.rowCount();
    into = std::move(parts.front());
    into.reserve(total);
    for (size_t k = 1; k < parts.size(); ++k)
        for (int i = 0; i < parts[k].rowCount(); ++i) into.append(std::move(parts[k].row(i)));
}

}  // namespace

// A stop of the run: its outcome and the message shown once the reads are over.
struct AnalyticLedgerGatherer::Stop {
    // Starts as Gathered, so a step that returned false without calling set() would pass for a
    // success in gather().
    Outcome outcome = Outcome::Gathered;
    Dialogs::Message message;
    // Shows nothing and always returns false, so that a step can record its problem and leave in
    // one return statement.
    bool set(Outcome o, const QString& text, const QString& title, Dialogs::Icon icon) {
        outcome = o;
        message = {text, title, icon, Dialogs::Ok, Dialogs::Ok};
        return false;
    }
};

AnalyticLedgerGatherer::Result AnalyticLedgerGatherer::gather(const Request& asked) const {
    Result out;
    out.request = asked;
    // Taken before the right is checked, so the difference at the end covers whatever this
    // connection sent during the run.
    const qint64 before = m_c.statementsSent();
    // Leaves before any public variable is set, and without a message from here: the caller has
    // only the outcome to go by.
    if (!accountingreports::mayPrint(QString::fromLatin1(kScreen), QString::fromLatin1(kOption))) {
        out.outcome = Outcome::RightRefused;
        return out;
    }
    PublicVariables::set(QStringLiteral("vpbc_cemisaldos"), QStringLiteral("S"));
    if (isClient(asked.client, "0032") && asked.specialFormat && asked.special == SpecialForm::None) {
        // Asked before the snapshot is opened, so none of this run's is held while the user
        // decides. Yes gives the summarised form and No the detailed one; the answer replaces
        // out.request, which the steps below read through r.
        const bool summarised = Dialogs::current().question(QString::fromUtf8(kSummaryQuestion),
                                                            QStringLiteral("Reporte Analítico Contable"), Dialogs::YesNo,
                                                            Dialogs::Yes);
        out.request = asSpecialFormat(asked, summarised ? SpecialForm::Summarised : SpecialForm::Detailed);
    }
    const Request& r = out.request;
    Stop stop;
    {
        // Worked out before the snapshot is made, because the snapshot may itself open a
        // transaction. Inside a caller's transaction it is false, and readLines() then keeps to
        // the single statement.
        const bool ownSnapshot = !m_c.inTransaction();
        ReadSnapshot snapshot(m_c);
        if (readInSnapshot(r, out, stop, ownSnapshot && snapshot.ok())) stop.outcome = Outcome::Gathered;
    }
    out.outcome = stop.outcome;
    out.statements = m_c.statementsSent() - before;
    // The block above has closed the snapshot, so the message box does not keep it open while it
    // waits for the user.
    if (stop.outcome != Outcome::Gathered) Dialogs::current().show(stop.message);
    return out;
}

bool AnalyticLedgerGatherer::readInSnapshot(const Request& r, Result& out, Stop& stop, bool ownSnapshot) const {
    if (!readLogo(r, out, stop)) return false;
    if (r.exportToSheet) {
        // An empty path is refused as such (a relative base would name the working folder).
        const QFileInfo file(r.sheetFile.trimmed());
        // Only the last suffix is dropped: /out/ledger.v2.xls is checked as /out/ledger.v2.
        const QString base = r.sheetFile.trimmed().isEmpty() ? QString() : QDir(file.path()).filePath(file.completeBaseName());
        const QString problem = validararchivo(base, true);
        if (!problem.isEmpty())
            return stop.set(Outcome::SheetNotWritable,
                            problem + QStringLiteral("\n\nPor favor verifique la ruta: ") + r.sheetFile.trimmed() +
                                QStringLiteral("\nLa carpeta es la de impresión de los parámetros generales (%1).")
                                    .arg(QString::fromLatin1(printfolder::kSetting)),
                            QStringLiteral("Reporte de Contabilidad"), Dialogs::Icon::Stop);
    }
    if (m_notice) m_notice(QString::fromUtf8(kNotice));
    // Cleared until readFacts() sets the new text, so a run stopped in between does not leave an
    // earlier description behind.
    PublicVariables::set(QStringLiteral("vpbc_cdescrepor"), QString());

    if (const auto refused = orderRefusal(r))
        return stop.set(Outcome::DatesOutOfOrder, refused->message, refused->title, Dialogs::Icon::Information);
    if (!readFacts(r, out, stop)) return false;

    if (!readLines(r, out, stop, ownSnapshot)) return false;
    setRunValues(r, out.lines);
    dropExcludedAccounts(r, out.lines);
    out.lines.sort(lineOrder(r));
    openingBalances(r, out);
    // Tested after the exclusion, so a range whose rows were all left out also ends as NoRows.
    if (out.lines.isEmpty())
        return stop.set(Outcome::NoRows, QStringLiteral("No se procesaron datos para la consulta"), kSystemTitle,
                        Dialogs::Icon::Information);
    out.lines.first();
    return true;
}

// The gathered rows, read by the parts of the statement sent together where the snapshot
// is this run's own (a failure there aborts only the snapshot, which is rolled back),
// else by the one statement; on a failure no row is kept.
bool AnalyticLedgerGatherer::readLines(const Request& r, Result& out, Stop& stop, bool ownSnapshot) const {
    const std::vector<Statement> parts = ownSnapshot ? gatheringParts(r, out.facts, m_c.engine())
                                                     : std::vector<Statement>{gatheringStatement(r, out.facts, m_c.engine())};
    QString failed;
    // Reached by the single statement and also when gatheringParts() gives just one part. From
    // here on `failed` holds the text of the failing statement, and staying empty means success.
    if (parts.size() == 1) {
        out.statement = parts.front().sql;
        if (!m_c.execTolerant(parts.front().sql, parts.front().params, &out.lines)) failed = parts.front().sql;
    } else {
        // Sized once, before the loop: the statements keep pointers to these cursors, and a vector
        // that grew would move them.
        std::vector<Cursor> read(parts.size());
        std::vector<Connection::Statement> together;
        for (size_t i = 0; i < parts.size(); ++i) {
            // The joined text only fills the result; what is sent is the separate statements in
            // `together`.
            out.statement += (i ? QStringLiteral(";\n") : QString()) + parts[i].sql;
            together.push_back({parts[i].sql, parts[i].params, &read[i]});
        }
        if (m_c.execTogether(together)) {
            appendParts(read, out.lines);
        } else {
            // Skipped statements are passed over, so the one logged is a statement that failed
            // itself; with several such, the last is kept.
            for (const Connection::Statement& st : together)
                if (!st.ok && !st.skipped) failed = st.sql;
        }
    }
    if (failed.isEmpty()) return true;
    out.lines.clear();
    errorlog::record(QString::fromLatin1(kScreen), failed, m_c.lastError());
    const QString title = failedStatementTitle(r.special);
    return stop.set(Outcome::StatementFailed, title + u'\n' + sqlErrorMessage(m_c), title, Dialogs::Icon::Exclamation);
}

bool AnalyticLedgerGatherer::readLogo(const Request& r, Result& out, Stop& stop) const {
    if (!m_c.execTolerant(QStringLiteral("SELECT crutalogo, ctelefono1, cnumerofax, cemail FROM gecompania"), {}, &out.logo))
        return stop.set(Outcome::LogoUnreadable, QStringLiteral("No se pudo obtener la ruta de el logo"), kSystemTitle,
                        Dialogs::Icon::Exclamation);
    const QString path = out.logo.isEmpty() ? QString() : out.logo.value(0, QStringLiteral("crutalogo")).toString().trimmed();
    // The path stays empty for a missing row, a blank setting, client 0225 or a file that is not
    // on disk. None of these stops the run; only a failed query does.
    out.logoPath = !path.isEmpty() && !isClient(r.client, "0225") && QFileInfo(path).isFile() ? path : QString();
    return true;
}

// The first closing, the date range, the description and the calendar facts with the
// reads the installations' rules need.
bool AnalyticLedgerGatherer::readFacts(const Request& r, Result& out, Stop& stop) const {
    Cursor first;
    if (!m_c.execTolerant(QStringLiteral("SELECT MIN(dfechacata) AS dfeccieini FROM cocatahist"), {}, &first))
        return stop.set(Outcome::FirstClosingUnreadable,
                        QStringLiteral("Inconsistencia al seleccionar el periodo de cierre inicial\n") + sqlErrorMessage(m_c),
                        kSystemTitle, Dialogs::Icon::Information);
    if (const auto refused = rangeRefusal(r))
        return stop.set(Outcome::DateRangeRefused, refused->message, refused->title, Dialogs::Icon::Exclamation);
    out.description = r.special == SpecialForm::None ? description(r) : specialDescription(r);
    PublicVariables::set(QStringLiteral("vpbc_cdescrepor"), out.description);

    periodfacts::Input in;
    in.ciniperiod = r.ciniperiod;
    in.cfinperiod = r.cfinperiod;
    in.cmesciecon = r.cmesciecon;
    in.cmescontac = r.cmescontac;
    in.cmesconact = r.cmesconact;
    in.cvalcierre = r.cvalcierre;
    in.start = r.start;
    in.client = r.client;
    // MIN over an empty table still gives one row, holding null, so the row count alone does not
    // show that there is a closing. Without a valid date in.firstClosing is left unset.
    const Value firstClosing = first.isEmpty() ? Value() : first.value(0, 0);
    if (!firstClosing.isNull() && firstClosing.toDate().isValid()) in.firstClosing = firstClosing.toDate();

    const ServerCatalog& routines = ServerCatalog::instance();
    if (isClient(r.client, "0073") && r.cvalcierre) {
        Cursor answer;
        // The end carries 23:59:59 to take in the whole last day. A failed call or an empty answer
        // leaves in.closings unset and the run goes on.
        if (routines.call(m_c, QString::fromLatin1(kClosingsProcedure),
                          {r.firstAccount.trimmed(), startText(r), dayText(r.end) + QStringLiteral(" 23:59:59")}, &answer)
            && !answer.isEmpty())
            in.closings = periodfacts::ClosingsAnswer{int(answer.value(0, QStringLiteral("ncanticier")).toInt()),
                                                      answer.value(0, QStringLiteral("cmescierre")).toString()};
    }
    if (fnc_existefnc(QString::fromLatin1(kFiscalPeriodFunction), QStringLiteral("FN")) == u"S") {
        Cursor answer;
        if (routines.call(m_c, QString::fromLatin1(kFiscalPeriodFunction), {}, &answer) && !answer.isEmpty())
            in.fiscalPeriodAnswer = answer.value(0, 0).toString().trimmed() == u"S";
    }
    // The function's answer wins over the client number: an N at client 0419 gives false. The
    // client decides only when the function is absent, fails or returns no row.
    const bool switchOn = in.fiscalPeriodAnswer.value_or(isClient(r.client, "0419"));
    // Subtracting the day of the month lands on the last day of the month before: 15/03/2024 less
    // 15 days is 29/02/2024. The bounds, from that midnight up to but not including the next,
    // match any time of that day.
    if (isClient(r.client, "0444") || switchOn) {
        // The snapshots on the cut-off date of the lowest-code account of the chart.
        const QDate cutoff = r.start.addDays(-r.start.day());
        Cursor counts;
        // COALESCE is needed because SUM over no rows is null, while COUNT gives 0. A failed read
        // is not reported; the two counts simply keep their initial state.
        if (m_c.execTolerant(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN cmescierre = ? THEN 1 ELSE 0 END), 0)"
                                            " FROM cocatahist WHERE ccuentacon = (SELECT MIN(ccuentacon) FROM cocatalogo)"
                                            " AND dfechacata >= ? AND dfechacata < ?"),
                             {QStringLiteral("13"), QDateTime(cutoff, QTime(0, 0)), QDateTime(cutoff.addDays(1), QTime(0, 0))},
                             &counts)
            && !counts.isEmpty()) {
            in.snapshotsOnCutoff = int(counts.value(0, 0).toInt());
            in.fiscalSnapshotsOnCutoff = int(counts.value(0, 1).toInt());
        }
    }
    out.facts = r.special == SpecialForm::None ? periodfacts::work(in) : periodfacts::specialFormat(periodfacts::work(in));
    return true;
}

void AnalyticLedgerGatherer::openingBalances(const Request& r, Result& out) const {
    // The two sources exclude each other: this one needs cvalsalini off, and the procedure below
    // runs only with it on.
    if (isClient(r.client, "9999") && out.facts.cmescieapl == u"13" && !r.cvalsalini)
        ledgerbalances::fiscalYearOpening(m_c, out.lines);
    if (!r.cvalsalini) return;
    // The procedure's answer by account; a failed call counts as no row for any account.
    ledgerbalances::ProcedureAnswer answer;
    Cursor rows;
    // The month goes as two digits, so March is 03, and the start as its first second. The
    // accounts are trimmed before they become keys, so padding from the database does not make two
    // texts of one code.
    if (ServerCatalog::instance().call(m_c, QString::fromLatin1(kOpeningProcedure),
                                       {r.firstAccount.trimmed(), r.lastAccount.trimmed(),
                                        QStringLiteral("%1").arg(r.start.month(), 2, 10, QLatin1Char('0')),
                                        dayText(r.start) + QStringLiteral(" 00:00:00")},
                                       &rows))
        for (int i = 0; i < rows.rowCount(); ++i)
            answer.insert(rows.value(i, QStringLiteral("ccuentacon")).toString().trimmed(),
                          {rows.value(i, QStringLiteral("nsaldoinic")).toDecimal(), rows.value(i, QStringLiteral("nmtodebito")).toDecimal(),
                           rows.value(i, QStringLiteral("nmtocredit")).toDecimal()});
    // Called even when the procedure failed, with an empty answer, so the lines go through the
    // same step either way.
    ledgerbalances::openingFromProcedure(out.lines, answer, r.start);
}

}  // namespace analyticledger
