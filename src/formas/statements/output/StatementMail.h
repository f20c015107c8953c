#pragma once
// The statements of a run as PDF files sent by e-mail: met_estctapdf (the layout the
// dispatch chose, a file of the same name in the layouts folder's "pdf" sub-folder
// winning) and met_estctar3 (the summarised formats' own layouts), both through
// deliver(), which "Detallado 5" uses too.
//
// Everything the run needs is checked once by start(), before the first member: the
// sender (SenderCheck), the extension (only "PDF"), the folders, the statement class of
// crepcorreo; a refusal is shown once and the run does not start. Each member's PDF is
// written into the run's own folder (owner only, inside the mail settings' attachment
// folder, where MailSender takes attachments from), its addresses checked before a
// message is made, and the member journalled (MailJournal): made, claimed, sent. The
// server's answer is read (the run keeps one connection to the server, MailSession, for its
// members): a member not sent is marked failed with the reason and named
// at the end. A run with the same key as one left unfinished offers to resume it.
//
//   StatementMail mail(conn, choices);
//   if (!mail.start(memberIds)) return;        // refused, message shown
//   ... routes call mail.met_estctapdf(date, layout, report) per member ...
//   mail.finish(completed);
#include "MailJournal.h"
#include "PdfPool.h"
#include "SenderCheck.h"
#include "StatementClasses.h"
#include "StatementFiles.h"

#include "formas/statements/formats/StatementRoutes.h"
#include "office/MailSessions.h"
#include "reports/ReportLayout.h"
#include "reports/ReportVariables.h"
#include "services/Installation.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Connection;

namespace statements {

struct MailRunChoices {
    Installation installation;
    int format = 1;
    bool email = true;          // "Enviar solo a cuentas de correo electrónico"
    bool smtp = true;           // the protocol: SMTP (MAPI is refused)
    bool save = false;          // "Guardar el Archivo en Disco"
    bool capacityOnly = false;  // client 0004's "Capacidad de Pago"
    QString comment;            // the statement comment
    QString period;             // the chosen closing (day/month/year); empty for the current month
    QDate statementDate;
};

// One member's PDF and message.
struct Delivery {
    QString member;
    QString address;            // cemailasoc
    QString secondAddress;      // client 0094's cemailaso2
    bool checkSecond = false;
    // Writes the PDF at `path` whole or not at all (renderToPdf). In parallel it runs on a
    // worker thread: it owns what it reads (see PdfPool).
    std::function<bool(const QString& path, QString* why)> write;
    QString copyFolder;         // where "Guardar el Archivo en Disco" keeps a copy; empty: none
    bool send = true;           // false: written only (client 0016, client 0004 below the capacity)
    QString subject, body;
};

// The member ids of a selection (idwasociado), in its order.
QStringList memberIdsOf(const Cursor& cur0158);

class StatementMail {
public:
    StatementMail(Connection& c, MailRunChoices choices);
    void setSenderCheck(SenderCheck check) { m_check = std::move(check); }
    // Told after each member's PDF is written (the probes count them).
    void setMadeHook(std::function<void(const QString& member)> made) { m_made = std::move(made); }
    // Told what the run is doing now ("Enviando Mensaje....."), for the status window.
    void setStatusHook(std::function<void(const QString& text)> status) { m_status = std::move(status); }

    // Told on the run's thread once a member handed to the PDF workers is done with: its
    // PDF drawn (or refused) and its message handed over (the progress counts them).
    void setDoneHook(std::function<void(const QString& member)> done) { m_done = std::move(done); }

    ~StatementMail();
    // Several sessions at once (the mail settings' sesiones) and the PDFs drawn by a pool
    // of workers (hilos_pdf; one draws them on the run's thread), set before start():
    // deliver() hands the member's PDF and message over and returns, its outcome recorded
    // as it comes back; settle() waits for the rest. Off, each PDF is drawn and its message
    // sent and answered inside deliver(), over one kept connection.
    void setParallel(bool on) { m_parallel = on; }
    // Waits for the PDFs and the messages under way and records their outcomes.
    void settle();
    // Members handed to the PDF workers and not yet done with.
    int pendingPdfs() const { return m_pdfs ? m_pdfs->pending() : 0; }
    // The members of `dispatched` and those whose message failed after deliver() answered,
    // in the run's order.
    QStringList failedMembers(const QStringList& dispatched) const;

