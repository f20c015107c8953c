/*
 * Answers lookups in a fixed table of user types and hands the hashing and checking of cash-desk
 * passwords to the passwords service.
 */
#include "CashierRules.h"

#include "db/Connection.h"
#include "services/Passwords.h"

namespace cashdesk::cashier {

const std::vector<UserType>& userTypes() {
    static const std::vector<UserType> t = {
        {"C", "Usuario Cajero", PlainBoxes::Free, true},
        {"A", "Cajero Auxiliar", PlainBoxes::Free, true},
        {"S", "Supervisor de Cajas", PlainBoxes::Locked, false},
        {"U", "Auditor de Cajas", PlainBoxes::Locked, false},
        {"O", "Departamento Cobros", PlainBoxes::DetailForced, false},
    };
    return t;
}

const UserType& userType(const QString& code) {
    for (const UserType& t : userTypes())
        if (code.trimmed() == QLatin1String(t.code)) return t;
    // The fallback for an unknown code is the first row, so "C" must stay first in the table.
    return userTypes().front();
}

QString fun_encripclave(const QString& password, int) { return passwords::hash(password); }

bool passwordMatches(Connection& c, const QString& code, const QString& typed) {
    const Value stored = c.scalar(QStringLiteral("SELECT cclaveusua FROM causuarios WHERE ccodusuaca = ?"), {code.trimmed()});
    // A null stored value is refused before verify is called.
    return !stored.isNull() && passwords::verify(typed, stored.toString().trimmed());
}

}  // namespace cashdesk::cashier
