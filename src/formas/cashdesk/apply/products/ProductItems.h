#pragma once
// actualizar_planillas_pr: a deposit into a product instance settles the instance's
// pending and in-transit payroll items, oldest cut-off first, with the line's charges and
// then its principal. The items are read once (the member's current employer and payroll
// type, a product of quota or of percentage with a minimum quota), the settlement is
// decided in C++, the items taken are backed up into casaldopla by one INSERT ... SELECT
// and changed by one UPDATE ... FROM a staging table that names the status and balance
// read, so an item another desk changed meanwhile makes the count differ and the receipt
// fail. Runs inside the receipt's transaction.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

struct Installation;

namespace cashdesk::apply::products {

struct ItemSettlement {
    QString member, product, instance;
    Decimal charges, principal;       // the line's cargos and amortizaci
    QString numerorecibo;
    QDateTime appliedAt;              // the working date with the current time
    bool transitCounted = false;      // considera_planitran
    QString aplicatransito;           // prp_aplicatransito ("S": client 0362's draft in transit)
};

// An item of an instance as read, before the settlement chooses.
struct PayrollItem {
    QDateTime dfechacort;
    QString cstatuspla;
    Decimal nsaldoactu, nmtocargos, nmtoamorti, ncuotapaga;
};
using ItemInstance = std::pair<QString, QString>;   // product, instance
using InstanceItems = QHash<ItemInstance, std::vector<PayrollItem>>;

// True when done (also with nothing to settle); false with *mensaje set.
bool actualizar_planillas_pr(Connection& c, const Installation& in, const ItemSettlement& s, QString* mensaje);
// The two halves, for a receipt that reads the items of its lines' instances together:
// the pending and in-transit items a deposit may settle of each instance of the member,
// oldest cut-off first (every instance named gets its list, empty when it has none); and
// the settlement of one line with its instance's items as read.
// "(i.ccoddeducc = ? AND i.cnumdeducc = ?) OR ..." for the instances, their values
// appended to *params.
QString instancesCondition(const QList<ItemInstance>& instances, Params* params);
// `productsChecked`: the caller read the instances' products and names only those of
// quota, or of percentage with a minimum quota, so the read leaves the products out.
bool readItems(Connection& c, const QString& member, const QList<ItemInstance>& instances, InstanceItems* out,
               QString* mensaje, bool productsChecked = false);
// The statement readItems sends (instances not empty): the member's items found by the
// member and instance on any statistics.
Connection::Statement itemsRead(const Connection& c, const QString& member, const QList<ItemInstance>& instances,
                                bool productsChecked = false);
// Whether a deposit into an instance of the product settles payroll items: a product of
// quota (cutilcuota "S"), or of percentage (cutilporce "S") with a minimum quota.
bool productSettlesItems(const QString& cutilcuota, const QString& cutilporce, const Decimal& ncuotamini);
bool settleItems(Connection& c, const Installation& in, const ItemSettlement& s, const std::vector<PayrollItem>& read,
                 QString* mensaje);

// Our text when an item changed between the read and the update.
QString itemsChangedMessage();

}  // namespace cashdesk::apply::products
