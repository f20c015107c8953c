#pragma once
// The counters of a bank account (bactasbanc): each holds the number the next document
// of its kind will take. Which counter numbers which document type is data (counters()):
// the five document types, their annulments, the payment voucher of one installation,
// the investment notes and the two kinds of batch.
//
// claimNext() takes the counter's value and leaves the value plus one, in one
// UPDATE ... RETURNING inside the caller's transaction, so two workstations never draw
// the same number (the second waits for the first's row); a number that a saved header
// of the account and type already carries is skipped, however many follow it. A number
// typed by the user moves the counter with setAtLeast(), which never lowers it.
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace bankcounters {

enum class Counter {
    Cheques, Deposits, CreditNotes, DebitNotes, Requests,
    ChequeAnnulments, DepositAnnulments, CreditNoteAnnulments, DebitNoteAnnulments, RequestAnnulments,
    Vouchers, VoucherAnnulments,
    InvestmentCredits, InvestmentDebits,
    TransferBatches, ChequeBatches,
};

struct CounterDef {
    Counter counter;
    const char* column;         // the column of bactasbanc
    const char* documentType;   // the type of the headers it numbers ("" when none: vouchers, batches)
};
const std::vector<CounterDef>& counters();

const CounterDef& definition(Counter counter);
// The counter that numbers documents of `type` (CKS, CKA, NCI, ...); none for others.
std::optional<Counter> counterOfType(const QString& type);
// The annulment type of a document type: the first two letters and "A", "DPA" for a
// deposit; empty for a type without annulment (NCI, NDI, the annulments themselves).
QString annulmentTypeOf(const QString& type);

// The next number of the account's counter, the counter left at that number plus one;
// -1 on failure (outside a transaction, no such account, a statement failed), the
// reason in *error.
qint64 claimNext(Connection& c, const QString& account, Counter counter, QString* error);
// The counter's value as it stands, taken whether or not a header holds it, the counter
// left at that number plus one (the payment-request screen, which refuses a number in
// use rather than skipping it); -1 on failure as for claimNext.
qint64 takeNext(Connection& c, const QString& account, Counter counter, QString* error);
// The first number at or after `from` that no header of the account and type holds;
// -1 on failure, the reason in *error.
qint64 firstFreeNumber(Connection& c, const QString& account, const QString& type, qint64 from, QString* error);
// Sets the counter to `atLeast` unless it already holds more; false on failure (outside
// a transaction, no such account).
bool setAtLeast(Connection& c, const QString& account, Counter counter, qint64 atLeast, QString* error);

}  // namespace bankcounters
