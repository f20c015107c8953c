#pragma once
// TasaInteresproducto (product code, amount): the interest rate of a savings product for
// an amount, from the product's rate tiers (detipotasa): the rate of the tier whose range
// holds the amount, both ends included; 0 when no tier does.
//
// Design note: the function is this program's own, registered in ServerCatalog so the
// probes find it, and computed in C++. A report that needs it for many rows reads the
// tiers once (readRateTiers) and asks rateForAmount for each row instead of calling the
// function per row.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>

class Connection;
class ServerCatalog;

namespace schema::product {

inline const QString kProductRateFunction = QStringLiteral("TasaInteresproducto");

// Every tier (ccoddeducc, nrangoinic, nrangofina, nporcetasa); false when the read fails.
bool readRateTiers(Connection& c, Cursor* out);
Decimal rateForAmount(const Cursor& tiers, const QString& product, const Decimal& amount);

void registerProductRate(ServerCatalog& catalog);

}  // namespace schema::product
