/*
 * Runs the mailing of statements: start() checks the settings and opens or resumes the journal,
 * one deliver() per member follows, and finish() closes the run. A member's PDF is drawn, copied
 * if asked, claimed in the journal, sent, and its answer recorded. Drawing may run on a pool and
 * sending on several sessions, so a member's failure can come after deliver() has returned; it is
 * then found through notSent() and reasonOf(). The journal and the run's folder outlive an
 * unfinished run, and a later start() with the same key picks them up.
 */
#include "StatementMail.h"

#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementReportData.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "office/MailAddress.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QString dmy(const QDate& d) { return d.toString(s("dd/MM/yyyy")); }

const QString& objectMessage() {
    static const QString text = s("No fue posible emitir el estado de cuenta. Inconsistencia cargando objeto de impresión.");
    return text;
}

const QString& mailTitle() {
    static const QString text = s("Enviar Estado de Cuenta por Correo Electrónico");
    return text;
}

// The layout of met_estctapdf: a file in the layouts folder's "pdf" sub-folder wins.
QString pdfLayoutFolder() {
    const QString folder = LayoutStore::folder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(s("pdf"));
}

}  // namespace

StatementMail::StatementMail(Connection& c, MailRunChoices choices) : m_c(c), m_in(std::move(choices)) {}

// Drawings still waiting are given up, but messages already handed over are waited for, so their
// answers reach the journal. The pool's callbacks use this object, so they must be over before its
// members go.
StatementMail::~StatementMail() {
    if (m_pdfs) m_pdfs->cancel();
    settle();
}

// The result is always false, so start() can show the message and leave in one statement.
bool StatementMail::stop(const QString& text, const QString& title) {
    Dialogs::current().message(text, title, Dialogs::Icon::Stop);
    return false;
}

// The format is tested before the client: format 17 gives "dereestc18" even for client 0094, whose
// other formats give "dereestc16".
QString StatementMail::summaryLayout(const Installation& in, int format) {
    if (format == 17) return s("dereestc18");
    if (in.isClient({"0094"})) return s("dereestc16");
    if (in.isClient({"0272"})) return s("dereestc44");
    return s("dereestc27");
}

