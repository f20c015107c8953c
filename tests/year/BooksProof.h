#pragma once
// The books proven from the raw tables, independently of the processes that wrote them:
// every entry balanced within its line table and its lines in the table of its status,
// on posting accounts of the chart; every account's figures of the month and before it
// equal to the posted and history lines of it and its descendants (the result account's
// branch, which the closing rewrites with the year's result, aside); the loans' balances
// equal to their control account, the desk's cash to its account; every entry counter
// above the numbers it gave; and the cash desk's own rules (CashInvariants.h). Each
// broken rule is one line naming the figure.
#include <QString>
#include <QStringList>

class Connection;

namespace year {

QStringList booksProblems(Connection& c);

}  // namespace year
