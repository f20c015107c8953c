#pragma once
// The accounts the user leaves out of an analytic-ledger print (client 0160):
//  - when the exclusion may be chosen at all: exactly the two cases of the vertical
//    print and the vertical export by line over a range of two different accounts;
//  - the list the picker offers: the posting accounts of the range whose currency is
//    known, in code order (the positions the picker hands back count in this list);
//  - met_guardarcuentas: the marked positions turned into the accounts' codes, read from
//    the same list again. The codes travel as a list, never as text for a statement.
#include "AnalyticLedgerRequest.h"
#include "db/Cursor.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace analyticledger {

// E: whether the exclusion button is enabled, from the options and the two account boxes
// (their values without the mask's separators). Always false without the feature.
bool exclusionApplies(const Request& r, const QString& firstBox, const QString& lastBox);

// The picker's list between the two masked codes (ccuentacon, cdescripci); nullopt when
// it cannot be read.
std::optional<Cursor> exclusionList(Connection& c, const QString& first, const QString& last);

// The positions of "2,4": numbers from 1, anything else left out.
QList<int> positionsOf(const QString& elemselected);

// met_guardarcuentas: the codes (trimmed) of the list's rows at `elemselected`'s
// positions, in the list's order; positions past the list are ignored. On a failed read
// it shows "Inconsistencia al consultar el rango de cuentas seleccionado." and answers
// nullopt.
std::optional<QStringList> accountsAtPositions(Connection& c, const QString& first, const QString& last,
                                               const QString& elemselected);

}  // namespace analyticledger
