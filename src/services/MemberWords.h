#pragma once
// The installation's word for a member and its plural, as the member parameters offer
// them (asparamete.cesasociad "S": "Asociado", otherwise "Cliente"), each with a blank on
// either side, as texts join them ("El " + word + " no está definido" reads
// "El  Asociado  no está definido"). A session starts with the words of "S"; a save of
// the member parameters chooses them again for the rest of the run.
#include <QString>

namespace memberwords {

inline QString singular(bool asociado = true) {
    return asociado ? QStringLiteral(" Asociado ") : QStringLiteral(" Cliente ");
}
inline QString plural(bool asociado = true) {
    return asociado ? QStringLiteral(" Asociados ") : QStringLiteral(" Clientes ");
}

}  // namespace memberwords
