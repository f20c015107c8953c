#pragma once
// What the run of the products-per-member report does to its rows (final_0157) after the
// statement: amounts to local currency, the quotas paid, the quota bounds and the zero
// filters of the two per-instance layouts.
#include "ProductsPerMemberOptions.h"

#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;
class Dialogs;

namespace savingsreports {

// met_convertirlocal: every row in another currency than the local one gets its amounts
// multiplied by the selling rate of the day and the local currency's code and name. The
// amounts are the quota, principal and interest for the member and department lists,
// principal and interest for the product and employer groupings. Each currency's rate
// is read once. False after the message when a rate cannot be read or the day has none:
// the rows are then left as they were and the run prints nothing.
bool met_convertirlocal(Connection& c, Dialogs& d, Cursor& rows, Grouping grouping, const QDate& day);

// met_cantcuotas for every row at once: the movements adding to each instance (type
// operator "+"), counted in one grouped read (only those of `product` when one is
// chosen) and joined back to the rows by member, product and instance number. False
// after the message when the count cannot be read; the counts then stay 0.
bool met_cantcuotas(Connection& c, Dialogs& d, Cursor& rows, const QString& product);

// Client 0020's column ntasa: TasaInteresproducto of each row's product for its principal
// plus interest, with the tiers read once. False after the message when they cannot be read.
bool fillProductRates(Connection& c, Dialogs& d, Cursor& rows);

// The rows whose count of quotas paid is outside [minimum, maximum] are removed; bounds
// 0 and 0 filter nothing.
void applyQuotaBounds(Cursor& rows, int minimum, int maximum);

// The zero filters: an unchecked box drops the zero rows of its kind (percentage
// instances for "Porcentaje = 0", fixed-quota instances for "Cuota  = 0"), a checked box
// keeps only them.
void applyZeroFilters(Cursor& rows, bool percentZero, bool quotaZero);

}  // namespace savingsreports
