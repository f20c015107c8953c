#pragma once
// What the bank set-up screens read alike: the lists of banks, currencies and entry
// types they show, the search of bank accounts within the user's scope, and the check
// of a posting account of the chart.
#include "clases/maintenance/GuardedColumns.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/AccountScope.h"

#include <QString>
#include <optional>

class cmbingrsql;

namespace banks {

// Each list shows its code, the separator and its name, and stands for the code. False
// when the read failed (the list is left empty).
// Banks: every bank of bainstbanc, as "code name".
bool loadBanks(cmbingrsql* list);
// Currencies: every currency of comoneda, as "code description".
bool loadCurrencies(cmbingrsql* list);
// Entry types of cotipasien usable outside the entry editor (cutilconta = "S"); with
// `numberedOnly` only those that number their entries (cmanconsec = "S"); each shown
// as the type, `blanks` blanks and its description.
bool loadEntryTypes(cmbingrsql* list, bool numberedOnly, int blanks);

// The search of bank accounts over `table` (bactasbanc, or a join naming it), narrowed
// to the user's accounts while the restriction is on. `column` is the account column as
// the statement names it.
BusquedaSpec accountSearch(const AccountScope& scope, const QString& table, const QString& column,
                           const QString& columns, const QString& headings, const QString& widths,
                           const QString& title);

// Whether `account` (as the chart stores it, trimmed) is a posting account of the chart
// (cocatalogo.cauxiliarc = "S"); nothing when the look-up failed.
std::optional<bool> isPostingAccount(const QString& account);

// The accounting parameter cmodctacon ("S": the bank screens may change the ledger
// accounts of a bank account); nothing when the parameters cannot be read.
std::optional<bool> ledgerChangesAllowed();

// Inside the save of a bank account: the counters the user changed (the guarded columns
// the update assigns) still hold what the screen showed. False with the message to show
// in *message: `moved` when a document or process moved one meanwhile, the engine's
// error when the check itself failed.
bool accountStillAsShown(const GuardedColumns& guard, const SaveStatement& s, const QString& moved, QString* message);

}  // namespace banks
