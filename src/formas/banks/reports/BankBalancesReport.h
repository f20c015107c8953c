#pragma once
// The reads of the report of bank-account balances (bafremiban): the balance of every
// account at the start of the working day with its movements since (cursaldcue, layout
// baresalcue), and the listing of banks with their accounts (Resultado_0112, layout
// bareemiban) in its three forms. Every value is bound; the bank and account filters
// are on only when given. The lists the user picks from follow the account restriction,
// the reports do not.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class AccountScope;
class Connection;

namespace bankbalances {

enum class Order { Bank, Account };                      // "Institución bancaria", "Cuenta Bancaria"
enum class Listing { WithAccounts, WithoutAccounts, Both };   // "Con ...", "Sin ...", "Ambas"

struct Filter {
    QString bank;       // empty: every bank
    QString account;    // empty: every account
    Order order = Order::Bank;
};

// One row per account that has any bank document, its bank and currency found, with the
// documents created from the working day at 00:00 on undone (ORD and ORA count nothing).
bool readBalances(Connection& c, const Filter& f, const QDate& workingDay, Cursor* out, QString* error);
// The listing in the chosen form; "Sin" keeps only the bank filter and orders by name.
bool readListing(Connection& c, Listing which, const Filter& f, Cursor* out, QString* error);

// The bank list (cnombbanca, ccodibanca, cctabancar): banks with at least one account,
// or with one of the user's accounts while the restriction is on; by name.
bool readBanks(Connection& c, const AccountScope& scope, Cursor* out);
// The accounts (cctabancar) of one bank within the restriction, in account order.
bool readAccounts(Connection& c, const AccountScope& scope, const QString& bank, Cursor* out);

// The title every balance row carries.
QString balancesTitle(const QDate& workingDay);

}  // namespace bankbalances