// Makes the run ready or shows why it cannot be. m_ready becomes true only at the very end, so
// after a false return deliver() refuses each member.
bool StatementMail::start(const QStringList& members) {
    m_ready = false;
    QString why;
    m_sender = m_check.load(m_c, m_in.smtp, &why);
    if (!m_sender) return stop(why, senderTitle());
    Cursor general;
    if (!m_c.exec(s("SELECT cextencion, crutaimpre FROM geparamgen"), {}, &general) || general.isEmpty())
        return stop(s("No se pudieron leer los parámetros generales del envío de estados de cuenta.\r") + sqlErrorMessage(m_c),
                    s("Mensaje del Sistema"));
    m_extension = general.value(0, 0).toString().trimmed();
    m_printFolder = general.value(0, 1).toString().trimmed();
    // Compared exactly after trimming: "pdf" in lower case stops the run as well.
    if (m_extension != u"PDF")
        return stop(s("Verificar la extensión para envio de estados de cuenta \ren los parámetros generales. El proceso se "
                      "ha cancelado"),
                    s("Mensaje del Sistema"));
    Cursor params;
    if (!m_c.exec(s("SELECT crutasalid, crepcorreo FROM asparamete"), {}, &params) || params.isEmpty())
        return stop(s("No se pudieron leer los parámetros de asociados del envío de estados de cuenta.\r") + sqlErrorMessage(m_c),
                    s("Mensaje del Sistema"));
    m_outputFolder = params.value(0, 0).toString().trimmed();
    const QString file = params.value(0, 1).toString();
    if (!statementClassKnown(file, StatementClassName::estctares3))
        return stop(objectMessage() + u'\r' + unknownClassFileMessage(file), mailTitle());

    // The key comes from the members, format, period and date, so starting the same choices again
    // finds the earlier journal, while other choices have their own.
    m_journal.emplace(m_c, MailRunKey::of(members, m_in.format, m_in.period, m_in.statementDate));
    // No value means that the journal could not be read; an empty map means that it holds no
    // member, which is a new run.
    const auto states = m_journal->states();
    if (!states)
        return stop(s("No se pudo leer el registro de envíos de estados de cuenta.\r") + m_journal->lastError(),
                    s("Mensaje del Sistema"));
    if (states->empty()) {
        // A new run: nothing of an earlier one with this key is reused.
        RunFolder::open(m_sender->settings.attachmentFolder, m_journal->key().folderKey(), &why).remove();
    } else {
        // With 10 members and 4 of them marked as sent, the question reads "4 de 10".
        int sent = 0;
        for (const auto& [member, state] : *states) sent += state == MailState::Sent ? 1 : 0;
        const bool resume = Dialogs::current().question(
            s("Esta emisión de estados de cuenta por correo quedó sin terminar: %1 de %2 enviados.\r"
              "¿Desea continuarla? (No la empieza de nuevo y envía todos otra vez.)")
                .arg(sent)
                .arg(members.size()),
            mailTitle(), Dialogs::YesNo, Dialogs::Yes);
        if (!resume) {
            // The journal is emptied before the folder goes. If it cannot be emptied, the run
            // stops with its PDFs still in place.
            if (!m_journal->clear())
                return stop(s("No se pudo reiniciar el registro de envíos.\r") + m_journal->lastError(), s("Mensaje del Sistema"));
            // A fresh start makes every PDF again.
            RunFolder::open(m_sender->settings.attachmentFolder, m_journal->key().folderKey(), &why).remove();
        } else {
            // Only members left in Sending are asked about: they were claimed, but no answer was
            // recorded. A member made or failed is simply tried again by deliver().
            for (const auto& [member, state] : *states) {
                if (state != MailState::Sending) continue;
                const bool again = Dialogs::current().question(
                    s("El estado de cuenta de %1 quedó enviándose cuando la emisión se interrumpió: el servidor de correo "
                      "pudo haberlo recibido.\rRevise el correo enviado. ¿Desea enviarlo de nuevo?")
                        .arg(member),
                    mailTitle(), Dialogs::YesNo, Dialogs::No);
                // "No" marks the member as sent, so deliver() will skip it. "Yes" leaves the state
                // at Sending, which delivered() then takes over with reclaim().
                if (!again && !m_journal->confirmSent(member))
                    return stop(s("No se pudo anotar el envío.\r") + m_journal->lastError(), s("Mensaje del Sistema"));
            }
        }
    }
    // Opened again after the questions, since a fresh start has just removed the folder.
    m_folder = RunFolder::open(m_sender->settings.attachmentFolder, m_journal->key().folderKey(), &why);
    if (!m_folder.valid()) return stop(why, s("Mensaje del Sistema"));
    // Just one of the two is made here, and delivered() chooses its way of sending by whether
    // m_sessions exists.
    if (m_parallel && m_sender->settings.sessions > 1)
        m_sessions = std::make_unique<office::MailSessions>(m_sender->settings, m_sender->settings.sessions);
    else
        m_session = std::make_unique<office::MailSession>(m_sender->settings);
    m_pdfs.reset();
    if (m_parallel) {
        const std::optional<int> workers = pdfWorkersSetting(m_check.settingsFile, &why);
        if (!workers) return stop(why, senderTitle());
        // With one worker no pool is made, and deliver() draws the PDF itself before it returns.
        if (*workers > 1) m_pdfs = std::make_unique<PdfPool>(*workers);
    }
    m_order.clear();
    // emplace keeps the first place of a repeated id: "A", "B", "A" gives A place 0 and B place 1.
    // failedMembers() sorts by these places.
    for (const QString& m : members) m_order.emplace(m.trimmed(), int(m_order.size()));
    m_ready = true;
    return true;
}

// A member refused twice stays once in the list, at its first place, with the latest reason.
RouteOutcome StatementMail::refused(const QString& member, const QString& reason) {
    if (!m_reasons.count(member)) m_notSentOrder << member;
    m_reasons[member] = reason;
    return {false, reason};
}

