#pragma once
// The journal entries of a database written as a journal of the ledger command-line tool,
// for tests that check the system's figures against that outside oracle.
//
// Every header of coasientos becomes one transaction, dated by its accounting date, named
// by its type and number and tagged with its movement kind (`Movimiento: Transitos`,
// `Aplicados` or `Historicos`, the status "N", "A" or "H"); its lines come from the line
// table of that status. An account "1-101-05-11" is "A:1:101:05:11", so ledger rolls the
// figures of the parent accounts up itself. Debits are positive, credits negative. A line
// in foreign currency (an exchange rate other than 1) is its foreign amount in the
// account's currency `@@` its stored local amount, so ledger's cost (`-B`) gives the local
// figures.
//
//   ASSERT_TRUE(ledgerjournal::write(conn(), path, &error));
//   // the posted entries before March, by account name, ancestors included
//   auto totals = ledgerjournal::balances(path, {"-e", "2024/03/01", "not", "%Movimiento=Transitos"});
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class Connection;

namespace ledgerjournal {

// "1-101-05-11" -> "A:1:101:05:11"; blank segments (a parent's) are left out.
QString accountName(const QString& code);

// The journal text of every entry in the database; nullopt (with the engine's text in
// *error) when a read failed.
std::optional<QString> text(Connection& c, QString* error = nullptr);
// The same written to `path`.
bool write(Connection& c, const QString& path, QString* error = nullptr);

// The path of the ledger tool, empty when it is not installed.
QString tool();
// What `ledger balance -B` gives for every account at every depth of the chart (2 to
// `maxDepth`), by account name, with `arguments` added (dates, a query). Accounts whose
// total is zero are absent. Nullopt when ledger failed (its error in *error).
std::optional<std::map<QString, Decimal>> balances(const QString& journalPath, const QStringList& arguments,
                                                   int maxDepth = 5, QString* error = nullptr);

// One posting as `ledger register -B` lists it: the transaction's date and payee (the
// entry's type, number and description), the account, the amount and the running total
// of the postings listed so far for that account.
struct RegisterLine {
    QDate date;
    QString payee;
    Decimal amount, total;
};
// What `ledger register -B` gives for each account, by account name, postings in the
// journal's order (date, then entry), with `options` (dates) and the postings kept by
// `query` (empty: all). Run once per account, so each running total is that account's
// alone. Nullopt when ledger failed.
std::optional<std::map<QString, std::vector<RegisterLine>>> registers(const QString& journalPath, const QStringList& accounts,
                                                                     const QStringList& options, const QStringList& query,
                                                                     QString* error = nullptr);

}  // namespace ledgerjournal
