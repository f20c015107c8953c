#pragma once
// Menu option codes: seven digits in the tables, padded with four blanks to the eleven
// characters the screens see in vpbc_codiopcion, and "A" + those eleven in the menu
// tree's key (arbol.clave).
#include <QString>

namespace optioncodes {

constexpr int kDigits = 7;
constexpr int kWidth = 11;

// True for exactly seven decimal digits.
bool isValid(const QString& code);
// "0101001" -> "0101001    ".
QString padded(const QString& code);
// "0101001" -> "A0101001    "; empty for an empty code.
QString menuKey(const QString& code);
// The seven-digit code of a menu key or a padded code ("A0101001    " -> "0101001").
QString fromKey(const QString& key);

}  // namespace optioncodes
