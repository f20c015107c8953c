#pragma once
// Client 0044's loans tied to an insurance policy: whether a loan is tied (met_espoliza
// through the server's answer, met_espoliza2 through the loan's policy rows crregipoli),
// the collection of the policy charges recorded for the loan, the draft and the receipt
// (met_actualizarpagocargopoliza), and the receipt line of a tied loan, whose balance and
// principal count one unit per instalment (the ±1.00 adjustment).
//
// Both questions answer only where the installation is 0044 and all three policy
// procedures exist; otherwise "N" without a read. A failed question gives no answer,
// with its message in `mensaje`: the caller fails the line rather than guess.
#include "formas/cashdesk/apply/ReceiptRecords.h"
#include "services/Installation.h"

#include <QString>
#include <optional>

class Connection;

namespace cashdesk::apply::loanupdate {

inline const QString kPolicyLinkProcedure = QStringLiteral("Usp_Sel_Cobros_ValidaCreditoLigadoPoliza");
inline const QString kPolicyChargeProcedure = QStringLiteral("Usp_Sel_Cobros_TraeCargoCreditoPoliza");
inline const QString kPolicyInstalmentsProcedure = QStringLiteral("Usp_Sel_Cobros_CobrarCargoPolizaAbonos");
inline const QString kPolicyPaymentProcedure = QStringLiteral("Usp_UPD_Cobros_ActualizarPagoCargoGiro");

QString policyQueryFailedMessage();
QString policyPaymentFailedMessage();

// "S" true, "N" false; no value when the question failed.
std::optional<bool> met_espoliza(Connection& c, const Installation& in, const QString& operation, const QString& member,
                                 QString* mensaje);
std::optional<bool> met_espoliza2(Connection& c, const Installation& in, const QString& operation, const QString& member,
                                  QString* mensaje);

// The policy charges of the payment recorded; the draft number empty for a line
// captured at the desk.
bool met_actualizarpagocargopoliza(Connection& c, const QString& member, const QString& operation, const QString& prp_giro,
                                   const QString& numerorecibo, QString* mensaje);

// The figures of a credit line's receipt row: the line's own, or on 0044 (with
// crbipagcar.cnumoperac) for a loan met_espoliza2 ties to a policy, the balance less and
// the principal plus one unit ("0006": the payments made when the line paid no
// principal, the balance never below 0; "0003": the instalments the line's draft paid).
// No value on a failed read, with its message in `mensaje`.
std::optional<LoanLineFigures> receiptLineFigures(Connection& c, const Installation& in, const window::TransactionLine& line,
                                                  const QString& member, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
