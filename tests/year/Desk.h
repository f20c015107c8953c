#pragma once
// The cooperative's cash desk "001" in the local currency and in dollars, worked by
// cashiers CAJ01 and CAJ02, whose cash posts to the cash account of each currency: set up as its screens leave it, then one
// day a month opened by a cashier (the balance rows from the last closing), its receipts
// applied by the cashier window's apply and the day closed by the desk's closing.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <QDate>
#include <QString>
#include <vector>

namespace year {

class Desk {
public:
    explicit Desk(Connection& c) : m_c(c) {}

    // The desk, its cashiers, currency, entry type "CAJ" and the concept "C001". Empty
    // when done, else what failed.
    QString found();
    // The day opened by `cashier`, who applies its receipts and closes it.
    QString open(const QDate& day, const QString& cashier);
    // A line of a deposit: the concept "C001", or a deposit into the member's savings
    // instance "001" of product "0001" (movement "0101").
    struct Line {
        enum class Kind { Concept, Savings } kind;
        Decimal amount;
    };
    // A member's deposit of the lines, paid in cash with `received`, or `cheque` of it by
    // a cheque of bank "01" and the rest in cash with `received`; empty when applied, else
    // the apply's message.
    QString deposit(const QDate& day, const QString& member, const std::vector<Line>& lines, const Decimal& received,
                    const Decimal& cheque = {});
    // A member's withdrawal of `amount` from his savings instance (movement "0102"), paid
    // out in cash.
    QString withdraw(const QDate& day, const QString& member, const Decimal& amount);
    // A member's payment of a loan's instalment at the window: `interest` and `principal`
    // of the loan `operation` of the line `line` ("0001" normal payment), paid in cash
    // with `received`, the window working in the loan's `currency`.
    struct Instalment {
        QString operation, line;
        Decimal interest, principal;
        QString currency = QStringLiteral("001");
    };
    QString pay(const QDate& day, const QString& member, const Instalment& instalment, const Decimal& received);
    QString close(const QDate& day);

private:
    // The receipt of the captured lines applied by the window's apply: a deposit paid by
    // the forms, a withdrawal when there are none.
    QString apply(const QDate& day, const QString& member, const std::vector<cashdesk::window::TransactionLine>& lines,
                  const std::vector<cashdesk::window::PaymentLine>& forms, const QString& currency = QStringLiteral("001"));
    // The forms of a deposit of `total`: `cheque` of it by cheque, the rest in cash with
    // `received`, in `currency`.
    static std::vector<cashdesk::window::PaymentLine> paidBy(const Decimal& total, const Decimal& received, const Decimal& cheque,
                                                             const QString& currency = QStringLiteral("001"));

    Connection& m_c;
    QString m_cashier;
};

}  // namespace year
