#pragma once
// The rules of a cash-desk user's record as data: the five user types with what each
// does to the five plain rights boxes, the character-mode rule, and the stored form of
// the cash-desk password (a hash; the sign-in to a desk verifies against it).
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::cashier {

// What a type does to the plain boxes (creimprime, ctransmora, cvedetprod, cvedetcred,
// cmanfectra).
enum class PlainBoxes {
    Free,           // "C", "A": all unlocked
    Locked,         // "S", "U": all locked, their ticks kept
    DetailForced,   // "O": ctransmora, cvedetprod and cvedetcred ticked and locked
};

struct UserType {
    const char* code;
    const char* caption;
    PlainBoxes boxes;
    bool worksAtDesks;   // may be assigned to a desk and sign in to it
};

// "C" Usuario Cajero, "A" Cajero Auxiliar, "S" Supervisor de Cajas, "U" Auditor de Cajas,
// "O" Departamento Cobros, in the list's order.
const std::vector<UserType>& userTypes();
// The type of a code; "C" for an unknown one.
const UserType& userType(const QString& code);
// The boxes a type ticks and locks.
inline constexpr const char* kForcedByCollections[] = {"chkctransmora", "chkcvedetprod", "chkcvedetcred"};

// The character-mode box may change only while a detail box is ticked; with both clear it
// is cleared and locked.
inline bool characterModeOpen(bool seesProducts, bool seesCredits) { return seesProducts || seesCredits; }

// The stored form of a typed cash-desk password: its hash (passwords::hash), never the
// text. Empty when it could not be made.
QString fun_encripclave(const QString& password, int mode = 0);
// Whether the cash-desk user `code` has the password `typed` (the desk's sign-in).
bool passwordMatches(Connection& c, const QString& code, const QString& typed);

}  // namespace cashdesk::cashier
