#pragma once
// The rights of the financial analysis screens, asked on the screen's fixed option code
// (seven digits; the four blanks are added) for the signed-in user.
#include <QString>

namespace finanalysis {

// True when the user holds `level`; otherwise the refusal's audit line "20" on `screen`,
// `refusal` shown (stop icon, "Mensaje de Derechos de Usuario") and false.
bool mayRun(const QString& screen, const QString& option, int level, const QString& refusal);
// The print's right (level 5, "No posee derecho de imprimir" on a refusal); when held,
// the print's audit line "12" is written before the print reads anything.
bool mayPrint(const QString& screen, const QString& option);

}  // namespace finanalysis
