#pragma once
// What the product catalogue's screens on CatalogueScreen build alike: a four-digit code
// padded with "0" (a blank one becomes "0000", refused at save) whose leaving opens
// nothing the screen keeps locked, fields placed on the row of the one before, and the
// sign option "+" / "--".
#include "clases/forms/CatalogueScreen.h"

namespace products {

CatalogueSpec fourDigitCatalogue(const QString& screen, const QString& caption, const QString& table,
                                 const QString& keyColumn);
Field field(const QString& name, const QString& caption, FieldKind kind, int length, const QString& column,
            bool sameRow = false, const QString& mask = {});
// The sign of a movement type or a charge: "+" stored "+", "--" stored "-".
Field signOption(const QString& name, const QString& column);

}  // namespace products
