#pragma once
// The save of a bank document (a cheque, deposit, credit or debit note) of the
// bank-movements screen: the checks, then one transaction that writes the header, moves
// the account's balances, sets the number's counter, writes the journal entry when the
// account's settings call for it, adds the exchange-difference lines, records a
// beneficiary without a member record, writes the ledger lines (cost-centre
// distributions expanded) and the bank reference, and commits. Any failing step rolls
// everything back and answers that step's message; nothing is shown or printed here.
//
// Inside the transaction the account's row is claimed first, so the balance that decides
// the overdraft, ctiposaldo and the bank line's account is the one the save moves; a
// modification gives its old amount back before it weighs the new one.
#include "BankDocument.h"

#include "services/Installation.h"

#include <functional>

class Connection;

namespace bankdocs {

class BankDocumentSave {
public:
    // Run inside the transaction just before the commit (the group's audit line); false
    // fails the save with *error.
    using BeforeCommit = std::function<bool(const SaveResult& saved, QString* error)>;

    BankDocumentSave(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    SaveResult save(const DocumentInput& d, const BeforeCommit& beforeCommit = {});

private:
    Connection& m_c;
    Installation m_in;
};

}  // namespace bankdocs
