#pragma once
// The rules of the members' bank accounts (asfpctaban) that need no widget: the switches
// and the column list as functions of the installation, when the IUC is asked, the search,
// the statements of a save, and the checks that read other accounts.
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "db/SqlFilter.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace memberaccounts {

struct Switches {
    bool iban = false;            // ccuentiban exists
    bool transferBank = false;    // ccodbancas exists, client 0498
    bool iuc = false;             // nnumeroiuc exists, client 0163
    bool clientAccount = false;   // client 0015: "Utilizar Cuenta Cliente" and its bank
    bool lettersByBank = false;   // client 0017: letters at the institutions that allow them
    bool oneDefault = false;      // clients 0010 and 0035: one default account in all
    static Switches of(const Installation& in);
};

// The insert's columns: the nine of every database, then the IBAN, the transfer bank and
// the IUC as their switches are on.
QStringList columns(const Switches& s);

// One account as the screen holds it.
struct Account {
    QString member, number, type, bank;
    bool isDefault = true;
    QString currency, clientNumber, clientBank;
    bool useClient = false;
    QString iban, transferBank, iuc;
};
// The row's identity: member, account type, member bank and account number.
struct Key {
    QString member, type, bank, number;
    bool isEmpty() const { return member.isEmpty() && number.isEmpty(); }
};
Key keyOf(const Account& a);

// The IUC is asked while its switch is on, the member bank is "01" and the account is
// the default one.
bool iucAsked(const Switches& s, const QString& bank, bool isDefault);

// The accounts' search, limited to the member in member mode.
BusquedaSpec accountSearch(const Switches& s, const SqlFilter& memberOnly);
// The member search of the id box's button.
BusquedaSpec memberSearch();

// The statements: the insert's values (codes zero-filled to two), the update's
// assignments on the row the modification began with (the IUC only while asked, so a
// stored IUC stays otherwise).
ColumnValues insertValues(const Switches& s, const Account& a);
ColumnValues updateValues(const Switches& s, const Account& a);
ColumnValues condition(const Key& k);
QString zeroFilled(const QString& code);

// The institution of a member bank (asinstbanc.ccodinstit) and its name; nothing when
// the read failed, an empty code when the bank has none.
struct Institution {
    QString code, name;
};
std::optional<Institution> institutionOf(Connection& c, const QString& bank);

// The checks that read other accounts; each answers nothing when its read failed.
// The member's default accounts at any bank of the chosen bank's institution, leaving out
// the row `except` (a new row leaves out nothing).
std::optional<int> defaultsAtInstitution(Connection& c, const QString& member, const QString& bank, const Key& except);
// Whether the member has another account of that number at a bank of the same institution.
std::optional<bool> numberTakenAtInstitution(Connection& c, const Account& a, const Key& except);
// Whether the member has another default account at any institution.
std::optional<bool> otherDefault(Connection& c, const QString& member, const Key& except);
// Whether an account of a member with another identity number carries the IBAN.
std::optional<bool> ibanOfAnotherPerson(Connection& c, const QString& iban, const QString& member);
// The letters flag of the member bank's institution: "S" any characters, else digits;
// nothing when the read failed or found no institution.
std::optional<bool> lettersAllowed(Connection& c, const QString& bank);
// gesegurban.nlongcuent, 0 without a row; nothing when the read failed.
std::optional<int> clientAccountLength(Connection& c);

}  // namespace memberaccounts
