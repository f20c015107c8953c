#pragma once
// The records of members' products as column metadata: the product instance a member
// holds (dededucaso) and its period snapshot (dehdeducas), the movements of instances
// (dehistosoc), the products-area parameters row (deparamgen), the collection procedures
// and their amount ranges (plgestione, placciones), freezes and the products each user
// may handle (deprodcong, deprodusua), and the logs the area's processes write. The DDL,
// the screens' column lists and the typed values written all come from these lists.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::memberproducts {

// A member's product instance (dededucaso), in the order of the record; key member,
// product and instance number. The snapshot carries the same columns after its close
// date dpercierre.
const std::vector<ColumnDef>& instanceRecord();
const std::vector<ColumnDef>& instanceSnapshotRecord();
QStringList instanceKey();

// A movement of an instance (dehistosoc). Every column but the instance, the type and
// the consecutive accepts null: a writer names the columns it fills.
const std::vector<ColumnDef>& movementRecord();

// The products-area parameters (deparamgen): the 57 columns every database has, in the
// order the parameters screen reads them, and the nine that only some databases have.
const std::vector<ColumnDef>& parametersRecord();
const std::vector<ColumnDef>& parametersOptionalRecord();

// Collection procedures (plgestione) and the amount ranges of each (placciones).
const std::vector<ColumnDef>& collectionProcedureRecord();
const std::vector<ColumnDef>& collectionRangeRecord();
// The code an instance carries when no procedure was set; its row always exists.
inline constexpr const char* kNoProcedure = "0000";

// Freezes of instances (deprodcong; nconsecuti numbered by the database) and the
// products each user may handle (deprodusua).
const std::vector<ColumnDef>& freezeRecord();
const std::vector<ColumnDef>& userProductRecord();

// The logs: the change of product (decambprod), the bulk quota change (decamcuota), the
// collection-management log (crbitsegge, unique on member, operation, management code,
// kind and consecutive), the charges of a cash-desk movement (decargotra), the products
// frozen per employer at exit (deproblock) and the per-screen form switch (cabitacora).
const std::vector<ColumnDef>& productChangeRecord();
const std::vector<ColumnDef>& quotaChangeRecord();
const std::vector<ColumnDef>& collectionLogRecord();
QStringList collectionLogKey();
const std::vector<ColumnDef>& movementChargeRecord();
const std::vector<ColumnDef>& exitFreezeRecord();
const std::vector<ColumnDef>& formSwitchRecord();

// The ranges of percentages by time of the savings product that pays one (deranahorr).
const std::vector<ColumnDef>& timeRangeRecord();

// The products area's migration of members' products: the tables above made or grown,
// their indexes, the "0000" procedure, and the neighbour tables the screens read.
Migration memberProductsMigration(int version);

}  // namespace schema::memberproducts