// The first reason is kept as the cause of the stop; deliver() then refuses the members that
// follow with that same text.
RouteOutcome StatementMail::stopOn(const QString& member, const QString& reason) {
    if (m_stopReason.isEmpty()) m_stopReason = reason;
    return refused(member, reason);
}

namespace {

// A failure of the journal of the sendings, told with its cause.
QString journalFailure(const char* what, const QString& engineError) {
    return QString::fromUtf8(what) + u'\n' + sqlErrorMessage(engineError);
}

}  // namespace

// Checks one member and has its PDF made and sent. An outcome without a failure may only mean that
// the work was handed over: with a pool or several sessions, the real result is recorded later.
RouteOutcome StatementMail::deliver(const Delivery& d) {
    const QString id = d.member.trimmed();
    if (!m_ready) return refused(id, s("El envío por correo no se inició."));
    // Answers already in are recorded first, since one of them, such as a refused login, may stop
    // the run before this member is begun.
    collect(false);
    if (!m_stopReason.isEmpty()) return refused(id, m_stopReason);
    const MailState state = m_journal->state(id);
    // state() alone cannot tell a failed read from a member without a row, so lastError() is
    // looked at before the state is used.
    if (!m_journal->lastError().isEmpty())
        return stopOn(id, journalFailure("No se pudo leer el registro de envíos de estados de cuenta.", m_journal->lastError()));
    if (d.send && state == MailState::Sent) return {};   // sent before the run was resumed
    const QString address = d.address.trimmed(), second = d.secondAddress.trimmed();
    // Addresses matter only when the statement is to be sent; one that is just made and copied
    // passes without any.
    if (d.send && !office::validMailAddress(address))
        return refused(id, s("la dirección de correo \"%1\" no es válida").arg(office::shownMailAddress(address).simplified()));
    if (d.send && d.checkSecond && !second.isEmpty() && !office::validMailAddress(second))
        return refused(id, s("la segunda dirección de correo \"%1\" no es válida").arg(office::shownMailAddress(second).simplified()));
    const QString name = statementFileName(id, m_extension);
    if (name.isEmpty()) return refused(id, s("el identificador no sirve de nombre de archivo"));
    const QString path = m_folder.filePath(name);
    // A PDF in the run's folder was made by this run or the one resumed, and is whole: it
    // was written under another name and renamed.
    // The member is journalled before its PDF is written, so a PDF in the folder always
    // has its row: a run that finds the journal empty starts afresh.
    if (d.send && state == MailState::None && !m_journal->markMade(id))
        return stopOn(id, journalFailure("No se pudo anotar el envío.", m_journal->lastError()));
    const bool make = !QFileInfo::exists(path);
    if (!m_pdfs) {
        QString why;
        const bool drawn = !make || d.write(path, &why);
        return written(d, path, state, make, drawn, why);
    }
    // Drawn by a worker; what follows it runs here once it is whole, in the run's order (a
    // member whose PDF is already there waits its turn too).
    PdfPool::Draw draw;
    // When the file is already there the drawing stays empty, but it is still posted so that the
    // member keeps its turn.
    if (make) draw = [write = d.write, path](QString* why) { return write(path, why); };
    // The delivery is captured by value because deliver() returns before this runs. `state` is the
    // one read before markMade(), and delivered() needs it to choose between claim and reclaim.
    m_pdfs->post(std::move(draw), [this, d, path, state, make](bool drawn, const QString& why) {
        written(d, path, state, make, drawn, why);
        if (m_done) m_done(d.member.trimmed());
    });
    return {};
}

// Common continuation of both ways of drawing. m_made is told only of a PDF drawn now, not of one
// found in the folder.
RouteOutcome StatementMail::written(const Delivery& d, const QString& path, MailState state, bool made, bool drawn,
                                    const QString& why) {
    const QString id = d.member.trimmed();
    if (!drawn) {
        if (d.send) m_journal->markFailed(id, why);
        return refused(id, why);
    }
    if (made && m_made) m_made(id);
    return delivered(d, path, state);
}

