#pragma once
// Switches of the product processes whose logic this system does not hold: term savings
// (a product whose instances mature) and the product-charges logic of the fiscal plan.
// Both answer false, so the processes take their plain paths.
#include <QString>

// True for a term-savings product.
bool fnc_esahorroaplazo(const QString& ccoddeducc);
// True when the product-charges logic is switched on.
bool func_activa_logicplanfiscal();
