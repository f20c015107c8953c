#pragma once
// The save rules of the credit parameters, as pure functions over the view-model
// (CreditParamRecord.h): the first rule that refuses answers its message, title and the
// column whose control takes the focus. The rules run in this order:
//    1 the floor rate's effective date           2 0233: the solidarity fund's start date
//   (3 0094: the two questions of the rate update, asked by the screen between the two
//      halves; they never refuse)
//    6-8 the three required layouts               9 the cancellation range
//   10-11 0444: the web surplus expiry date and line
//   12-15 the daily closing: its two entry types, no accrual registration, no days of
//         interest not received
//   16-18 the accrual feature: start date and its two entry types
//   then the ledger accounts: a typed account that is not a posting account of the
//   chart refuses ("Cuenta contable no existe").
// The rewrite of crdisexced is no rule: it is written inside the save's transaction, so
// a refused or failed save leaves it as it was.
#include "CreditParamRecord.h"

#include <QString>
#include <functional>

namespace creditparam {

struct Refusal {
    int step = 0;          // 0: no refusal
    QString text;
    QString title;
    QString column;        // the control to focus (its column or pseudo-column)
    explicit operator bool() const { return step != 0; }
};

inline const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");

// Rules 1 and 2.
Refusal firstRules(const View& v, const CreditParamColumnList& list, const QString& caption);
// Rules 6 to 18, then the accounts (`isPosting` answers whether a typed account is a
// posting account of the chart).
Refusal laterRules(const View& v, const CreditParamColumnList& list, const QString& caption,
                   const std::function<bool(const QString& account)>& isPosting);

// The ledger-account columns the screen edits (pages 2 and 5), in page order.
const QStringList& accountColumns();

// Client 0094: the two questions of the rate update; true when both are answered yes.
bool askRateUpdate(Dialogs& d);
inline const QString kRateQuestion1 = QStringLiteral(
    "¿Desea actualizar la TASA DE REFERENCIA ANUAL EN LOS RANGOS con el valor de la Tasa Básica Pasiva?, esto"
    " afectará LOS NUEVOS CREDITOS Y LA REVISIÓN DE TASAS EN EL NÚCLEO CRÉDITO, DE NO ESTAR SEGURO PRESIONE \"NO\"");
inline const QString kRateQuestion2 = QStringLiteral(
    "El ejecutar este proceso AFECTA TODAS LAS TASAS DE INTERES DE LOS CRÉDITOS, ¿ESTÁ COMPLETAMENTE SEGURO?");

}  // namespace creditparam
