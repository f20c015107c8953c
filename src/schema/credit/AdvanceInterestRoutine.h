#pragma once
// The procedure one installation asks for the interest a loan collects in advance, and
// the member's next payroll cut-off date that it and the charge calculation share.
#include "db/Connection.h"

#include <QDate>
#include <QString>

class ServerCatalog;

namespace schema::credit {

inline const QString kAdvanceInterestProcedure = QStringLiteral("USP_CW_GEN_CREDITOS_ConsulInterAdela");

// The next cut-off date of the member's payroll type at the member's employer: the date
// part of dfecCorte1..4 of the first of ccodplani1..4 (in that order) equal to the
// member's ctipoplani; a null date when none matches, the date is null or the member or
// the employer has no row. False when the read fails (the engine's text in lastError()).
bool memberNextCutoff(Connection& c, const QString& memberId, QDate* cutoff);

// USP_CW_GEN_CREDITOS_ConsulInterAdela (line, member, amount, amount, 0, term or
// instalment, date, 0, 1, 0, annual rate, output interest, date, output code): one row
// whose first column is the interest collected in advance from the date to the member's
// next cut-off (0 when that is not after the date) on the amount, over a 360-day year
// for a line of day base 1 and 365 otherwise, at six decimals; its second column is the
// output code, "00".
void registerAdvanceInterestRoutine(ServerCatalog& catalog);

}  // namespace schema::credit
