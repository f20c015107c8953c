#pragma once
// The cooperative's cash desk "001" in the local currency, worked by cashiers CAJ01 and
// CAJ02, whose cash posts to the cash account: set up as its screens leave it, then one
// day a month opened by a cashier (the balance rows from the last closing), its receipts
// applied by the cashier window's apply and the day closed by the desk's closing.
#include "core/Decimal.h"
#include "db/Connection.h"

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
    // A member's deposit of the lines, paid in cash with `received`; empty when applied,
    // else the apply's message.
    QString deposit(const QDate& day, const QString& member, const std::vector<Line>& lines, const Decimal& received);
    QString close(const QDate& day);

private:
    Connection& m_c;
    QString m_cashier;
};

}  // namespace year
