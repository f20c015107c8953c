#pragma once
// What the charge screen checks and runs around its statements, on the view-model:
// the twelve save checks in their order, the delete check, the work after a committed
// save for client 0020 and the rows of the listing.
//
// Save checks: the first (a deferral without its account) refuses the save but lets the
// later ones run; each later check that fails shows its message, sets the focus and ends
// the checks. The account is trimmed before it is checked, so any account given must be
// a posting account of the chart. With cost centres in use, the procedure
// Usp_Sel_Creditos_ValCtaCargosCos_Filter judges the account of the cost centre; it is
// not in the server catalogue (no rule of it is described), so a screen with cost
// centres on refuses with the failure of check 11 until one is registered.
//
// After a committed save, client 0020 checks a charge marked for future income with
// USP_Sel_General_CargaParamCargo_Filter and offers to disable what does not fit
// (USP_Upd_Creditos_SalvaParamCargo_Filter). Neither is in the server catalogue; a check
// that fails shows its failure and asks nothing.
#include "ChargeRules.h"

#include <QString>
#include <QStringList>

namespace charge {

inline const QString kCostCentreCheckProcedure = QStringLiteral("Usp_Sel_Creditos_ValCtaCargosCos_Filter");
inline const QString kFutureIncomeCheckProcedure = QStringLiteral("USP_Sel_General_CargaParamCargo_Filter");
inline const QString kFutureIncomeUpdateProcedure = QStringLiteral("USP_Upd_Creditos_SalvaParamCargo_Filter");
inline const QString kPrintCursor = QStringLiteral("CurCargos_0619");
inline const QString kPrintLayout = QStringLiteral("crrecargos");

// met_validsalvar: true when the save may go on; the focus of a refusal in form.focus.
bool saveChecks(ChargeForm& form, const ChargeSetup& setup, bool isNew);

// met_validborrar: a charge that a credit line lists in crcarapxli is not deleted; a
// failed look-up refuses too (its error shown).
bool deleteCheck(const QString& code);

// met_ejepostsalv for client 0020; unticks the future-income box after a "no".
void afterSave(ChargeForm& form, const ChargeSetup& setup);

// The numbered list of what does not fit: "1. " and the description, each on its line,
// in five pieces of under 250 characters; an entry that finds no piece is left out.
QString numberedList(const QStringList& descriptions);

// The listing's columns, read in code order into the print cursor.
const QStringList& printColumns();

}  // namespace charge
