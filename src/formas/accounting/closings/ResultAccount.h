#pragma once
// The rewrite of the result account at the monthly closing (met_actmontouti), inside the
// caller's transaction, which it never opens nor commits: a result that is not ok means
// the caller must roll back.
//
// The month's result comes from the level-1 accounts of the income ("I"), expense ("G")
// and cost ("K") ranges: every level-1 account of a letter counts, summed, so that a
// chart with two income classes, say, gives the whole income. Income is read as credits
// minus debits, expenses and costs as debits minus credits, for the balance before the
// month and for the month's movement. Each of the two figures then goes to the debit side
// (a loss: income below zero, expenses and costs above it) or the credit side (a profit),
// and the four amounts are written into the result account (coparametr.ccuentapyg) and
// each account above it, up to and including the first one whose code begins with the
// first account of the results range (the range whose key begins with "U").
#include "core/Decimal.h"

#include <QString>

class Connection;

class ResultAccount {
public:
    // The four amounts written, each with two decimals.
    struct Amounts {
        Decimal openingDebit, openingCredit;   // ndebmesant, ncremesant
        Decimal monthDebit, monthCredit;       // nmtodebito, nmtocredit
        friend bool operator==(const Amounts&, const Amounts&) = default;
    };
    struct Result {
        bool ok = false;
        QString message;     // the failing step's message, shown with title() and a warning
        Amounts amounts;
        int written = 0;     // accounts written
    };

    // The sums per letter: income, expenses and costs, before the month (o) and in it (m).
    struct Totals {
        Decimal io, im, go, gm, ko, km;
    };
    static Amounts amountsOf(const Totals& t);

    // "Mensaje del sistema".
    static QString title();

    explicit ResultAccount(Connection& c) : m_c(c) {}

    // Rewrites the result account `ccuentapyg` (prp_ccuentapyg); an empty account writes
    // nothing.
    Result rewrite(const QString& ccuentapyg);

private:
    Connection& m_c;
};
