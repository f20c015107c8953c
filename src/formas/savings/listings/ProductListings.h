#pragma once
// The rows of the member product listings: instances and interest per product (defrdeducc),
// accounts, balances and members of the products opened in a date range (defrctaded), and
// the instances authorised to overdraw one product with their balance as at a date
// (defrsalsob). One grouped statement over every chosen product; the codes and dates are
// bound values.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

namespace productlistings {

struct InterestRequest {
    int products = 1;     // 1 all, 2 one
    QString product;
    int interest = 1;     // 1 only sums above zero, 2 all
    int source = 1;       // 1 the instances as they stand, 2 one closing's snapshots
    QDate closing;        // the closing read with source 2
};
QString refusal(const InterestRequest& r);
// ccoddeducc, cdesdeducc, nnumproduc, nmtointere (exact, two decimals), dfechaaper; one
// row per product (a product without rows counts 0 and 0.00), by product code.
bool interestPerProduct(Connection& c, const InterestRequest& r, Cursor* rows);
// The closing dates of the snapshots, newest first.
bool closings(Connection& c, Cursor* rows);

struct AccountsRequest {
    int products = 1;     // 1 all, 2 one
    QString product;
    QDate from;
    QDate to;
};
QString refusal(const AccountsRequest& r);
// Products opened in [from 00:00, to + 1 day 00:00) holding instances: ccoddeducc,
// cdesdeducc, nnumtoctas, nsaldoprin, nsaldointe, nnumtoasoc (distinct members); by code.
bool accountsPerProduct(Connection& c, const AccountsRequest& r, Cursor* rows);
// "No Hay datos que Imprimir, ..." with both dates.
QString noAccountsMessage(const AccountsRequest& r);

struct OverdraftRequest {
    QString product;
    QDate date;
    bool overdrawn = true;      // "Incluir los Sobregirados"
    bool notOverdrawn = true;   // "Incluir los no Sobregirados"
};
QString refusal(const OverdraftRequest& r);
// The filter text the layout prints.
QString filterText(const OverdraftRequest& r);
// The authorised instances of the product (it must allow overdraft), their principal as at
// the date's end (the principal less the signed movements after that day), the available
// amount (authorised + principal) and the member's name in three parts; by member and
// instance.
bool overdrafts(Connection& c, const OverdraftRequest& r, Cursor* rows);

}  // namespace productlistings
