#pragma once
// The cooperative's cheque account "1" at bank "01", kept in its own ledger account: its
// opening balance loaded as the organisation loads it, then each month a supplier's
// payment request saved by the request screen's save (authorised as it is saved) and
// turned into a cheque by the requests-to-cheques run.
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace year {

inline const QString kChequeAccount = QStringLiteral("1-101-01-03");   // the cheque account's ledger account
inline const QString kSupplies = QStringLiteral("5-501-01-02");        // what the requests pay

class BankAccount {
public:
    explicit BankAccount(Connection& c) : m_c(c) {}

    // The bank, the account with its book balance `opening`, the entry type "CHQ". Empty
    // when done, else what failed.
    QString found(const Decimal& opening);
    // A payment request of `amount` to a supplier saved on `day`; its number in *number.
    QString request(const QDate& day, const Decimal& amount, qint64* number);
    // The requests turned into cheques on `day`.
    QString cheques(const QDate& day, const std::vector<qint64>& requests);

private:
    Connection& m_c;
};

}  // namespace year