// The order matters: the copy comes before the sending, so a copy that fails leaves the message
// unsent, and the claim comes last before the message goes out.
RouteOutcome StatementMail::delivered(const Delivery& d, const QString& path, MailState state) {
    const QString id = d.member.trimmed();
    const QString name = QFileInfo(path).fileName();
    QString why;
    if (!d.copyFolder.isEmpty() && !keepCopy(path, d.copyFolder, &why)) {
        if (d.send) m_journal->markFailed(id, why);
        return refused(id, why);
    }
    if (!d.send) {
        // Client 0016's file is made, not sent: the status names where it went.
        if (m_status && m_in.installation.isClient({"0016"}))
            m_status(s("Generando archivo.....un momento por favor!") +
                     (d.copyFolder.isEmpty() ? path : QDir(d.copyFolder).filePath(name)));
        // A statement that is not sent leaves nothing in the run's folder; what stays is the copy,
        // when one was asked for.
        QFile::remove(path);
        return {};
    }
    // The sending stopped while this member's PDF was drawn: journalled as not sent, with
    // the reason, for the resumed run.
    if (!m_stopReason.isEmpty()) {
        m_journal->markFailed(id, m_stopReason);
        return refused(id, m_stopReason);
    }
    // Claimed by the state it is expected in, committed before the message goes out.
    const bool claimed = state == MailState::Sending ? m_journal->reclaim(id) : m_journal->claim(id);
    if (!claimed) {
        // A write or read that failed says nothing of another sending: its cause is told.
        if (!m_journal->lastError().isEmpty())
            return stopOn(id, journalFailure("No se pudo anotar el envío.", m_journal->lastError()));
        // The claim was lost without an error, so the state is read again: if the member has been
        // sent meanwhile, that counts as done; otherwise it is refused here.
        const MailState now = m_journal->state(id);
        if (!m_journal->lastError().isEmpty())
            return stopOn(id, journalFailure("No se pudo leer el registro de envíos de estados de cuenta.", m_journal->lastError()));
        if (now == MailState::Sent) return {};
        return refused(id, s("otro envío tomó este estado de cuenta"));
    }
    const QString second = d.secondAddress.trimmed();
    ShortParams p;
    p.cemail = d.address.trimmed();
    p.lsmtp = m_in.smtp;
    p.ccomentari = m_in.comment;
    // 0094's summary to its two recipients goes without the status line.
    if (m_status && !d.checkSecond) m_status(s("Enviando Mensaje.....un momento por favor!"));
    // Given relative to the attachment folder, as the run's folder name, a slash and the PDF's
    // name, because that is where the mail settings look for attachments.
    const QString attachment = m_folder.name() + u'/' + name;
    if (m_sessions) {
        // Handed over (waiting while every session is busy); the answer is recorded later.
        collect(false);
        // The index in m_pending is the tag that comes back with the answer. Entries must not be
        // removed or moved while answers are due, or an answer would be recorded for another
        // member.
        m_pending.push_back({id, path});
        m_sessions->post(int(m_pending.size()) - 1,
                         estctares3::message(p, attachment, d.subject, d.body, d.checkSecond ? second : QString()));
        collect(false);
        return {};
    }
    estctares3 object(m_sender->settings, m_session.get());
    object.cremitente = m_sender->cnombreremitente;
    object.ccorreoelectronico = m_sender->ccorreoelectronico;
    return recordAnswer(id, path, object.ejecutar(p, attachment, d.subject, d.body, d.checkSecond ? second : QString()));
}

// Each layout is loaded once per folder and name. A failed load is kept too, so the later members
// get the same reason without another try.
std::function<bool(const QString&, QString*)> StatementMail::drawing(const QString& layout, const QString& firstFolder,
                                                                    const Cursor& rows, const ReportVariables& v) {
    auto it = m_layouts.find(firstFolder + u'/' + layout);
    if (it == m_layouts.end()) {
        Loaded l;
        if (auto loaded = LayoutStore::load(layout, &l.why, firstFolder))
            l.layout = std::make_shared<const ReportLayout>(std::move(*loaded));
        it = m_layouts.emplace(firstFolder + u'/' + layout, std::move(l)).first;
    }
    // The rows and variables copied: the drawing may run on a worker while the run goes on.
    return [loaded = it->second, rows, v](const QString& path, QString* why) {
        if (!loaded.layout) {
            if (why) *why = loaded.why;
            return false;
        }
        return renderToPdf(*loaded.layout, rows, v, path, why);
    };
}

