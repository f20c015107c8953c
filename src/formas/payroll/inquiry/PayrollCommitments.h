#pragma once
// What one member has committed to pay through the payroll, each loan and product with
// the figures of its latest payroll item marked to be sent (the latest movement date):
// the member's loans paid by payroll, the member's savings products deducted through
// the payroll, and the loans the member guarantees and is charged for. Reads only.
#include "db/Cursor.h"

#include <QDate>

class Connection;

namespace payroll {

class PayrollCommitments {
public:
    explicit PayrollCommitments(Connection& c) : m_c(c) {}

    // CreditosTmp: cnumoperac, cdetalleli, dfepagreal, ncuotapres, nsaldocred, then the
    // latest item's ncuotareal, npagado, nsaldoactu, nmtocargos, nmtomorato, nmtointere,
    // nmtopoliza, nmtoamorti, cstatuspla (empty without an item). False when the read failed.
    bool loans(const QString& member, Cursor* out);
    // ProductosTmp: cproducto, cdesdeducc, dfecultenv, ncuota, then the latest item's
    // ncuotareal, npagado, nsaldoactu, nadmision, nmtocargos, ncuotaitem, cstatuspla. The
    // quota is the instance's amount for a product by amount, and the instance's own
    // percentage (as its payroll item carries it) for a product by percentage.
    bool products(const QString& member, const QDate& today, Cursor* out);
    // curFianzas: cnumoperac, cdetalleli, ndeduccion, nsalfiador.
    bool guarantees(const QString& member, Cursor* out);

private:
    Connection& m_c;
};

}  // namespace payroll
