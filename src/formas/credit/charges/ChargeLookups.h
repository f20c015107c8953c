#pragma once
// The look-ups of the charge screen, on the shared connection: the products that may
// receive a capitalised charge (Cur_Deducc), the adding movement types (Tipos), the
// instance numbers members hold of a product (Cur_Numerador) and the side tables the
// rules count by charge. Each answers false (or -1) when its read fails; it shows nothing.
#include "ChargeForm.h"

#include <QString>
#include <vector>

namespace charge {

// Products with caceingres "S", cacumcuota "S", cutilpoliz "N" and cutilplazo "N": the code,
// two blanks and the name.
bool readProducts(std::vector<ListEntry>* out);
// Movement types whose coperadora is "+": every one (empty product), or those allowed for
// the product (dederemovi). The code, two blanks and the name; the type's account.
bool readAddingTypes(const QString& product, std::vector<ListEntry>* out);
// The distinct instance numbers of the product in dededucaso.
bool readNumbers(const QString& product, std::vector<ListEntry>* out);
// Whether the charge has rows in `table` (crcargperi, crrangdese, crcarapxli): 1 yes,
// 0 no, -1 the read failed.
int chargeHasRows(const QString& table, const QString& code);

}  // namespace charge
