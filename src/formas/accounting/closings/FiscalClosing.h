#pragma once
// The fiscal-year closing (met_asiencierre of the screen cofpasicie): one transaction on
// the shared connection that writes the closing entry, which brings every income ("I"),
// expense ("G") and cost ("K") posting account to zero and books the year's result to the
// surplus account (ccuentauti); posts it with the other unposted entries of the closing
// month; closes the accounting period (fun_procecierre); resets cbanmescie; runs the
// yearly budget closing; runs the installation's own steps; and sets dultcierre.
//
// The screen first calls prepare(), outside any transaction: it refuses while month
// figures are left in the chart or while an unposted entry of the closing month is
// unbalanced (posting it would unbalance the ledger), builds the closing entry's lines and
// compares the year's result with the profit-and-loss account, so that the screen can warn
// about a mismatch before anything is locked. Every unposted entry of the closing month,
// marked or not, is posted with the closing entry. The lines and the result come from the
// balances as the posting of those entries leaves them, so that their income, expense and
// cost amounts are closed too. run() repeats the checks inside the transaction and
// refuses when the balances changed since prepare(). Every failure rolls everything back;
// the message is returned, never shown here.
//
// With no account to close (no income, expense or cost posting account with a balance)
// no entry is written: the month's entries are still posted, the period closed and
// cbanmescie reset; the yearly budget closing, the installation's steps and dultcierre
// are left out, as they belong to a closing that wrote its entry.
#include "BudgetClosing.h"
#include "formas/accounting/entries/JournalEntry.h"
#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

class FiscalClosing {
public:
    using Progress = std::function<void(int percent)>;
    using Status = std::function<void(const QString& text)>;

    struct Input {
        int periodKind = 1;            // velnor.ntipoperio
        QDateTime closing;             // vpbd_fecasiento: the closing day (kind 2: the period's end)
        QString ctipasient;            // entry type of the closing entry
        QString cnumasient;            // typed number, for a type numbered by hand
        QString description;
        QString user;                  // cusuariosi of the entry, cusuaplica of the posting
        QDate workingDate;             // vpbdfechahoy
        QString ccuentauti, ccuentapyg;
        QString cciemonext = QStringLiteral("N");
        QString caplciepre = QStringLiteral("N");   // prp_caplciepre
        QString creconsbal = QStringLiteral("N");   // prp_creconsbal
        BudgetClosing::YearInput budget;            // what the yearly budget closing receives
        // Kind 2: the year (nano) of the closing period "14" and the day it is recorded on.
        int periodYear = 0;
        QDate lastPeriodDay;
    };

    // What prepare() found.
    struct Plan {
        bool ok = false;
        QString message;               // the refusal
        std::vector<EntryLine> lines;  // the closing entry's lines, surplus line last; empty: no account to close
        Decimal result;                // R: the year's result, a surplus when positive
        Decimal profitAndLoss;         // ncremesant - ndebmesant of ccuentapyg, with the pending entries
        bool mismatch() const { return !lines.empty() && profitAndLoss != result; }
    };

    struct Result {
        bool ok = false;
        QString message;               // prp_cmensaje: the failing step's message
        EntryKey entry;                // the closing entry; empty number when none was written
        int posted = 0;                // entries posted
        Decimal nmtoexcdis;            // prp_nmtoexcdis: the surplus to distribute (client "E039")
    };

    explicit FiscalClosing(Connection& c) : m_c(c) {}
    void onProgress(Progress p) { m_progress = std::move(p); }
    void onStatus(Status s) { m_status = std::move(s); }

    Plan prepare(const Input& in);
    // Runs the closing in one transaction; `plan` is what prepare() answered and what the
    // user agreed to.
    Result run(const Input& in, const Plan& plan);

    // The warning on a profit-and-loss balance that differs from the result, and its title.
    static QString mismatchText(const QString& ccuentapyg);
    static QString mismatchTitle() { return QStringLiteral(" Mensaje  de  inconsistencia"); }
    // "Se produjo una inconsistencia al realizar el proceso del cierre fiscal. El proceso será revertido."
    static QString failureText();

    // Lines of the closing entry from the balances (ndebmesant - ncremesant) of the
    // accounts to close, and R. Accounts with a zero balance give no line; with no line
    // left there is no surplus line either.
    struct Balance {
        QString ccuentacon, crangocont;
        Decimal debits, credits;       // ndebmesant, ncremesant
    };
    static std::vector<EntryLine> closingLines(std::vector<Balance> balances, const QString& ccuentauti, Decimal* result);

private:
    // The checks and the lines, before and inside the transaction.
    bool monthClosed(QString* message);
    bool pendingEntriesSound(const Input& in, QString* message);
    bool readLines(const Input& in, Plan& plan);
    // [from, to) of the entries posted with the closing entry.
    void entryRange(const Input& in, QDateTime* from, QDateTime* to) const;

    bool met_asiencierre(const Input& in, const Plan& plan, Result& r);
    bool closingPeriod(const Input& in, Result& r);
    bool closePeriodAndYear(const Input& in, Result& r, bool withEntry);
    bool met_distconres(const Input& in, Result& r);
    bool callProcedure(const QString& name, const Params& args, const QString& failure, Result& r);
    bool fail(Result& r, const QString& message) const;

    void progress(int p) const { if (m_progress) m_progress(p); }
    void status(const QString& t) const { if (m_status) m_status(t); }

    Connection& m_c;
    Progress m_progress;
    Status m_status;
};
