#pragma once
// A move between a bank account and its temporary investments: an investment credit note
// (NCI) takes the amount from the book balance into the investments, an investment debit
// note (NDI) brings it back. One transaction writes the note with its two lines (the
// bank's ledger account and the investment ledger account), the journal entry with the
// same two lines, and the account's new balances and counter; it answers the receipt's
// rows (curcomprobante), which the screen prints after the commit.
//
// The amount is in the account's currency: the note's lines carry the day's rate and the
// entry its amount in the local currency, as every bank document does. The balance that
// must cover the amount is read again under the account's lock inside the transaction,
// so a withdrawal saved meanwhile on another workstation is not overdrawn.
#include "db/Cursor.h"
#include "formas/banks/documents/BankDocument.h"

#include <QDate>
#include <QString>
#include <functional>

class Connection;

namespace bankdocs {

struct TransferInput {
    QString cctabancar;
    bool toInvestments = true;     // NCI; false: NDI
    Decimal amount;
    QString por;                   // who or what the note is for ("Por:"), up to 45 characters
    QString description;           // up to 500 characters
    QString user;
    QDate workingDate;
};

struct TransferResult {
    bool ok = false;
    enum class Step { None, Check, Begin, Rate, EntryNumber, Number, Balance, Header, Entry, Lines, Balances, Commit };
    Step step = Step::None;
    Message message;               // a refusal, or the failing step's message
    QString ctipodocum;
    qint64 nnumdocume = -1;
    QString ctipasient, cnumasient;
    Decimal rate;                  // the day's rate the note carries (1 in the local currency)
    Cursor receipt;                // curcomprobante, the debit line first
};

class InvestmentTransfer {
public:
    using BeforeCommit = std::function<bool(const TransferResult& done, QString* error)>;

    explicit InvestmentTransfer(Connection& c) : m_c(c) {}

    // The checks of the typed values, before anything is read: empty texts, the amount.
    static Message checkInput(const TransferInput& in);

    TransferResult transfer(const TransferInput& in, const BeforeCommit& beforeCommit = {});

    // The columns of curcomprobante.
    static const QStringList& receiptColumns();

private:
    Connection& m_c;
};

}  // namespace bankdocs
