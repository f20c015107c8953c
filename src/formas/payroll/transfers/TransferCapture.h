#pragma once
// A member's incoming bank transfer as the capture screen (cbfptransf) records it in
// catransfer: pending ("P"), nothing applied, the date at midnight, the capturing user
// and the currency of the account that received it.
//
// The save checks the amount, the number, the bank and the account in that order, then,
// in one transaction, that the id names a member and that the member has no transfer of
// that number from that bank yet (the table's key keeps a second workstation from
// capturing it meanwhile), inserts the row and writes the audit line "1".
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace payroll {

struct BankTransfer {
    QString member, number, bank, account, currency;
    Decimal amount;
    QDate date;
};

class TransferCapture {
public:
    explicit TransferCapture(Connection& c) : m_c(c) {}

    // The field a refusal names, in the order of the checks.
    enum class Field { None, Amount, Number, Bank, Account };
    struct Check {
        Field field = Field::None;
        QString message;
    };
    // The first of the four checks that fails; Field::None when all pass.
    static Check check(const BankTransfer& t);

    struct Result {
        bool ok = false;
        QString message;
        bool engineFailed = false;   // a statement failed (the connection says which)
    };
    // `user` is the capturing user; `screen` names the screen in the audit line.
    Result save(const BankTransfer& t, const QString& user, const QString& screen);

    // The member's name (cnombreaso); false when the read failed. Empty when none.
    bool memberName(const QString& member, QString* name);

private:
    Connection& m_c;
};

}  // namespace payroll
