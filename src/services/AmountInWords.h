#pragma once
// fnccar_curtolet: an amount written out in Spanish words, as receipts and cheques print
// it. The format:
//   - the whole part in capitals, with accents ("DOS MIL CIENTO VEINTIDÓS"); "UN" and
//     "VEINTIÚN" before "MIL", "MILLÓN" and "MILLONES"; "MIL MILLONES" and up to
//     999,999,999,999;
//   - then " CON " and the cents as two digits over 100: "CON 05/100";
//   - zero is "CERO CON 00/100"; a negative amount begins with "MENOS ";
//   - the amount is rounded to two decimals first; beyond the bound the answer is empty.
//
//   fnccar_curtolet(Decimal::fromString("5000.75"))   // "CINCO MIL CON 75/100"
#include "core/Decimal.h"

#include <QString>

QString fnccar_curtolet(const Decimal& amount);
