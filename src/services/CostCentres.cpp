/*
 * Answers "N" whatever the screen and empties the cursor if given.
 */
#include "CostCentres.h"

QString fnc_getactcencosinvcre(const QString&, Cursor* centres) {
    if (centres) centres->clear();
    return QStringLiteral("N");
}
