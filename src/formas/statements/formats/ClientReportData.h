#pragma once
// The report data three clients take from their server routines, and client 0186's
// interest of the month: each a step of one member's dispatch over its lines as the
// dispatch holds them. The routine calls show no message when they fail (the error log
// keeps the engine's text) and leave the lines and texts as they are.
#include "StatementRoutes.h"

#include "formas/statements/gathering/RunOptions.h"

#include <QDate>
#include <QString>

class Connection;

namespace statements {

// Client 0010's foreign-currency credits (met_selpresmonext), at format 1 where the server
// has Usp_Sel_Cobros_CargaGrupMonExt_Filter: the titles of the two credit groups into
// `localTitle` and `foreignTitle` (kept from member to member, as the screen keeps them),
// then every line of a credit in another currency than the local one becomes kind "Q".
void foreignCredits0010(Connection& c, const RunOptions& run, const QDate& rateDate, StatementReport& r,
                        QString& localTitle, QString& foreignTitle);

// Client 0186's monthly terms: each credit's n_cuotas from
// FUN_COBROS_TraePlazoMensualCreditoAsoc_Filter (one call per credit, whatever its lines);
// at 018600 with format 45 the column montoisr, each line's charges of the first movement
// of origin "53" of its product instance (in a history run only within the closing's month
// up to its day), from one read for the member; then the lines in the order of grupo.
void monthlyTerms0186(Connection& c, const RunOptions& run, StatementReport& r);

// Client 0067's format 12: "MOROSO EN OPERACIONES" when Fun_Sel_Estatus_Asociado_Key
// answers a status beginning with "P", else blank.
void arrearsStatus0067(Connection& c, const RunOptions& run, StatementReport& r);

// Client 0186's interest of the month (its grouped statement, before the grouping): the
// interest of the first movement of type "0011" in the statement's month of each product
// of group "AOAP" becomes ninteract of every line of that product and member, from one
// read for the member. False when the read fails (the caller shows its message).
bool interestOfTheMonth0186(Connection& c, const QDate& statementDate, StatementReport& r);

}  // namespace statements
