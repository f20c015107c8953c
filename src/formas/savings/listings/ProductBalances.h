#pragma once
// The product balances up to a date (defrcarsal): per product, its instances split on the
// report date into an inactive part (last manual update on or before the product's cut
// date) and an active part (after it), with their count and principal and the deposits and
// withdrawals of each part's own instances: the inactive part's up to the cut date at
// 00:00, the active part's after it up to the report date's 23:59:59. The total adds the
// two parts. The cut date is the report date less the product's inactivity days (365 when
// not set), one per product. One statement per data set over every chosen product.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

namespace productbalances {

struct Request {
    int products = 1;   // 1 all, 2 one
    QString product;
    int kind = 1;       // 1 detailed, 2 summary
    QDate date;         // the report date
};
QString refusal(const Request& r);

// The report date less `days` (365 when 0 or below).
QDate cutDate(const QDate& date, int days);

// Detailed rows (CurCartAho_0163): three per product read ("AC", "IN", "TO"), by product
// code then part. False when a statement failed.
bool detail(Connection& c, const Request& r, Cursor* rows);

// Summary rows (CurResumen_0163): the movement amounts of each part by movement-type name
// and operator, "ACR", "ACS", "INR", "INS"; the four totals beside.
struct Totals {
    Decimal actisuma, actirest, inacsuma, inacrest;
};
bool summary(Connection& c, const Request& r, Cursor* rows, Totals* totals);

}  // namespace productbalances
