#pragma once
// met_repcorreo: the installation's default statement format (asparamete.crepestcta),
// read each time e-mail delivery is ticked; none after "Inconsistencia al consultar
// parámetro de reporte" (stop, "Mensaje del Sistema").
#include <optional>

class Connection;

namespace statements {

std::optional<int> met_repcorreo(Connection& c);

}  // namespace statements
