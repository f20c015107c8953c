#pragma once
// What the loan lines of one receipt read once for all of them inside the receipt's
// transaction: the charges of the period of each credit line (the visit's loans often
// share their line) and the chart's entries of the accounts their journal lines checked.
// Neither is written by the apply, so a later line takes them as the first read them. It
// lives no longer than the receipt's transaction.
#include "formas/cashdesk/apply/ReceiptNumbers.h"

#include "db/Cursor.h"

#include <QHash>
#include <QString>

namespace cashdesk::apply::loans {

struct ReceiptLoanReads {
    // By credit line (trimmed): its charges of the period, as fun_cargosperiodo reads them.
    QHash<QString, Cursor> lineCharges;
    // The accounts the loan lines' journal lines checked so far.
    AccountBook chart;
};

}  // namespace cashdesk::apply::loans
