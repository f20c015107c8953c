#pragma once
// The products a user may handle (deprodusua). While the products-area switch
// deparamgen.cvalidausu is "S", every list of products that the product processes offer
// is limited to the products that deprodusua grants to the signed-in user; with any other
// value the lists stay whole. A switch that cannot be read restricts as "S" (the list
// fails closed); the caller shows its own message for that.
//
// The restriction is a condition with the user's code bound, over the product column of
// the list's own table:
//
//   const auto r = userproducts::restriction(conn, globals().vpbc_codusuario, "d");
//   if (r.switchUnread) Dialogs::current().message(<the screen's own text>, ...);
//   sql += r.filter.isEmpty() ? "" : " AND " + r.filter.sql;   params += r.filter.params;
#include "db/SqlFilter.h"

#include <QString>
#include <optional>

class Connection;

namespace userproducts {

struct Restriction {
    SqlFilter filter;           // empty: every product
    bool switchUnread = false;  // cvalidausu could not be read: restricted all the same
};

// The switch as stored; nothing when the parameters row cannot be read.
std::optional<QString> restrictionSwitch(Connection& c);

// The restriction for `user` on the product codes in column `productColumn` of the
// list's table or alias `alias` (plain identifiers; any other text restricts to nothing).
Restriction restriction(Connection& c, const QString& user, const QString& alias,
                        const QString& productColumn = QStringLiteral("ccoddeducc"));

}  // namespace userproducts
