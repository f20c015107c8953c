#pragma once
// The pending drafts in transit of the cashier window, no widget: the member's drafts
// (cargar_girostransito, the drafts page of the member; an empty id lists every member's)
// and all members' (format_gridtodosgiros, the page of pending drafts), each read with one
// statement. Both list the drafts that are not annulled, pending and in the window's
// currency: loan drafts ("CR") on the credit lines the desk takes (calinxcaja), product
// drafts ("PR") whatever the product's desk settings, and certificate drafts ("CD")
// except a certificate deposit of origin "I" from before the working date and the drafts
// of a certificate that is, or has a coupon, in state "N". At client 0027, with the cash
// parameter caplgirusu "S", a quick-credit line's drafts ("R") created by another user are
// left out. A failed read is told, goes to the error log and leaves no draft listed.
#include "DraftRow.h"

#include "services/Installation.h"

#include <QDate>

class Connection;

namespace cashdesk::drafts {

struct DraftListContext {
    QString codcaja;        // the window's desk
    QString currency;       // combomoneda1
    QString user;           // vpbc_codusuario
    QDate workingDate;      // vpbdfechahoy
    Installation installation;
};

class DraftList {
public:
    DraftList(Connection& c, DraftListContext context) : m_c(c), m_ctx(std::move(context)) {}

    // The member's drafts, marks cleared; with an empty id every member's, with their
    // names. For one member a product that shows the instance's own description takes it.
    // False when the read failed (the list is then empty).
    bool cargar_girostransito(const QString& memberId, DraftRows* rows);
    // Every member's drafts ordered by the member's name, with their names.
    bool format_gridtodosgiros(DraftRows* rows);

private:
    enum class Page { Member, AllMembers };
    bool read(Page page, const QString& memberId, DraftRows* rows);
    // caplgirusu of the cash parameters; nullopt when it cannot be read.
    std::optional<QString> caplgirusu();
    void dropOthersQuickCredit(DraftRows* rows) const;

    Connection& m_c;
    DraftListContext m_ctx;
};

}  // namespace cashdesk::drafts
