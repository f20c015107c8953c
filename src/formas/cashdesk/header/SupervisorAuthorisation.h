#pragma once
// A cash-desk supervisor's authorisation of a receipt (what cafpsuperv checks): the
// supervisor types a code and password; the code must be a cash-desk user of type "S"
// ("Supervisor de Cajas") other than the cashier who captured the receipt, and the
// password is verified against the stored hash through passwords (the decoy for a code
// without one, so every refusal costs one verification and a wrong code says the same as
// a wrong password). Every authorisation is audited "17" and every refusal "20", with the
// member, the cashier and the supervisor; the typed password is never logged or kept.
#include <QString>

#include <functional>

class Connection;

namespace cashdesk {

class SupervisorAuthorisation {
public:
    enum class Outcome { Accepted, WrongPassword, NotSupervisor, OwnReceipt, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString message;   // empty when accepted
    };
    using Verifier = std::function<bool(const QString& typed, const QString& encoded)>;

    SupervisorAuthorisation(Connection& c, QString cashier, QString memberId, Verifier verify = {});

    Result authorise(const QString& supervisor, const QString& typed);

    static QString wrongPasswordMessage();   // "Usuario o clave incorrectos"
    static QString notSupervisorMessage();   // "El usuario no es supervisor de cajas"
    static QString ownReceiptMessage();      // "El cajero no puede autorizar su propio recibo"

private:
    void audit(bool accepted, const QString& supervisor);
    Connection& m_conn;
    QString m_cashier, m_member;
    Verifier m_verify;
};

}  // namespace cashdesk
