#pragma once
// The header chain of a new bank document without widgets: the account step's types (the
// user's permission row, or the four types a new document may take) and its preselected
// type, and the type step's proposal (the counter as the number, whether the date and the
// number are open, the first status, the entry-date switch, line 1 of the bank). The
// screen calls these steps as the user moves through the boxes; tests call them alike.
#include "MovementRules.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/Installation.h"

#include <QString>

namespace movements {

// The account step's list: with the user's permission row for the account (accounts per
// user in use), CKS, DEP, NDB, NCR each when allowed; without one CKS, DEP, NCR, NDB.
CodeList typesForNewDocument(const AccountScope& scope, const QString& account);
// The type the list starts on: NDB when the account's default movement is "T" and NDB is
// offered, else the first; client 0336 entering a new movement: the first DEP.
QString preselectedType(const CodeList& types, const QString& ctipmovdef, bool client0336NewMovement);

// The columns of the account that the type step reads.
struct AccountTypeSettings {
    qint64 nconseccks = 0, nconsecdep = 0, nconsecncd = 0, nconsecndb = 0, nconseorde = 0;
    QString cincfeccks, cincfecdep, cincfecncr, cincfecndb, cincfecord;
    QString cmodcondep, cmodconncr, cmodconndb;
    QString cemicomdep, cemicomncr, cemicomndb;
    QString ctipmovdef;
    QString ccuentacon;
};
bool readAccountTypeSettings(Connection& c, const QString& account, const MovementSwitches& s, AccountTypeSettings* out);

struct TypeProposal {
    qint64 number = 0;            // the number box (vpbn_docuactual takes the counter)
    qint64 counter = 0;
    bool dateEditable = false;
    bool numberEditable = false;
    QString status;               // of a new document
    QString cincfecbco = QStringLiteral("N");
    bool noLigarVisible = false;  // "No Ligar Maestro", debit notes only
};
// The type step for `type` on the account; `numberInBox` is what the number box holds
// (kept for client E039's deposits).
TypeProposal typeStep(const Installation& in, const MovementSwitches& s, const AccountTypeSettings& a, const QString& type,
                      qint64 numberInBox);

// Line 1, the bank's own line: the amount on the debit for deposits and credit notes, on
// the credit for cheques, debit notes and requests.
struct BankLineAmounts {
    Decimal debit, credit;
};
BankLineAmounts bankLineAmounts(const QString& type, const Decimal& amount);

}  // namespace movements
