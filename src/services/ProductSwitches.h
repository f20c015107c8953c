#pragma once
// Switches of the product processes: term savings (a product whose instances mature, its
// catalogue row's cahorplazo "S") and the product-charges logic of the fiscal plan, whose
// logic this system does not hold (it answers false, so the processes take their plain
// paths).
#include <QString>

class Connection;

// True for a term-savings product: its row in decdeducci has cahorplazo "S". False when
// the column or the product is missing or the read fails.
bool fnc_esahorroaplazo(Connection& c, const QString& ccoddeducc);
// The same on the signed-in connection; false without one.
bool fnc_esahorroaplazo(const QString& ccoddeducc);
// True when the product-charges logic is switched on.
bool func_activa_logicplanfiscal();
