#pragma once
// The transfer check of a bank document for a member: a debit note pays into the member's
// bank account, so the member needs one at the bank chosen in the header. When there is
// none, the member's accounts may be added first (cagrectaas "S"), and on the user's word
// the document moves to another bank where the member has an account, or back to a cheque
// at the organisation's default bank. The check reads; what it changes in the header it
// asks of its Host (the bank-movements screen, or a test), so the header chain runs as
// it does for the user.
//
// The members' bank-account screen is opened once: closing it ends its part (a cancel
// leaves the document as it was), so the user is never held in it. The fall-back to a
// cheque runs the type step for the cheque, so its number, status and line 1 are the
// cheque's.
#include "formas/banks/documents/BankDocument.h"

#include <QString>
#include <functional>
#include <optional>

class Connection;

namespace beneficiary {

class TransferHost {
public:
    virtual ~TransferHost() = default;
    virtual void tell(const bankdocs::Message& m) = 0;
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // The members' bank-account screen on the member; false when the user cancelled.
    virtual bool openMemberAccounts(const QString& member) = 0;
    // The header's bank becomes `bank` and the bank step runs with plb_cambioauto true.
    virtual void chooseBank(const QString& bank) = 0;
    // The first bank of the header's list (when no bank is marked as the default).
    virtual QString firstBank() const = 0;
    // The type becomes CKS and the type step runs (with plb_cambioauto true).
    virtual void chooseCheque() = 0;
};

struct TransferInput {
    QString type;                // the header's document type
    QString member;              // vpbc_codasociado
    QString bank;                // the bank chosen in the header (bainstbanc code)
    QString cagrectaas;          // gesegurban.cagrectaas as last read
    QString memberWord;          // vpbc_asociado
};

enum class TransferOutcome {
    NotApplicable,   // not a debit note, or no member
    AccountAtBank,   // the member holds an account at the chosen bank
    Declined,        // the user would not look at other banks (or cancelled the accounts screen)
    MovedToBank,     // the document moved to another bank of the member
    Cheque,          // no account anywhere: the default bank and a cheque
    Failed,          // a read failed (told)
};

class TransferCheck {
public:
    explicit TransferCheck(Connection& c) : m_c(c) {}

    // met_validtrans.
    TransferOutcome run(const TransferInput& in, TransferHost& host);

    // The member's accounts at a bank of the organisation: `defaultOnly` the default ones.
    // Nothing when the read failed.
    std::optional<QStringList> accountsAt(const QString& member, const QString& bank, bool defaultOnly);
    // The banks other than `bank` where the member holds an account (a default one when
    // `defaultOnly`), by bank code. Nothing when the read failed.
    std::optional<QStringList> otherBanks(const QString& member, const QString& bank, bool defaultOnly);

    // Steps 4 to 7, for any kind of record: on the user's word the first other bank where
    // the record has a default account, then any account (`otherBanks` answers them by code
    // for `defaultOnly`, nothing when its read failed: then `failed`), else the default bank
    // and a cheque, told with `word`.
    using OtherBanks = std::function<std::optional<QStringList>(bool defaultOnly)>;
    TransferOutcome lookElsewhere(const QString& question, const QString& word, const OtherBanks& otherBanks,
                                  const std::function<TransferOutcome()>& failed, TransferHost& host);

    // Client 0336: the member's first account at the chosen bank; the message when there
    // is none (empty `account`). A failed read answers as none found, without a message.
    struct AccountAtBank {
        QString account;
        bankdocs::Message message;
    };
    AccountAtBank client0336Account(const QString& member, const QString& bank);

private:
    Connection& m_c;
};

}  // namespace beneficiary
