#pragma once
// The rows of the overdue quotas (defrcuoatr), the maturities (defrvencim) and the rate
// tiers (defrtiptas), and the refusals of their print buttons. Dates are counted against
// the working date in C++ and bound as timestamps; the member, product and condition are
// bound values; the date column is one of two fixed names.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

namespace duereports {

inline const QString kMissing = QStringLiteral("Falta información para poder generar el reporte, favor verificar");

// The instance's last manual update (the cash desk) or last payroll update.
enum class UpdateDate { None = 0, Manual = 1, Payroll = 2 };
QString dateColumn(UpdateDate d);   // dfecactman / dfecactpla

// A member's name in its three parts (characters 1-12, 13-24, 25-42), each without
// trailing blanks, joined by single blanks.
QString memberName(const QString& stored);

struct OverdueRequest {
    QDate today;
    int members = 2;     // 1 all, 2 one (member)
    QString member;
    int products = 1;    // 1 all, 2 one (product)
    QString product;
    UpdateDate date = UpdateDate::Payroll;
    int days = 0;
    int order = 1;       // 1 product code, 2 member's name, 3 days overdue
};
// The refusal message, empty when the request can run.
QString refusal(const OverdueRequest& r);
// The bound: the working date less the days.
QDate overdueBound(const OverdueRequest& r);
// The instances whose chosen date is on or before the bound (any status, any balance),
// with the name in three parts and nnumcantdi, the whole days since that date.
bool overdueQuotas(Connection& c, const OverdueRequest& r, Cursor* rows);

struct MaturityRequest {
    QDate today;
    int products = 1;    // 1 all, 2 one
    QString product;
    int kind = 2;        // 1 by term, 2 by cut-off
    int days = 0;
    QString condition = QStringLiteral("99");   // "99": every condition
};
QString refusal(const MaturityRequest& r);
// By term: either date within [today 00:00, today + days 23:59:59]; by cut-off: either
// date on or after today 00:00. By product code, then instance number.
bool maturities(Connection& c, const MaturityRequest& r, Cursor* rows);

// The rate tiers of every product (empty code) or of one, by product code.
bool rateTiers(Connection& c, const QString& product, Cursor* rows);

}  // namespace duereports
