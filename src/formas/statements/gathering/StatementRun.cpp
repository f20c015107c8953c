/*
 * Drives a whole statement run: it puts the opening questions, prepares the header reads, then
 * works through the member list a block at a time. Within a block the headers are read first, then
 * the lines are loaded, then the block's adjustment and figure reads are made, and only then is
 * each member built, adjusted and handed to the output. Reads for the next block are sent while
 * the current one is still being handled, so the order of the steps matters. Each early return
 * sets its own end in the outcome, and what was emitted before it stands.
 */
#include "StatementRun.h"

#include "HeaderReads.h"
#include "LineAdjustments.h"
#include "PeriodFigures.h"

#include "formas/statements/sections/LaterDisposal.h"
#include "formas/statements/selection/StatementRates.h"

#include "core/StepTimer.h"
#include "db/Connection.h"
#include "db/ReadsAhead.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using Read = std::pair<QString, Params>;

bool among(int f, std::initializer_list<int> list) {
    for (int g : list)
        if (g == f) return true;
    return false;
}

// A companion of a member, or the set with its columns and no row (a copy of `empty`,
// built once a run, whose copies share its names and their index).
const Cursor& companion(const std::optional<Cursor>& set, const Cursor& empty) { return set ? *set : empty; }

// Formats 24 and 25: the member's lines, each paired with the member's first header row.
void addPaired(Cursor& out, const MemberStatement& m) {
    const Cursor lines = m.deduc_0158();
    // The columns are set once, from the first member that gets here, header columns before line
    // columns. Each row below must keep that order: 10 header values and 4 line values make a row
    // of 14. Row 0 exists because the run skips members without a header row.
    if (out.columnCount() == 0) out = Cursor(m.datos_0158.columns() + lines.columns());
    for (int r = 0; r < lines.rowCount(); ++r) {
        Cursor::Row row = m.datos_0158.row(0);
        row.insert(row.end(), lines.row(r).begin(), lines.row(r).end());
        out.append(std::move(row));
    }
}

}  // namespace

// The options are kept by value, while the connection, the questions and the output are held by
// reference and must outlive the run.
StatementRun::StatementRun(Connection& c, RunOptions options, StatementRunQuestions& questions, StatementOutput& output)
    : m_conn(c), m_opt(std::move(options)), m_ask(questions), m_out(output) {}

