#pragma once
// What a statement output asks around its members: the starting member of clients 0094
// and 0114 (met_numeropagina, through the page picker), each member's photo
// (met_rutafotoasoc) and the balance charges of a product (met_apliccargo).
#include "core/Decimal.h"

#include <QString>
#include <functional>

class Connection;

namespace statements {

// The number the picker answers, from 1 to `highest`; tests script it. The default shows
// clspagina.
using PagePicker = std::function<int(int highest)>;
PagePicker defaultPagePicker();

// The row of currepo0158 the run starts at (0 for the first member): the chosen number
// minus 1, kept within 1..members.
int met_numeropagina(int members, const PagePicker& pick);

// The member's photo path; empty when it is not set or no file is there. A failed read
// shows "No se pudo obtener la ruta de la foto" and gives empty.
QString met_rutafotoasoc(Connection& c, const QString& memberId);

// The product's charges on the balance added to a principal (at four decimals): a
// percentage of it or a fixed amount, negated for "-"; 0 without such charges or when the
// read fails (error log).
Decimal met_apliccargo(Connection& c, const QString& product, const Decimal& principal);

}  // namespace statements
