#include "LoanPostingSteps.h"

namespace cashdesk::apply::loans {

namespace {

// The lambda keeps its own QString, so the step stays valid however long it is stored or copied.
LoanStep refusing(const char* step) {
    const QString name = QString::fromLatin1(step);
    return [name](LoanPostingContext& ctx) { return ctx.fail(LoanPostingSteps::notJoinedMessage(name)); };
}

}  // namespace

QString LoanPostingSteps::notJoinedMessage(const QString& step) {
    return QStringLiteral("El pago de préstamos desde la caja todavía no está completo (falta el paso %1). No se aplicó la"
                          " transacción.")
        .arg(step);
}

// The last two refusals name a process, not their member: an unassigned memberNotices reports
// met_carga_cabitanoti.
LoanPostingSteps::LoanPostingSteps()
    : actualizar_planillas_cr(refusing("actualizar_planillas_cr")),
      crear_nuevas_planillas(refusing("crear_nuevas_planillas")),
      actualizar_prestamo(refusing("actualizar_prestamo")),
      actualizar_arreglo(refusing("actualizar_arreglo")),
      met_actualizarpagocargopoliza(refusing("met_actualizarpagocargopoliza")),
      memberNotices(refusing("met_carga_cabitanoti")),
      solidarityFund(refusing("met_paramfondo")) {}

}  // namespace cashdesk::apply::loans
