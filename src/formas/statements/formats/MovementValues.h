#pragma once
// met_valores: what was deducted from one member at one payroll cut-off (client 0240's
// format 45): cur_valores, one row of 46 amounts (v1-v21 products 0001-0021, v22 zero,
// v23-v46 credit lines 0000000001-0000000024) and the total deducted. Two grouped reads,
// one of the products' movements and one of the credits' transactions, the member held to
// its employer and payroll type. Several movements of a product at the cut-off are summed.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace statements {

struct MovementValues {
    Cursor cur_valores;       // one row, v1 .. v46
    Decimal vpbn_mtodedgen;   // the products' other than 0001 and every credit line's
};

// None after the message when a read failed (the member's statement is then not
// printed with partial columns).
std::optional<MovementValues> met_valores(Connection& c, const QString& memberId, const QString& employer,
                                          const QDate& cutOff, const QString& payrollType);

}  // namespace statements
