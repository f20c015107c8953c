#pragma once
// The monthly closing run of the closing screen (cofpcierre), after the checks of the
// other modules: one transaction on the shared connection that
//   1. refuses while an entry of the period is unposted, or while no posted line exists;
//   2. refuses when the month changed since the screen opened, or when the closing date
//      lies outside the accounting month (kind 1) or the current period (other kinds);
//   3. runs the foreign-currency closing (cciemonext "S"), the result account, the
//      period closing (PeriodClosing: figures and entries to history, month moved on)
//      while cbanmescie is "N", sets cbanmescie ("S" after month "13", else "N"), copies
//      the recurring entries, carries the budget month over (kind 1) and empties
//      copreliminar;
//   4. runs the installation's own procedures for the clients that have them, and commits.
// Every failure rolls everything back; the messages are returned to the screen, which
// shows them only after the transaction has ended. After the commit the history rebuild
// and the deletion of the invoicing-entries log run where the server has them; a failure
// there is returned as a warning naming the step, and the closing stands.
//
// The one closing date (the screen's date box) serves every step.
#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

class MonthlyClosingRun {
public:
    // A step of another process run inside the closing's transaction: the result account
    // (ResultAccount), the recurring entries (RecurringEntries), the budget closing
    // (BudgetClosing). It answers false with its own message (shown under "Mensaje del
    // sistema" after the rollback); the budget step may leave a note on success. The run
    // calls those processes itself; a step set here takes the place of one of them.
    using Step = std::function<bool(Connection& c, QString* message)>;
    using Progress = std::function<void(int percent)>;
    using Status = std::function<void(const QString& text)>;

    struct Input {
        int periodKind = 1;        // velnor.ntipoperio
        QDateTime closing;         // the date box: a day (kind 1) or the period's end
        QDateTime periodStart;     // prp_fechainic (kinds other than 1)
        QString periodo;           // prp_periodo: cmesconact when the screen opened
        QString creconsbal = QStringLiteral("N");   // prp_creconsbal
        bool validaBitacoraAsientos = false;        // prp_validabitacoraasientos
    };

    struct Result {
        bool ok = false;
        // The message the screen shows with the information icon under "Cierre Contable
        // Mensual": the headline, a line break and the collected message (prp_cmensaje).
        QString headline;
        QString cmensaje;
        // The message of a step that shows its own (title "Mensaje del sistema"); the
        // collected message is then empty.
        QString stepMessage;
        bool stepWarning = false;  // the step's message takes the warning icon, else stop
        // Steps after the commit that failed; the closing stands.
        QStringList warnings;
        QString text() const { return headline + QLatin1Char('\n') + cmensaje; }
    };

    explicit MonthlyClosingRun(Connection& c) : m_c(c) {}

    void onProgress(Progress p) { m_progress = std::move(p); }
    void onStatus(Status s) { m_status = std::move(s); }
    // Replaces one of the other closing processes (see Step).
    void setResultAccountStep(Step s) { m_resultAccount = std::move(s); }
    void setRecurringEntriesStep(Step s) { m_recurringEntries = std::move(s); }
    void setBudgetClosingStep(Step s) { m_budgetClosing = std::move(s); }

    Result run(const Input& in);

    static QString successText() { return QStringLiteral("Proceso realizado satisfactoriamente"); }
    static QString failureText() { return QStringLiteral("El proceso no se realizó satisfactoriamente"); }

private:
    bool met_ejecciemens(const Input& in, Result& r);
    bool periodBounds(const Input& in, QDateTime* start, QDateTime* end, Result& r);
    bool callInsideTransaction(const QString& procedure, const Params& args, const QString& failure, Result& r);
    void afterCommit(const Input& in, Result& r);
    void status(const QString& text) const { if (m_status) m_status(text); }

    Connection& m_c;
    Progress m_progress;
    Status m_status;
    Step m_resultAccount, m_recurringEntries, m_budgetClosing;
};
