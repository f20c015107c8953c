#pragma once
// A cheque account of the cooperative at bank "01", kept in its own ledger account, on
// continuous forms: its opening balance loaded as the organisation loads it, its
// reconciliation set up at January; then each month suppliers' payment requests saved by
// the request screen's save, authorised by the authorisation run, turned into cheques by
// the requests-to-cheques run, issued (each cheque's entry written as it is printed) to
// the PDF file destination and delivered; the bank's charges recorded as the
// bank-movements screen saves them; at the month's end the bank's statement keyed in as
// the statement-lines screen saves it, the reconciliation calculated, a difference of
// amount recorded as an adjustment, and the month closed.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "formas/banks/reconciliation/ReconciliationCalculation.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace year {

inline const QString kSupplies = QStringLiteral("5-501-01-02");      // what the requests pay
inline const QString kBankCharges = QStringLiteral("5-501-01-03");   // the bank's charges (debit notes)
inline const QString kBankInterest = QStringLiteral("4-401-01-03");  // the bank's interest (credit notes)

class BankAccount {
public:
    // The account `code` kept in the ledger account `ledger`.
    BankAccount(Connection& c, QString code, QString ledger) : m_c(c), m_code(std::move(code)), m_ledger(std::move(ledger)) {}
    const QString& code() const { return m_code; }
    const QString& ledger() const { return m_ledger; }

    // The bank and entry type "CHQ" (when not there yet), the account with its book and
    // bank balance `opening` and its reconciliation at January, its cheque layout. Empty
    // when done, else what failed.
    QString found(const Decimal& opening);
    // A payment request of `amount` to a supplier saved on `day`, not yet authorised; its
    // number in *number.
    QString request(const QDate& day, const Decimal& amount, qint64* number);
    // The requests authorised by the authorisation run on `day`.
    QString authorise(const QDate& day, const std::vector<qint64>& requests);
    // The requests turned into cheques on `day`, the cheques issued to the PDF file
    // destination (each file read back for its amount) and delivered.
    QString cheques(const QDate& day, const std::vector<qint64>& requests);
    // A bank note ("NDB" a charge, "NCR" a credit) of the bank's number `number` recorded
    // on `day` with its entry against `counterAccount`.
    QString note(const QDate& day, const QString& type, qint64 number, const Decimal& amount, const QString& counterAccount);

    // A line of the bank's statement.
    struct Line {
        QString type;
        qint64 number = 0;
        Decimal amount;
        QDate date;
    };
    // The bank's statement of `month` as the bank makes it from what was issued: the
    // cheques it paid (all of the month's but its last, which it pays the next month, and
    // those left from before), the charges recorded in the books (read `chargeExcess`
    // higher), and its credit note of `interest`, which the books do not hold yet; the
    // amount of the cheque it left in *lastCheque.
    QString statementOf(int month, const Decimal& chargeExcess, const Decimal& interest, std::vector<Line>* lines, Decimal* lastCheque);
    // The bank's statement of `month` keyed in on `day`.
    QString statement(const QDate& day, int month, const std::vector<Line>& lines);
    // The reconciliation of `month` as its screen calculates it on `day`.
    reconciliation::ReconciliationResult reconcile(const QDate& day, int month);
    // Every pair of a document and its statement line whose amounts differ, recorded as
    // an adjustment by the adjustments entry on `day` in the reconciliation of `month`;
    // how many in *pairs.
    QString adjust(const QDate& day, int month, int* pairs);
    // The firm close of `month` on `day` with the calculation's difference; empty when
    // committed, else the messages shown.
    QString closeReconciliation(const QDate& day, int month, const Decimal& difference);

private:
    Connection& m_c;
    QString m_code, m_ledger;
    QTemporaryDir m_prints;   // the print folder the cheques are issued into
};

}  // namespace year
