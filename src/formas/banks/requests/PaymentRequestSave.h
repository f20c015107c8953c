#pragma once
// The save of the payment-request screen: the save checks in their order, then one
// transaction in which BankDocumentSave::saveRequest writes the request (the number
// taken from the counter unchanged and refused when a request holds it, the funding
// class, the header, the budget commitments, the distributions, the lines), the caller's
// audit line, and the checked commit. Nothing is shown here: the screen shows the
// messages answered.
//
// A check that stops ends the checks; one that refuses is told and the later checks still
// run, so several messages may come back, in the order they are to be shown.
#include "PaymentRequestRules.h"

#include "formas/banks/documents/BankDocumentSave.h"

#include <functional>
#include <vector>

class Connection;

namespace requests {

struct PaymentRequestInput {
    bool modification = false;
    // The request's values as the screen holds them: the account, the number shown (a
    // modification's own), the beneficiary, the amount, the description as typed, the
    // user, the authorisation mark, the linked member and the kind.
    PaymentRequest header;
    HeaderSwitches switches;
    QDate movementDate, liquidationDate, workingDate;
    bool noFutureDates = false;          // prp_lnofechsup and prp_cnofechsup "S"
    // Client 0044: the master link active, the master kind chosen and its code.
    bool masterLinkActive = false;
    QString masterKind, masterCode;
    // The lines on screen with their distribution sets, the bank line included.
    std::vector<bankdocs::DocumentLine> lines;
    // The captions of the boxes the header's texts and amount came from (lower-case column
    // to caption), so that a value beyond its column names the box.
    QHash<QString, QString> captions;
};

struct PaymentRequestResult {
    bool ok = false;
    bankdocs::SaveResult::Step step = bankdocs::SaveResult::Step::None;
    std::vector<bankdocs::Message> messages;
    qint64 nnumdocume = 0;
    QString ctiposaldo;
};

class PaymentRequestSave {
public:
    // Run inside the transaction just before the commit (the group's audit line), with the
    // saved number; false fails the save with *error.
    using BeforeCommit = std::function<bool(qint64 nnumdocume, QString* error)>;

    PaymentRequestSave(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    // The checks alone (met_validsalvar): the messages in order; passed when none.
    std::vector<bankdocs::Message> check(const PaymentRequestInput& input);
    // The checks, then the request in its own transaction, made again once when another
    // workstation made it fail (busyretry).
    PaymentRequestResult save(const PaymentRequestInput& input, const BeforeCommit& beforeCommit = {});

private:
    PaymentRequestResult saveOnce(const PaymentRequestInput& input, const BeforeCommit& beforeCommit);

    Connection& m_c;
    Installation m_in;
};

}  // namespace requests
