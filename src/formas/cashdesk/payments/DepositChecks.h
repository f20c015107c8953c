#pragma once
// The checks of a document's number and of the bank reference that some installations
// make while a form of payment is entered: client 0004's deposit number not yet used at
// the desks, and for client 0094 (behind the probes of its bank-deposit procedures) the
// deposit number not repeated at the bank (met_deposiduplicado), the desk's deposit
// account (met_datoscuenta) and the reference not yet held in bareferban. Every value is
// a bound parameter; each check shows its own message.
#include "services/Installation.h"

#include <QString>

class Connection;

namespace cashdesk::payments {

// Client 0004: true when a desk deposit already has the trimmed document as its number
// (the message shown, "Grabar" to be disabled). A failed read is shown and answers true.
bool depositNumberTaken(Connection& c, const QString& document);

// met_deposiduplicado: true when no deposit of the bank has that number (compared
// without leading zeros), in the current headers and, where the installation keeps it,
// their history; both are searched and each hit shows its message.
bool met_deposiduplicado(Connection& c, const Installation& in, const QString& typed, const QString& bank);

// The bank reference feature: bareferban has its reference column and the deposit-account
// procedure that met_datoscuenta calls exists.
bool referenceFeature(const Installation& in);

struct DepositAccount {
    QString bank, account, type, reference;
    QString message;   // when the look-up failed
};
// met_datoscuenta: the desk's deposit account at the bank in the page's currency; false
// with the message when the procedure fails or finds no account.
bool met_datoscuenta(Connection& c, const QString& desk, const QString& currency, const QString& user,
                     const QString& bank, const QString& typedReference, DepositAccount* out);
// Whether bareferban holds the reference for that bank, account and type; a failed read
// answers true with the engine's text in `error`.
bool referenceTaken(Connection& c, const DepositAccount& a, QString* error = nullptr);

}  // namespace cashdesk::payments
