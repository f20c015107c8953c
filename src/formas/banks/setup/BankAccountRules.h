#pragma once
// The rules of the bank-account screen (bafpctaban) that depend only on settings and
// values, as data and pure functions, so that every mode, switch and installation runs
// as a case:
//   - the switches of the installation (IUC numbers, default batch formats, payment
//     vouchers) and the column list they give;
//   - which control is open in each mode, under the accounting and security settings,
//     the boxes ticked and whether the account already works with investments;
//   - which field a save names as missing, in the two label sets.
#include "services/Installation.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace banks {

struct BankAccountSwitches {
    bool iuc = false;       // prp_iuc: client 0163 and asctasbanc has nnumeroiuc
    bool format = false;    // prp_cusaformat: client 0008 and bactasbanc has cformalote and cusaformat
    bool voucher = false;   // the payment-voucher row: client 0381
    static BankAccountSwitches of(const Installation& in);
};

// The group's columns: the record's order, then nnumeroiuc with the IUC switch, then
// cusaformat and cformalote with the format switch.
QStringList bankAccountColumnList(const BankAccountSwitches& s);
// Written by the bank-account screen: the columns of the list.
// Not changed by an update: what a bank document moves or a bank account never changes.
const QStringList& columnsKeptOnUpdate();
// Counters and reconciliation values that other processes move while the screen shows
// them: an update writes them only when the user changed them and they still hold the
// value shown.
const QStringList& guardedAccountColumns();

enum class AccountMode { Browse, New, Modify };

// What the lock rules look at.
struct AccountLockState {
    AccountMode mode = AccountMode::Browse;
    bool ledgerChanges = false;            // coparametr.cmodctacon "S" (false when unreadable)
    bool countersOpen = false;             // gesegurban.csegurbanc not "N"
    bool liquidationDateOpen = false;      // gesegurban.cutifecliq not "N"
    bool reconciliationPeriodOpen = false;   // gesegurban.cmodconcil "S"
    bool reconciliationBalancesOpen = false;  // gesegurban.cmodsalcon "S"
    BankAccountSwitches switches;
    bool iucBank = false;                  // the bank chosen is "0001"
    // Boxes as they stand.
    bool overdraft = false, requests = false, investments = false, manualTransfers = false, formatTicked = false;
    bool overdraftRefused = false;         // the overdraft was refused for a negative balance
    bool investmentsInUse = false;         // met_inversion: investment balance or counters above 0
};

using LockRule = std::function<bool(const AccountLockState&)>;
// One row of the lock table: the controls (blank-separated objectNames) and whether
// they are open while browsing, for a new account and while modifying.
struct LockRow {
    const char* controls;
    LockRule browse, create, modify;
};
const std::vector<LockRow>& accountLockTable();
// Whether the control is open in that state (false for a control the table lacks).
bool isOpen(const QString& control, const AccountLockState& state);
// Every control of the table.
QStringList lockedControls();

// The save check's first step: the name of the first missing field, or empty.
struct AccountSaveFields {
    bool securityRead = true;
    bool countersOpen = false;   // csegurbanc not "N"
    bool ledgerChanges = false;  // cmodctacon "S"
    QString bank, account, fullAccount, currency, name, ledgerAccount;
    // Cheques, deposits, credit notes, debit notes, requests, then their annulments.
    std::vector<qint64> counters;
    int month = 1;
};
QString missingAccountField(const AccountSaveFields& f);

}  // namespace banks
