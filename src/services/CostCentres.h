#pragma once
// Whether cost centres are active for a screen of the investments and credit modules.
#include "db/Cursor.h"

#include <QString>

// fnc_getactcencosinvcre (screen name, cursor): "S" when cost centres are active for that
// screen, the cursor then holding the cost centres (two columns, the second the code);
// any other answer means they are off. No rule of the system says when they are on for
// these screens, so the answer is "N" and the cursor is left empty; screens that support
// cost centres take this function as a parameter, so their cost-centre paths can run.
QString fnc_getactcencosinvcre(const QString& screen, Cursor* centres);
