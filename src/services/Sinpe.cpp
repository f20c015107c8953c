/*
 * Reads the SINPE switch only after the column probe answers "S"; otherwise no read is made.
 */
#include "Sinpe.h"

#include "Probes.h"
#include "Runners.h"

bool fnc_habilitadosinpe() {
    if (fnc_existecampotabla(QStringLiteral("gecompania"), QStringLiteral("chabsinpe")) != QLatin1String("S")) return false;
    return fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("chabsinpe")).toString().trimmed()
           == QLatin1String("S");
}
