#pragma once
// The two lists of the bulk change of products: per product code and instance number of
// the products that allow transfers and post their transactions, the product's name and
// the sums of principal (less the time-limited freezes in force) and of interest.
//   - origin: the members that pass the employer, labour-condition and member-condition
//     filters, instances frozen without limit left out, groups whose balance is above 0;
//   - destination: the employer filter only, every instance, zero balances included.
// Each list is one statement; the user's product restriction is a bound predicate.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace savings::bulkchange {

struct ListFilters {
    QString employer, labourCondition, memberCondition;   // empty: all
    QString user;
    QDate workingDate;
};

struct Lists {
    bool ok = false;
    bool switchUnread = false;   // the restriction switch could not be read: restricted
    // Columns ccoddeducc ("0005-001"), cdesdeducc, ctotPri, ctotInt (formatted), TotPri,
    // TotInt (numbers).
    Cursor origin, destination;
};

Lists met_actualiza_listas(Connection& c, const ListFilters& filters);
// "99,999,999,999.99".
QString formatAmount(const Decimal& value);
// The no-products message of the lists, its four lines.
QString noProductsMessage();

}  // namespace savings::bulkchange