// Turns the server's answer into the journal's state. The PDF is removed only once the member is
// marked as sent; after a failure it stays, so a resumed run need not draw it again.
RouteOutcome StatementMail::recordAnswer(const QString& id, const QString& path, const office::MailResult& r) {
    if (!r.sent) {
        m_journal->markFailed(id, r.answer);
        const QString reason = r.answer.isEmpty() ? s("el servidor no aceptó el mensaje") : r.answer;
        // A refused login would be refused for every member: the sending stops here.
        return r.loginRefused ? stopOn(id, reason) : refused(id, reason);
    }
    if (!m_journal->markSent(id)) return stopOn(id, journalFailure("No se pudo anotar el envío.", m_journal->lastError()));
    QFile::remove(path);
    return {};
}

// With `all` false only the answers already there are taken; with true, those still due as well.
// The outcomes are not returned: a failure is kept through refused() or stopOn(). With a single
// session there is nothing to collect.
void StatementMail::collect(bool all) {
    if (!m_sessions) return;
    for (const office::MailSessions::Done& d : m_sessions->take(all)) {
        const Pending& p = m_pending.at(size_t(d.tag));
        recordAnswer(p.member, p.path, d.result);
    }
}

// The pool goes first, because finishing a PDF can post another message; collecting before that
// would miss its answer.
void StatementMail::settle() {
    if (m_pdfs) m_pdfs->finish();
    collect(true);
}

// Joins the members the caller names with those refused later, each of the latter added once, and
// puts them in the run's order. With a run of A, B, C, a caller naming C and a later refusal of A,
// the result is A, C.
QStringList StatementMail::failedMembers(const QStringList& dispatched) const {
    QStringList out = dispatched;
    for (const QString& m : m_notSentOrder)
        if (!out.contains(m)) out << m;
    const auto place = [this](const QString& m) {
        const auto it = m_order.find(m.trimmed());
        // An id that was not in the run sorts after all the others, and the stable sort keeps such
        // ids in the order they came.
        return it == m_order.end() ? int(m_order.size()) : it->second;
    };
    std::stable_sort(out.begin(), out.end(), [&](const QString& a, const QString& b) { return place(a) < place(b); });
    return out;
}

// Fills what both kinds of statement share; the callers then add the drawing, the copy folder and
// the clients' own changes. A member without a datos_0158 row gets an empty address, which
// deliver() refuses if the statement is to be sent.
Delivery StatementMail::deliveryOf(const StatementReport& report, const QDate& date) const {
    Delivery d;
    d.member = report.member->vpbc_codigo;
    d.address = report.member->datos_0158.isEmpty() ? QString()
                                                   : report.member->datos_0158.value(0, s("cemailasoc")).toString();
    d.subject = s("Estado de Cuenta al ") + dmy(date);
    d.body = (m_in.comment.trimmed().isEmpty() ? QString() : m_in.comment.trimmed() + s("\n\n")) +
             s("Adjunto encontrará su estado de cuenta al %1.\n\n%2").arg(dmy(date), m_sender ? m_sender->cnombreremitente : QString());
    return d;
}

QStringList memberIdsOf(const Cursor& cur0158) {
    QStringList ids;
    // idwasociado is preferred when present. If neither column exists the index is negative and
    // the list comes back empty.
    const int column = cur0158.hasColumn(s("idwasociado")) ? cur0158.columnIndex(s("idwasociado")) : cur0158.columnIndex(s("cidasociad"));
    for (int r = 0; r < cur0158.rowCount() && column >= 0; ++r) ids << cur0158.value(r, column).toString().trimmed();
    return ids;
}