    // The checks and the journal, once before the first member; false after its message.
    bool start(const QStringList& members);
    bool started() const { return m_ready; }

    RouteOutcome met_estctapdf(const QDate& date, const QString& layout, const StatementReport& report);
    RouteOutcome met_estctar3(const QDate& date, const StatementReport& report);
    RouteOutcome deliver(const Delivery& d);

    // The run ended; `completed` when it went through every member. A run not completed
    // drops the PDFs not yet drawn (their members stay journalled for the resume); a
    // completed run without a member left to send forgets its journal and its folder.
    void finish(bool completed);

    // The members not sent, each with its reason, in the run's order.
    QStringList notSent() const;
    // Why the sending stopped for the whole run: the server refused the account's login, or
    // the journal of the sendings could not be read or written. Every member after it is
    // refused with it, unsent (journalled as failed where it has a row, so a resumed run
    // sends it); the run stops at the member that met it. Empty while the sending goes on.
    const QString& stopReason() const { return m_stopReason; }
    QString reasonOf(const QString& member) const;
    // vpbc_asocnoenv: client 0004's members left out by their payment capacity, each with "-".
    QString vpbc_asocnoenv;
    const SenderData& sender() const { return *m_sender; }
    const RunFolder& folder() const { return m_folder; }
    // The layout of the summarised formats by e-mail (met_estctar3).
    static QString summaryLayout(const Installation& in, int format);

private:
    RouteOutcome refused(const QString& member, const QString& reason);
    // The sending stops for the run with `reason` (the first reason kept); the member refused with it.
    RouteOutcome stopOn(const QString& member, const QString& reason);
    // What follows a member's PDF: its drawing's outcome (`made`: drawn now), then the copy,
    // the claim and the message.
    RouteOutcome written(const Delivery& d, const QString& path, MailState state, bool made, bool drawn, const QString& why);
    RouteOutcome delivered(const Delivery& d, const QString& path, MailState state);
    // The layout of that name, loaded once for the run (a worker draws from it); null with
    // the reason when it cannot be loaded.
    std::function<bool(const QString& path, QString* why)> drawing(const QString& layout, const QString& firstFolder,
                                                                   const Cursor& rows, const ReportVariables& v);
    // The server's answer for a claimed member: marked sent (its PDF deleted) or failed.
    RouteOutcome recordAnswer(const QString& member, const QString& path, const office::MailResult& r);
    // Records the answers come back from the sessions; with `all`, once every one has.
    void collect(bool all);
    // The member, its address, and the subject and body most installations send.
    Delivery deliveryOf(const StatementReport& report, const QDate& date) const;
    bool stop(const QString& text, const QString& title);
    Connection& m_c;
    MailRunChoices m_in;
    SenderCheck m_check;
    std::function<void(const QString&)> m_made;
    std::function<void(const QString&)> m_status;
    std::function<void(const QString&)> m_done;
    std::optional<SenderData> m_sender;
    std::optional<MailJournal> m_journal;
    // The run's connection to the mail server, kept from member to member; or, in
    // parallel, its sessions with the members handed to them (by tag).
    std::unique_ptr<office::MailSession> m_session;
    std::unique_ptr<office::MailSessions> m_sessions;
    struct Pending {
        QString member, path;
    };
    std::vector<Pending> m_pending;
    bool m_parallel = false;
    std::map<QString, int> m_order;   // the run's members, by their place in it
    RunFolder m_folder;
    QString m_extension, m_printFolder, m_outputFolder;
    bool m_ready = false;
    QStringList m_notSentOrder;
    std::map<QString, QString> m_reasons;
    QString m_stopReason;
    struct Loaded {
        std::shared_ptr<const ReportLayout> layout;
        QString why;
    };
    std::map<QString, Loaded> m_layouts;   // by folder and name
    std::unique_ptr<PdfPool> m_pdfs;       // last: gone first, no drawing outlives the rest
};

}  // namespace statements
