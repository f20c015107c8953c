#pragma once
// The annulment of a payment request, in one transaction: the account's row claimed; the
// request read as stored and the annul rules checked on it (a request applied, annulled
// or made elsewhere meanwhile is refused); for client 0087 with accounts per user the
// user's annulment permission on the account (baautctaus); the annulment number from
// nconsanord (bankcounters::claimNext, which leaves the counter past it); the request set
// to "U" with that number by an UPDATE that names status "O" and no annulment, and must
// touch one row; the "ORA" header in status "I" with the reason split at 250; the stored
// lines reversed; the benefit payments of the request "U". A request moves no balance and
// has no journal entry, so neither is touched. Any failing step rolls everything back and
// answers that step's message.
#include "formas/banks/annulment/BankDocumentAnnulment.h"
#include "formas/banks/documents/BankDocument.h"
#include "services/Installation.h"

#include <QString>
#include <functional>
#include <optional>

class Connection;

namespace requests {

struct RequestAnnulmentInput {
    qint64 nnumdocume = 0;        // the request ("ORD") on
    QString cctabancar;           // its account
    QString reason;              // at most 500 characters
    QString user;                 // vpbc_codusuario
    QString chosenMasterKind;     // client 0044: prp_maestroseleccionado
};

struct RequestAnnulmentResult {
    bool ok = false;
    enum class Step { None, Check, Begin, Account, Request, Permission, Number, Mark, Header, Lines, Benefits, Commit };
    Step step = Step::None;
    bankdocs::Message message;
    qint64 nnumdocume = 0;        // the "ORA" number
};

class RequestAnnulment {
public:
    // Run inside the transaction just before the commit (the audit line); false fails the
    // annulment with *error.
    using BeforeCommit = std::function<bool(const RequestAnnulmentResult& done, QString* error)>;

    RequestAnnulment(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    RequestAnnulmentResult annul(const RequestAnnulmentInput& input, const BeforeCommit& beforeCommit = {});

    // Client 0087 while accounts are limited per user (bactasusua holds rows): the refusal
    // when the user may not annul on the account, or the read failed; nothing otherwise.
    static std::optional<bankdocs::Message> permissionRefusal(Connection& c, const Installation& in, const QString& account,
                                                              const QString& user);

private:
    Connection& m_c;
    Installation m_in;
};

}  // namespace requests
