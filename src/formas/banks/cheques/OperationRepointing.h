#pragma once
// The records of the operation behind a cheque request (a loan, a member's or an
// employee's liquidation, product movements, payables, benefits, credits, investments,
// certificates, discounts, loan notes) moved from the request to its new cheque and, when
// the cheque's journal entry is written at once, given that entry's type and number. Runs
// inside the application's transaction; every value is a statement parameter. Each call
// answers false on the first statement that fails, with the step's message in *error
// (empty for the steps that have none); a step that finds no record changes nothing.
#include "core/Decimal.h"
#include "db/Value.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace cheques {

// What the run knows of the request being applied.
struct RepointRequest {
    QString account;           // the chosen bank account
    qint64 request = 0;        // N, the "ORD" number
    qint64 cheque = 0;         // K, the new "CKS" number
    Decimal amount;            // the cheque's amount
    QString operation;         // cnumoperac, trimmed
    QString member;            // cidasociad, trimmed
    bool supplier = false;     // the request names a supplier (ccodprovee)
    QString accountEntryType;  // the account's ctipasient
    int certificateMovements = -1;   // the request's certificate movements, when the caller read them; -1: read here
};

// The cheque's entry: empty number when none was written in this run.
struct EntryRef {
    QString type;
    QString number;
    bool written() const { return !number.isEmpty(); }
};

// What the renumbering knows of one cheque being replaced.
struct RenumberedCheque {
    QString account;           // B
    qint64 oldNumber = 0;      // O, the cheque annulled
    qint64 newNumber = 0;      // N, the cheque written in its place
    QString operation;         // P, cnumoperac trimmed
    bool supplier = false;     // the old cheque names a supplier (ccodprovee)
    bool continuous = false;   // the account prints on continuous forms (cformconti not "N")
};

class OperationRepointing;

// One row of the renumbering's table, in the order met_actuauxi applies them: when it
// applies and what it changes. A row whose step fails ends met_actuauxi, except the
// loan's entry (fun_actasicred), whose failure is told and undone under a savepoint.
struct RenumberRow {
    const char* what;          // the table (or routine) it changes
    bool (*applies)(const RenumberedCheque&);
    bool (OperationRepointing::*step)(const RenumberedCheque&, const EntryRef&);
    bool stops;                // its failure ends the method
};
const std::vector<RenumberRow>& renumberRows();

class OperationRepointing {
public:
    OperationRepointing(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    // Right after the cheque's header: the certificate movement, the loan's approval mark,
    // the loan or the employee's liquidation, the payables payments.
    bool afterChequeHeader(const RepointRequest& r, QString* error);
    // Before the entry's header (client 0020's investment payment plan).
    bool beforeEntryHeader(const RepointRequest& r, const EntryRef& e, QString* error);
    // After the entry's header: the entry into the operation's records.
    bool afterEntryHeader(const RepointRequest& r, const EntryRef& e, QString* error);
    // At the end of the request: product movements and the liquidation record, loan notes,
    // certificates, discounts and the auxiliary records, with the entry or without.
    bool atRequestEnd(const RepointRequest& r, const EntryRef& e, QString* error);

    bool met_actdatliqcert(const RepointRequest& r, QString* error);
    bool met_actdatdescuen(const RepointRequest& r, QString* error);
    bool met_actdatauxiliares(const RepointRequest& r, const EntryRef& e, QString* error);

    // The renumbering: the certificate movements of the cheque's operation moved to the
    // new number (before the new cheque exists), then the other records of the operation
    // by renumberRows(), in order. An empty entry (continuous forms) is written empty; an
    // account without continuous forms needs the entry's type. A loan that does not take
    // the entry is added to *notices and the run goes on. False with the step's message.
    bool met_actdatliqcert(const RenumberedCheque& r, QString* error);
    bool met_actuauxi(const RenumberedCheque& r, const EntryRef& e, QStringList* notices, QString* error);

    // The steps of the renumbering's rows (public for the table).
    bool renumberLoan(const RenumberedCheque& r, const EntryRef& e);
    bool renumberLoanEntry(const RenumberedCheque& r, const EntryRef& e);
    bool renumberProductMovements(const RenumberedCheque& r, const EntryRef& e);
    bool renumberPayables(const RenumberedCheque& r, const EntryRef& e);
    bool renumberCredit(const RenumberedCheque& r, const EntryRef& e);
    bool renumberConcepts(const RenumberedCheque& r, const EntryRef& e);
    bool renumberInvestment(const RenumberedCheque& r, const EntryRef& e);
    bool renumberDisbursement(const RenumberedCheque& r, const EntryRef& e);
    bool renumberDiscount(const RenumberedCheque& r, const EntryRef& e);
    bool renumberLoanNotes(const RenumberedCheque& r, const EntryRef& e);
    bool renumberNoteTransactions(const RenumberedCheque& r, const EntryRef& e);

private:
    bool run(const QString& sql, const Params& params, const QString& message, QString* error);
    bool loanApprovalMark(const RepointRequest& r, const QString& message, QString* error);
    bool productMovements(const RepointRequest& r, const EntryRef& e, QString* error);
    bool loanNotes(const RepointRequest& r, const EntryRef& e, QString* error);
    // The transactions of the loan notes that now point at `cheque` take the entry.
    bool noteTransactions(const QString& account, qint64 cheque, const EntryRef& e, QString* error);
    // A record of the account pointing at the old cheque moved to the new one, with the
    // entry's type and number when `withEntry`.
    bool moveOld(const QString& table, const RenumberedCheque& r, const EntryRef& e, bool withEntry);
    // The four columns of a record moved to the cheque with the entry (or `entry` values).
    bool fourColumns(const QString& table, const QString& where, const Params& key, const RepointRequest& r,
                     const Value& type, const Value& number, QString* error);

    Connection& m_c;
    Installation m_in;
};

// Clients 0103 and 0409: the entry written into the loan of the operation; the member,
// account and cheque name the records of the operation that already point at the cheque
// (the member's product movements of that cheque). True when the statements ran.
bool fun_actasicredhaci(Connection& c, const QString& entryType, const QString& entryNumber, const QString& operation,
                        const QString& member, const QString& account, qint64 cheque);

}  // namespace cheques
