#pragma once
// The records of the savings-products area as column metadata: the one description of
// each table from which its DDL, the screens' column lists and the typed values they
// write all come. A record that several screens or later versions of the area grow (the
// savings product above all) is extended here, in the order of its column list.
#include "ColumnDef.h"
#include "Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::products {

// The savings product (decdeducci), in the order of its column list: so far the columns
// the product catalogue's screens and the accounting closings read.
const std::vector<ColumnDef>& productRecord();
// Movement types of product movements (detipmovim), in insert order.
const std::vector<ColumnDef>& movementTypeRecord();
// Charges and movement types allowed per product (dederecarg, dederemovi).
const std::vector<ColumnDef>& allowedChargeRecord();
const std::vector<ColumnDef>& allowedMovementRecord();
// Product groups (degrupdedu).
const std::vector<ColumnDef>& productGroupRecord();
// Product charges (decargosdec): the columns every database has, in insert order, and
// the three that only some databases have (chargeOptionalColumns, in that order).
const std::vector<ColumnDef>& chargeRecord();
const std::vector<ColumnDef>& chargeOptionalRecord();
QStringList chargeOptionalColumns();
// Ranges of a charge over the member's base salary (devariaxca).
const std::vector<ColumnDef>& chargeRangeRecord();
// Interest-rate tiers of a product (detipotasa) and their history (dehTipoTas).
const std::vector<ColumnDef>& rateTierRecord();
const std::vector<ColumnDef>& rateTierHistoryRecord();
// The products-area parameters row (deparamgen), as far as its ten movement counters.
const std::vector<ColumnDef>& productParametersRecord();
// The product movement (dehistosoc), as far as the catalogue reads it.
const std::vector<ColumnDef>& productMovementRecord();

// The steps of the catalogue's tables: the product record's new columns, the tables
// above with their keys and indexes, and the one parameters row.
std::vector<Step> catalogueSteps();

}  // namespace schema::products
