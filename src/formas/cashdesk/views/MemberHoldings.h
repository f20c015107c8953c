#pragma once
// What the cashier window's "Ver créditos" and "Ver productos" show: every loan of a
// member that still owes something, with its line, and every savings-product instance of
// the member, with its product. A plain read over one connection; it writes nothing.
//
//   MemberHoldings holdings(conn);
//   Cursor loans;
//   if (!holdings.credits(QStringLiteral("1-0234-0567"), &loans)) ... holdings' engine text in conn
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace cashdesk::views {

class MemberHoldings {
public:
    explicit MemberHoldings(Connection& c) : m_c(c) {}
    // Loans with a balance of a cent or more: cnumoperac, ccodigolin, cdetalleli,
    // ccodmoneda, nsaldocred, ncuotapres, dfepagreal, dfeproxabo; by line, then number.
    bool credits(const QString& member, Cursor* out);
    // Product instances: ccoddeducc, cdesdeducc, cnumdeducc, ccodmoneda, nmtoprinci,
    // nmtointere, nmtocuotas, dfepagreal; by product, then instance.
    bool products(const QString& member, Cursor* out);
    // The member's name as the desk shows it (asmaestras.cnombrecom), empty when the id is unknown.
    QString memberName(const QString& member);

private:
    Connection& m_c;
};

}  // namespace cashdesk::views