RunOutcome StatementRun::run(Cursor cur0158) {
    RunOutcome outcome;
    const Installation& in = m_opt.installation;
    const RunHeading head = heading(std::move(cur0158), m_opt.signature);

    // Confirmation, unless the statements only go by e-mail.
    if (!m_opt.emailOnly && !m_ask.confirmPrint()) {
        m_ask.message(s("El proceso ha sido abortado."), s("Imprimiendo deducciones del ") + m_opt.memberWord);
        outcome.end = RunOutcome::End::Cancelled;
        return outcome;
    }
    // The printer.
    if (!(in.isClient({"0082"}) && m_opt.emailOnly)) {
        if (!m_ask.printersExist()) {
            m_ask.message(s("No hay Impresoras Definidas en el Sistema"), s("Mensaje del sistema"));
            outcome.end = RunOutcome::End::NoPrinters;
            return outcome;
        }
        using D = StatementRunQuestions::PrinterDialog;
        // The order of the tests decides: formats 6, 10 and 13 take the first branch for every
        // client, and client 0274 with format 27 falls through to the named printer. Only that
        // last dialog fills cprinter, and an empty answer gives a notice but doesn't end the run.
        if (among(m_opt.format, {6, 10, 13})) {
            m_ask.choosePrinter(D::CurrentPrinter);
        } else if (in.isClient({"0274"}) && !among(m_opt.format, {27, 42, 45})) {
            m_ask.choosePrinter(D::PageSetup);
        } else if (!(in.isClient({"0186"}) && m_opt.format == 45)) {
            outcome.cprinter = m_ask.choosePrinter(D::NamedPrinter);
            m_ask.notice(outcome.cprinter.isEmpty() ? s("No printer chosen") : outcome.cprinter);
        }
    }

    // Called even when no dialog was shown, then with an empty name, and always before the output
    // starts.
    m_out.printerChosen(outcome.cprinter);
    HeaderReads reads(m_conn, m_opt);
    QString message, title;
    if (!reads.prepare(&message)) {
        m_ask.message(message, s("Mensaje del Sistema"));
        outcome.end = RunOutcome::End::Failed;
        return outcome;
    }
    const Cursor& list = head.currepo0158;
    const int count = list.rowCount();
    const int idColumn = list.columnIndex(s("idwasociado"));
    const int nameColumn = list.columnIndex(s("nombre_del_asociado"));
    const int startAt = m_out.start(head);
    if (startAt < 0) {   // the output could not begin (its message shown)
        outcome.end = RunOutcome::End::Stopped;
        return outcome;
    }
    // A start beyond the list is held to count, so the loop is not entered and the run goes
    // straight to finish.
    const int first = qBound(0, startAt, count);
    const bool gathered = m_opt.format == 24 || m_opt.format == 25;
    const bool character = in.isClient({"0257"}) && m_opt.format == 45;
    // At least 1, since a step of zero would never move the loop forward.
    const int block = qMax(1, m_opt.blockSize);
    const Cursor noSalary(QStringList{s("neto1")}), noAccount(QStringList{s("cuenta")}),
        noNotes(m_conn.tableColumns(s("dedenotaso")));

    // The line adjustments, then the period figures, of each member; hooks stand in for
    // both.
    const bool ownSteps = !m_adjust && !m_blockStart;
    // One object serves both the adjustments and the figures, so it is declared before them and
    // outlives them.
    StatementRates rates(m_conn, rateColumnFor(in, m_opt.sections.localCurrency, m_opt.format), m_opt.screen);
    const auto tell = [this](const QString& text, const QString& title) { m_ask.message(text, title); };
    LineAdjustments adjustments(m_conn, m_opt, rates, tell);
    adjustments.setSupplements(m_supplements);
    if (m_interest) adjustments.setInterest(m_interest);
    PeriodFigures figures(m_conn, m_opt, rates, tell);

    const auto lap = [this](const char* step) {
        if (m_timer) m_timer->lap(QString::fromLatin1(step));
    };
    lap("preparation");
    const auto blockIds = [&](int from) {
        QStringList ids;
        for (int r = from; r < qMin(count, from + block); ++r) ids << list.value(r, idColumn).toString().trimmed();
        return ids;
    };
    // The ids are kept one block ahead. With 5 members, blocks of 2 and a start at 0, the passes
    // take rows 0-1, 2-3 and 4, while `next` holds 2-3, 4 and then nothing.
    QStringList next = blockIds(first);
    BlockHeaders headers;   // each block's in turn
    // Movement mode on PostgreSQL, bound by the run's own thread (as the loader's reads
    // there, LaterDisposal): the members' lines, once handed on, are destroyed on a thread
    // of their own, a block's at a time.
    std::optional<LaterDisposal> disposal;
    if (m_opt.sections.vpbc_opcion == 1 && m_conn.isPostgres()) disposal.emplace();
    std::vector<std::vector<StatementLine>> handedOn;
    for (int from = first; from < count; from += block) {
        const int to = qMin(count, from + block);
        const QStringList ids = std::exchange(next, blockIds(to));
        std::map<QString, std::vector<StatementLine>> lines;
        QString error;
        if (!reads.read(ids, headers, &message, &title)) {
            m_ask.message(message, title);
            outcome.end = RunOutcome::End::Failed;
            return outcome;
        }
        lap("headers");
        // The loader sends this block's adjustment reads (made only when it has lines) with
        // the next block's sections before the fill, and leaves some of those to be sent
        // after this block's figures' reads, for the server to make while the members are
        // handed on.
        std::vector<Read> later;
        std::vector<Read> after;
        if (ownSteps) {
            // The adjustments' reads come before the figures', the order in which the two steps
            // start below.
            after = adjustments.blockReads(ids);
            std::vector<Read> figuresFirst = figures.readsBeforeLines(ids);
            after.insert(after.end(), std::make_move_iterator(figuresFirst.begin()), std::make_move_iterator(figuresFirst.end()));
        }
        BlockAhead ahead{next, std::move(after), &later, {}, ownSteps && adjustments.takesProductLinesLast()};
        // Captures this pass's ids by reference, so the loader must not keep it beyond its call.
        if (ownSteps) ahead.forLoans = [&](const QStringList& operations) { return figures.readsForLoans(ids, operations); };
        if (m_lines && !m_lines(ids, ahead, lines, &error)) {
            m_ask.message(error, s("Mensaje del Sistema"));
            outcome.end = RunOutcome::End::Failed;
            return outcome;
        }
        lap("sections");
        // Where no reads are taken ahead, none is built.
        const bool sendsAhead = takesReadsAhead(m_conn);
        if (sendsAhead && !next.isEmpty()) {
            std::vector<Read> headersNext = reads.aheadReads(next);
            // Put in front of the sections left over, because the next pass reads its headers
            // before it loads its lines.
            later.insert(later.begin(), std::make_move_iterator(headersNext.begin()), std::make_move_iterator(headersNext.end()));
        }
        // A block without lines has nothing to adjust.
        const bool anyLines = std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l.second.empty(); });
        bool started = true;
        if (ownSteps && anyLines) {
            // The adjustments start first. The figures' reads are then sent with the next block's
            // behind them, before figures.startBlock, so that the server can work on them
            // meanwhile.
            started = adjustments.startBlock(ids);
            if (started) {
                if (sendsAhead) {
                    std::vector<Read> sent = figures.blockReads(ids, lines);
                    sent.insert(sent.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
                    readAheadAfter(m_conn, sent);
                }
                started = figures.startBlock(ids, lines);
            }
        } else {
            if (sendsAhead) readAheadAfter(m_conn, later);
            // With hooks set, the block hook is called whether or not the block has lines; without
            // them a block that has none counts as started.
            started = ownSteps || !m_blockStart || m_blockStart(ids);
        }
        if (!started) {
            outcome.end = RunOutcome::End::Failed;
            return outcome;
        }
        lap("block reads");
        for (int r = from; r < to; ++r) {
            // Polled before lastMember is set, so a run aborted here still names the member
            // before. Answering No lets it go on with this one.
            if (m_cancel && m_cancel() && m_ask.confirmAbort()) {
                outcome.end = RunOutcome::End::Aborted;
                return outcome;
            }
            const QString id = ids[r - from];
            outcome.lastMember = id;
            if (m_progress)
                m_progress({r + 1, nameColumn >= 0 ? list.value(r, nameColumn).toString().trimmed() : QString(),
                            double(r + 1) / count * 100.0});
            const MemberHeaders& h = headers.at(r - from);
            // The position is used up all the same, so prp_ncontador can jump, and the member is
            // not counted as emitted.
            if (h.datos.isEmpty()) continue;   // no header row: no statement

            MemberStatement m;
            m.prp_ncontador = r + 1;
            m.vpbc_codigo = id;
            m.vlcc_dfechaesta = h.statementDate;
            m.datos_0158 = h.datos;
            m.datos_sala1 = companion(h.sala1, noSalary);
            m.datos_sala2 = companion(h.sala2, noSalary);
            m.datos_cuentas = companion(h.cuentas, noAccount);
            m.datos_embargo = companion(h.embargo, noNotes);
            m.datos_sobregiro = companion(h.sobregiro, noNotes);
            m.mensajes = h.mensajes;
            const QString& photo = h.photo;
            // A path that is blank or leads to no regular file becomes a single blank.
            m.vlcc_rutafoto = !photo.trimmed().isEmpty() && QFileInfo(photo).isFile() ? photo : s(" ");
            if (auto it = lines.find(id); it != lines.end()) m.lines = std::move(it->second);
            lap("members");
            // The figures are computed on lines already adjusted, and not at all when the
            // adjustment fails. Without the run's own steps, a missing adjuster counts as success.
            const bool adjusted = ownSteps ? adjustments.adjust(m) && figures.figures(m) : !m_adjust || m_adjust(m);
            lap("adjustments and figures");
            if (!adjusted) {
                outcome.end = RunOutcome::End::Failed;
                return outcome;
            }
            if (gathered) {
                // Members without lines add nothing here, and `emitted` is not raised for these
                // formats.
                if (!m.lines.empty()) addPaired(outcome.cur_esta24, m);
            } else {
                const bool went = character ? m_out.emitCharacter(m) : m_out.emitStatement(m);
                lap("output");
                // Counted before the result is tested, so the member at which the output stopped
                // is included.
                ++outcome.emitted;
                if (!went) {
                    outcome.end = RunOutcome::End::Stopped;
                    return outcome;
                }
            }
            // Comes after the output or the pairing, as the member has no lines from here on.
            if (disposal) handedOn.push_back(std::move(m.lines));
        }
        if (disposal && !handedOn.empty()) disposal->hand(std::exchange(handedOn, {}));
    }
    outcome.cur_esta24.first();
    // Reached only when the loop ran to its end; a run that stops, fails or is aborted never calls
    // it. For formats other than 24 and 25 the cursor it gets is empty.
    m_out.finish(outcome.cur_esta24);
    return outcome;
}

}  // namespace statements
