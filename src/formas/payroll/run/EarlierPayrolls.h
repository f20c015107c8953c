#pragma once
// Earlier cut-offs still in transit, the loans' sending frequency and marks, and the
// charge checks of the payroll run. The statements run on the caller's connection, inside
// the employer's transaction where the run has one open; the marks are computed here and
// written once per item step.
#include "PayrollRunState.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace payroll::run {

class PayrollRunQuestions;

// met_estatusplanillaanterior: 7 go on, 6 go on and the earlier cut-off passes to "F3",
// 2 stop. Loads state.curPlanillasAnteriores and sets
// state.prp_lcambiarestatusplanillasanteriores.
int met_estatusplanillaanterior(Connection& c, PayrollRunState& s, PayrollRunQuestions& q);

// met_cambiarestatusplanilla: the newest earlier cut-off's items in transit become
// pending (E012: every cut-off of its month), its header "F3" when agreed, and its
// percentage products' pending items "U" (agreed) or "T". False after its message.
bool met_cambiarestatusplanilla(Connection& c, PayrollRunState& s, PayrollRunQuestions& q);

// The next position of a loan's sending cycle from its stored row: 1 after the last, one
// more below it, none above it or without a row.
std::optional<int> nextFrequencyPosition(std::optional<int> stored, int cycle);

// met_actualizarfrecuenciaenvio: the loan's PLFrecEnvi position and its pending items'
// sending mark. Nothing when `next` is none.
bool met_actualizarfrecuenciaenvio(Connection& c, const PayrollRunState& s, const QString& member,
                                   const QString& operation, std::optional<int> next, int cycle);

// met_actualizarfrecuenciaenvio2: under the employer's control of the sending of
// deductions (cenviddcon "S"), every item of the loan (or of the amount-based product
// instance) takes "S" for a cut-off on day 15 or earlier, "N" after.
bool met_actualizarfrecuenciaenvio2(Connection& c, const PayrollRunState& s, const QString& member,
                                    const QString& operation, const QString& product, const QString& number,
                                    const QString& percentage);

// The sending mark of met_actualizarfrecuenciaenvio2 for a cut-off.
QString fortnightMark(const QDate& cutOff);

// verificacarper: false when the deactivated periodic charges cannot be read or the user
// does not go on with them.
bool verificacarper(Connection& c, PayrollRunQuestions& q);

// validccarsobhis: whether charges on historic balances exist (none when unreadable,
// after the engine's text).
std::optional<bool> validccarsobhis(Connection& c, PayrollRunQuestions& q);

}  // namespace payroll::run
