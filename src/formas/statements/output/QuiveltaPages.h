#pragma once
// One member's page image for the printing house of client 0225 ("QUIVELTA"): fixed
// columns on a pre-printed page with four areas of fixed height (contributions, other
// products, credits, guarantees), each line without its CR LF. The lines arrive with the
// products first (by group code, the contributions of group "0001" before the others),
// then the credits, then the guarantees.
#include "db/Cursor.h"

#include <QDate>
#include <QStringList>

namespace statements {

// The period line: "DEL " + start + " AL " + the statement date, right-aligned in 64.
QString quiveltaPeriodLine(const QDate& start, const QDate& statementDate);

// datos_0158 (its first row) and the member's lines; `periodStart` is the first day of
// the statement's period.
QStringList quiveltaPage(const Cursor& datos, const Cursor& lines, const QDate& statementDate, const QDate& periodStart);

}  // namespace statements
