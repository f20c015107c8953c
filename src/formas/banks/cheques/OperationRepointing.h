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

private:
    bool run(const QString& sql, const Params& params, const QString& message, QString* error);
    bool loanApprovalMark(const RepointRequest& r, const QString& message, QString* error);
    bool productMovements(const RepointRequest& r, const EntryRef& e, QString* error);
    bool loanNotes(const RepointRequest& r, const EntryRef& e, QString* error);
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
