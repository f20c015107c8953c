#pragma once
// An account's figures for the financial analysis, from its own row of cocatalogo: the
// debits and credits before the current accounting month (ndebmesant, ncremesant) and
// those of the month (nmtodebito, nmtocredit). A parent account's row carries the totals
// of its sub-accounts, so it is read like any other.
#include "core/Decimal.h"

#include <QChar>
#include <QString>

class Connection;

namespace finanalysis {

enum class Side { Debit, Credit };

struct AccountRow {
    QString code;
    QString range;         // crangocont
    QString description;   // cdescripci
    Decimal debitBefore, creditBefore, debitMonth, creditMonth;

    // The account's kind: the first letter of its range code (a blank when it has none).
    QChar kind() const { return range.isEmpty() ? QChar(u' ') : range.at(0); }
};

// The three figures an indicator shows of one account.
struct Figures {
    Decimal accumulated, current, previous;
};

// The balance to date on one side: debit (debits less credits) or credit (the opposite).
Decimal balance(const AccountRow& a, Side side);
// The side of an indicator kind: debit for assets and expenses (A, G), credit for the
// others (I, C, U, P).
Side sideOfKind(QChar kind);
// Accumulated, current month and previous month (the balance at the end of the month
// before), each in the sign of the kind.
Figures figures(const AccountRow& a, QChar kind);

// Reading one account by its code (trailing blanks ignored).
enum class AccountRead { Found, Missing, Failed };
AccountRead readAccount(Connection& c, const QString& code, AccountRow* out);

}  // namespace finanalysis
