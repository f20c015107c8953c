#pragma once
// The credit charge record (crcodcargo) as one table of column metadata: the credit
// area's DDL, the charge screen's column list (formas/credit/charges/ChargeColumnList) and the
// typing of the values read and written (formas/credit/charges/ChargeRecord) come from here.
//
// The 37 columns every installation reads and writes come first, in the order of the
// screen's column list and of its insert; then the eight that only some installations
// read and write, in their fixed order, each with its condition. The DDL creates every
// column; which of them an installation uses is the column list's business.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <QString>
#include <vector>

namespace schema::credit {

inline const QString kChargeTable = QStringLiteral("crcodcargo");
inline const QString kChargeKey = QStringLiteral("ccodigocar");
constexpr int kChargeKeyWidth = 4;

// When an optional column is read and written.
enum class ChargeCondition {
    Always,             // the 37 columns of every installation
    Client,             // the installation is `client`
    ClientWithColumn,   // the installation is `client` and the table has the column
    WithColumn,         // the table has the column, any client
    CostCentres,        // cost centres are in use on the charge screen
};

struct ChargeColumn {
    ColumnDef def;
    ChargeCondition condition = ChargeCondition::Always;
    QString client;   // four digits, for the client conditions
};

// Every column, the 37 first, then the eight optional ones in their order.
const std::vector<ChargeColumn>& chargeColumns();
// Their definitions, in the same order.
const std::vector<ColumnDef>& chargeColumnDefs();

}  // namespace schema::credit
