#pragma once
// What the budget maintenance reads besides the budget rows, with no widget: the budget
// calendar and block of coparametr, cost-centre mode, the transfer right of copreusude,
// and the twelve months of a row's balances. Each read tells a failure from an empty
// answer, so the screen shows the message that belongs to each.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <array>
#include <optional>

class Connection;

namespace budget {

struct BudgetPeriod {
    QString first;   // ciniperiod
    QString last;    // cfinperiod
};
// The budget period; the message that keeps the screen from opening otherwise.
struct PeriodRead {
    std::optional<BudgetPeriod> period;
    QString refusal;
};
PeriodRead readPeriod(Connection& c);

// The month lock's inputs, read anew each time; none when the read failed.
struct LockInputs {
    int budgetMonth = 0;    // cmespresup
    int closingMonth = 0;   // cmescierre
    bool oneCalendarYear = true;
    std::array<bool, 13> open() const;
};
std::optional<LockInputs> readLock(Connection& c);

// cblockpres: "N" blocks the budget. None when the read failed.
std::optional<QString> readBlock(Connection& c);

// Cost-centre mode: a row of codistcdep1 with a centre and cmodifpres "S". None when the
// read failed.
std::optional<bool> readCentreMode(Connection& c);

// Cost-centre mode's opening read: the distribution rows with cmodifpres "S" and the
// usable centres of vr_modulos_ccostoxdepto with cmodifpres "S". False when either read
// failed (the screen says so and opens all the same).
struct BudgetCentres {
    Cursor settings;
    Cursor usable;
};
bool readBudgetCentres(Connection& c, BudgetCentres* out);

// The user may set a row's transfer flag (a row of copreusude). A failed read is no right.
bool mayTransfer(Connection& c, const QString& user);

// The posting account's description ("e" Spanish, otherwise English), trimmed; empty
// when there is no such posting account or the read failed.
QString accountDescription(Connection& c, const QString& language, const QString& account);
// A centre's description; none when the read failed.
std::optional<QString> centreDescription(Connection& c, const QString& centre);

// Inside a save's transaction, before a new budget row is inserted: claims the row's key
// (account, centre) by writing it and taking it back, so that a second workstation
// inserting the same account and centre at once waits for this one and then fails here,
// with the message of a row that already exists, instead of at its insert. False (and
// nothing left written) when the key is taken.
bool claimBudgetKey(Connection& c, const QString& account, const QString& centre);
inline const QString kBudgetRowExists = QStringLiteral("La cuenta de presupuesto que desea guardar ya existe. Favor Verificar");

// The balances view (cursaldos): one row per month, mes .. saldo and cuenta, of the row
// of this account (and centre in cost-centre mode). The "Saldo" is the available amount,
// which subtracts what was transferred out. False when the read failed or found no row.
bool readBalances(Connection& c, const QString& account, const std::optional<QString>& centre, Cursor* out);

// The month names "Enero" .. "Diciembre" ("Setiembre").
QString monthName(int month);

}  // namespace budget