RouteOutcome StatementMail::met_estctapdf(const QDate& date, const QString& layout, const StatementReport& report) {
    const Installation& in = m_in.installation;
    // The report is const, so setIndebtedness() is given a copy; it must run before the variables
    // and lines are taken from that copy.
    StatementReport r = report;
    if (in.isClient({"0186"})) setIndebtedness(m_c, in, r);
    const ReportVariables v = layoutVariables(r);
    const Cursor rows = layoutLines(r);
    Delivery d = deliveryOf(report, date);
    d.write = drawing(layout, pdfLayoutFolder(), rows, v);
    if (m_in.save) d.copyFolder = m_outputFolder;
    if (in.isClient({"0186"})) d.body = s("Adjunto su estado de cuenta, un gusto servirle.\nGracias.");
    if (in.isClient({"0016"})) d.send = m_in.email;
    // A value of exactly 50000 is not sent, while 50000.01 is. The statement is still drawn, and
    // copied when saving was chosen; the member's name is added to vpbc_asocnoenv, followed by a
    // hyphen.
    if (in.isClient({"0004"}) && m_in.capacityOnly &&
        !(report.variables.value(s("vpbn_capacipago")).toDecimal() > Decimal::fromString(s("50000")))) {
        d.send = false;
        const QString name = report.member->datos_0158.isEmpty()
                                 ? d.member
                                 : report.member->datos_0158.value(0, s("cnombreaso")).toString().trimmed();
        vpbc_asocnoenv += name + u'-';
    }
    return deliver(d);
}

RouteOutcome StatementMail::met_estctar3(const QDate& date, const StatementReport& report) {
    const Installation& in = m_in.installation;
    StatementReport r = report;
    if (in.isClient({"0186"})) setIndebtedness(m_c, in, r);
    const ReportVariables v = layoutVariables(r);
    const Cursor rows = layoutLines(r);
    const QString layout = summaryLayout(in, m_in.format);
    Delivery d = deliveryOf(report, date);
    d.write = drawing(layout, QString(), rows, v);
    // This kind is saved to the folder of crutaimpre, whereas met_estctapdf() saves to that of
    // crutasalid.
    if (m_in.save) d.copyFolder = m_printFolder;
    if (in.isClient({"0094"})) {
        Cursor second;
        // A query that fails refuses the member, but a missing row or blank address does not: the
        // message then goes to the first address alone.
        if (!m_c.exec(s("SELECT cemailaso2 FROM asmaestras WHERE cidasociad = ?"), {d.member.trimmed()}, &second))
            return refused(d.member.trimmed(), s("no se pudo leer la segunda dirección de correo: ") + sqlErrorMessage(m_c));
        d.secondAddress = second.isEmpty() ? QString() : second.value(0, 0).toString().trimmed();
        d.checkSecond = true;
        d.body = d.subject;
    }
    if (in.isClient({"0016"})) d.send = false;
    return deliver(d);
}

// Closes the run and decides whether it can be resumed. The answers are settled before the
// sessions are closed, since they arrive through them.
void StatementMail::finish(bool completed) {
    // A run stopped short draws no more: its members not drawn stay journalled as made.
    if (m_pdfs && !completed) m_pdfs->cancel();
    settle();
    m_pdfs.reset();
    m_sessions.reset();   // QUIT, the connections closed
    m_session.reset();
    // From here on only a run that started and went through to its end is cleaned up; otherwise
    // the journal and the folder stay for the next start().
    if (!m_ready || !completed) return;
    const auto states = m_journal->states();
    if (!states) return;
    // One member in any state but Sent keeps everything, even if all the others went out.
    for (const auto& [member, state] : *states)
        if (state != MailState::Sent) return;   // kept for a resume
    // The files first: a run killed in between leaves the journal, whose resume removes
    // them, never files no journal names.
    m_folder.remove();
    m_journal->clear();
}

// One line per member, such as "123 (reason)", in the order of the first refusals. Call it after
// finish() or settle(), when the late answers are in.
QStringList StatementMail::notSent() const {
    QStringList out;
    for (const QString& m : m_notSentOrder) out << m + s(" (") + m_reasons.at(m) + u')';
    return out;
}

// Empty when nothing was recorded against the member, which before the answers are settled does
// not yet mean that it was sent.
QString StatementMail::reasonOf(const QString& member) const {
    const auto it = m_reasons.find(member.trimmed());
    return it == m_reasons.end() ? QString() : it->second;
}

}  // namespace statements
