#pragma once
// The books proven from the raw tables, independently of the processes that wrote them:
// every entry balanced within its line table and its lines in the table of its status,
// on posting accounts of the chart; every account's figures of the month and before it
// equal to the posted and history lines of it and its descendants (the result account's
// branch, which the closing rewrites with the year's result, aside); the loans' balances
// equal to their control account, the desk's cash to its account, the bank books to
// theirs; the dollar loans and the desk's dollars at each movement's own day's rate in
// their accounts' local amounts; every entry counter
// above the numbers it gave; and the cash desk's own rules (CashInvariants.h). Each
// broken rule is one line naming the figure.
#include "core/Decimal.h"
#include "formas/banks/reconciliation/ReconciliationCalculation.h"

#include <QString>
#include <QStringList>

class Connection;

namespace year {

QStringList booksProblems(Connection& c);

// A cheque account's month from the raw tables: its ledger account's balance from the
// lines dated through the month's end; the bank's balance, the opening plus the statement
// lines keyed in for the month and before; the book items not at the bank (documents
// dated through the month's end without a statement line of the same type, number and
// amount keyed in for the month or before) and the bank items not in the books
// (statement lines without such a document), each as its effect on a balance (cheques and
// debit notes lower it).
struct BankMonth {
    Decimal books, bank;
    Decimal outstandingCheques;   // the cheques' amounts among the book items
    Decimal bookItems, bankItems;
};
BankMonth bankMonth(Connection& c, const QString& account, const QString& ledger, int year, int month, const Decimal& opening,
                    QStringList* out);

// The reconciliation's figures against the month's: its book balance the ledger's, its
// bank balance the statement's, its outstanding cheques, the book balance equal to the
// bank's less the outstanding items, the reconciled balances in agreement.
QStringList reconciliationProblems(const BankMonth& m, const reconciliation::ReconciliationResult& r);

}  // namespace year
