#pragma once
// The firm close of a bank account's reconciliation month, without widgets.
//
// Every check runs before any transaction (the right to run a process, the account, the
// difference of the reconciled balances, the copies, bank and account, the month's last
// day, the confirmation). Then one transaction: the account's row claimed with its month
// and year read again (another workstation closing the same month is refused, nothing
// written); the printout step (the calculation inside the transaction with the
// printout's columns, the book items archived in bahencdocu); the closing balances; the
// pairs through adjustments, the matched lines and documents, the equalised items
// reconciled; the outstanding lines archived in baesthisba; the month's balances in
// bahctasban; the account moved to the next month. The first failing statement rolls
// everything back (its text goes to the error log). Printing comes only after the
// commit and never undoes it.
#include "ReconciliationCalculation.h"

#include "services/Dialogs.h"

#include <functional>
#include <vector>

class Connection;

namespace reconciliation {

// The questions and notices of the close and the review: a Yes/No question answers
// true on Yes.
class CloseQuestions {
public:
    virtual ~CloseQuestions() = default;
    virtual bool ask(const Dialogs::Message& m) = 0;
    virtual void tell(const Dialogs::Message& m) = 0;
};

// Through the installed Dialogs.
class DialogCloseQuestions final : public CloseQuestions {
public:
    bool ask(const Dialogs::Message& m) override;
    void tell(const Dialogs::Message& m) override;
};

struct CloseInput {
    QString bank, account;               // the picker's bank code and account
    QString bankDetail, accountDetail;   // the first column of the picker's chosen rows
    Month month;                         // M of the account's row, Y of the year box
    Decimal difference;                  // the screen's difference of the reconciled balances
    int copies = 1;
    QDate workingDate;
    QString title;                       // the option's caption
    QString user, option;                // for the right to run a process
};

struct CloseResult {
    bool began = false;                  // the checks passed: the screen closes afterwards
    bool committed = false;
    bool printRequested = false;         // Yes to the question after the commit
    QString message;                     // the last message shown, if any
    Cursor cuent_0191;                   // the printout's rows, ordered by order key, type and date
    ReportVariables vars;
    Decimal closingBooks, closingBank;
};

class ReconciliationClose {
public:
    using Progress = std::function<void(const QString& status)>;
    static const QString kProcedure;     // the optional server procedure of the equalised items

    ReconciliationClose(Connection& c, CloseQuestions& q, Progress progress = {}) : m_c(c), m_q(q), m_progress(std::move(progress)) {}
    CloseResult run(const CloseInput& in);

    // The checks of both modes (right, account, difference, met_validar); false when one
    // refused, after its message. The difference's question is asked here.
    bool checkBoth(const CloseInput& in);
    // met_validar: the three checks, each shown when it fails.
    bool met_validar(const CloseInput& in);

private:
    bool checkClose(const CloseInput& in);
    bool printoutStep(const CloseInput& in, CloseResult& r);
    bool closeStatements(const CloseInput& in, CloseResult& r);
    bool step(const QString& sql, const Params& params);
    // Logs the connection's last failure and keeps it as the cause the close's failure tells.
    void noteFailure();
    void say(const QString& status);
    void tell(CloseResult& r, const Dialogs::Message& m);

    Connection& m_c;
    CloseQuestions& m_q;
    Progress m_progress;
    QString m_cause;
};

// The prints after the close, in order: for each copy the rows other than "FDIF" (the
// marker row included), then the "FDIF" rows when there are any; ordered by order key,
// type and number.
std::vector<Cursor> closePrintRuns(const Cursor& rows, int copies);

}  // namespace reconciliation
