#pragma once
// Signing in to a cash desk (cafpentrar's process): the free desks assigned to the
// signed-in user, and the check of that user's cash-desk password.
//
// The password is verified against the stored hash of causuarios.cclaveusua, read by the
// user's code alone; a user without a cash-desk row (or without a hash) is verified
// against the decoy, so every refusal costs one verification and says the same. Failed
// tries are counted per cash-desk user in the database (nintentos, dultintent): the count
// goes on when the window is opened again, a success resets it, and at the third failure
// the user's tries are refused for five minutes after the last one. A count whose last
// failure is older than that starts again. Every attempt is audited ("30" accepted, "31"
// refused) with the desk; the typed text is never logged, shown or kept.
#include <QString>

#include <functional>
#include <vector>

class Connection;

namespace cashdesk::window {

struct OfferedDesk {
    QString name;   // cdetalleca
    QString code;   // ccodigocaj
};

// The free desks assigned to `user` (causrxcaja), in the order read; false with the
// engine's text in the connection when the read fails.
bool offeredDesks(Connection& c, const QString& user, std::vector<OfferedDesk>* out);

class DeskSignIn {
public:
    static constexpr int kMaxFailures = 3;
    static constexpr int kLockMinutes = 5;

    enum class Outcome {
        Accepted,    // the password is right and the user is a cashier ("C" or "A")
        NotCashier,  // the password is right but the type may not enter a desk
        Refused,     // wrong password (or unknown user); tries left
        LockedOut,   // the third failure, or a try within the lock period after it
        Failed,      // a statement failed
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int failures = 0;     // the user's failed tries after this one
        QString userType;     // ctipousuar of a matched user
    };

    // How a typed text is checked against an encoded hash; tests count the calls.
    using Verifier = std::function<bool(const QString& typed, const QString& encoded)>;
    explicit DeskSignIn(Connection& c, Verifier verify = {});

    // Checks the password of cash-desk user `user` (the signed-in application user) for
    // entering `desk`.
    Result check(const QString& user, const QString& typed, const QString& desk);

    // The messages of the refusals, with the title "Mensaje del sistema".
    static QString wrongPasswordMessage();   // "Clave incorrecta"
    static QString lockedOutMessage();       // "Ha fallado tres intentos, intente luego"
    static QString notCashierMessage();      // "El usuario no esta definido como cajero"

private:
    void audit(const QString& desk, bool accepted);
    Connection& m_conn;
    Verifier m_verify;
    int m_unknownFailures = 0;   // tries of a code without a cash-desk row, in this window
};

}  // namespace cashdesk::window
