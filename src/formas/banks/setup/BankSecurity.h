#pragma once
// The bank security parameters (gesegurban) as the bank screens read them: the switches
// that open the counters, the liquidation-date option and the reconciliation period and
// balances of a bank account, read at the moment they are needed. And the column list
// of the security screen, a pure function of the installation.
#include "services/Installation.h"

#include <QStringList>
#include <optional>

namespace banks {

struct BankSecurity {
    bool countersOpen = false;            // csegurbanc not "N" ("Modificar consecutivos")
    bool liquidationDateOpen = false;     // cutifecliq not "N"
    bool reconciliationPeriodOpen = false;  // cmodconcil "S"
    bool reconciliationBalancesOpen = false;  // cmodsalcon "S"
    QString csegurbanc;                   // as stored, for the checks that name it
};
// The row; nothing when it cannot be read (no row counts as unreadable).
std::optional<BankSecurity> readBankSecurity();

// What the security screen reads and writes of the optional columns.
struct BankSecuritySwitches {
    bool pergensoli = false;   // prp_pergensoli: the column exists
    bool nofechsup = false;    // prp_lnofechsup
    bool actimaest = false;    // prp_cactimaest
    bool hostToHost = false;   // prp_usaconsh2h: both columns exist and the client is 0444
    bool pergensoliShown = false;   // the box is shown for client 0094 only
    static BankSecuritySwitches of(const Installation& in);
};
// The columns in the screen's order, each optional one by its own switch.
QStringList bankSecurityColumnList(const BankSecuritySwitches& s);

}  // namespace banks
