#pragma once
// A cheque account of the cooperative at bank "01", kept in its own ledger account: its
// opening balance loaded as the organisation loads it, then each month suppliers' payment
// requests saved by the request screen's save (authorised as they are saved) and turned
// into cheques by the requests-to-cheques run.
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace year {

inline const QString kSupplies = QStringLiteral("5-501-01-02");   // what the requests pay

class BankAccount {
public:
    // The account `code` kept in the ledger account `ledger`.
    BankAccount(Connection& c, QString code, QString ledger) : m_c(c), m_code(std::move(code)), m_ledger(std::move(ledger)) {}
    const QString& ledger() const { return m_ledger; }

    // The bank and entry type "CHQ" (when not there yet), the account with its book
    // balance `opening`. Empty when done, else what failed.
    QString found(const Decimal& opening);
    // A payment request of `amount` to a supplier saved on `day`; its number in *number.
    QString request(const QDate& day, const Decimal& amount, qint64* number);
    // The requests turned into cheques on `day`.
    QString cheques(const QDate& day, const std::vector<qint64>& requests);

private:
    Connection& m_c;
    QString m_code, m_ledger;
};

}  // namespace year
