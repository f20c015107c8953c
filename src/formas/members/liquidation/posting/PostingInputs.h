#pragma once
// What the liquidation posting reads of the main form besides the context: the pay-out
// panel's choices, the member's name as the form shows it and the signed-in user.
#include <QString>
#include <functional>

namespace members::liquidation {

struct PostingInputs {
    bool chkcheque = false;     // "Solicitud": the pay-out goes through a payment request
    bool chkproducto = false;   // "Producto": the surplus goes to the surplus product (the surplus steps)
    QString cmbcuenta;          // the bank account shown in the pay-out panel
    int opgtipsolic = 1;        // the request type: 1 "Cheque", 2 "Trans/ND"
    bool chktransitoria = false;   // "Cuenta Transitoria"
    QString txtccuenconta;      // the ledger account the surplus goes to (kind 4)
    QString txtccuentacont0;    // the transit account (kind 5)
    QString cbomoviliqu;        // the movement type chosen for the surplus (the surplus steps)
    QString memberName;         // txtcnombreaso (the journal entry)
    QString memberWord = QStringLiteral(" Asociado ");   // the member word of the messages
    QString user;               // vpbc_codusuario
    // Set by the firm run inside its transaction: the writes whose answers nothing later
    // reads (the product items' delete, the products' freeze, the journal entry's header
    // and lines) go ahead (Connection::sendAhead), and the first of them that fails calls
    // this with the problem its step gives when it fails at once. Unset: each is answered
    // at once.
    std::function<void(const QString& problem)> aheadRefused;
};

}  // namespace members::liquidation
