#pragma once
// Where the remainder of a liquidation is paid, as the voucher prints it and the
// printable liquidation's header records it: the bank-account text vpbc_nombanco, the
// transfer legend vpbc_emiteleyenda and the account note vlcc_muestracoment.
//   - Clients 0114, 0070 and 0044 (0044 always, the others for a payment request by
//     transfer): 0070 and 0044 the member's account at the bank of the chosen bank
//     account (IBAN when given), 0114 the chosen bank account itself; the text is
//     " nº " + account + " del " + bank, the note "S", the legend only for 0044.
//   - Every other client, for a payment request by transfer: the legend, and " " +
//     account + " del " + bank of the member's account from the newer procedure (client
//     0020's switch) or his default account.
//   - Otherwise nothing.
#include "formas/members/liquidation/LiquidationContext.h"

#include "services/Installation.h"

class Connection;

namespace members::liquidation {

// The pay-out panel as the voucher reads it.
struct PayoutChoice {
    bool chkcheque = false;      // "Solicitud"
    int opgtipsolic = 1;         // 1 "Cheque", 2 "Trans/ND"
    bool chkctaconta = false;    // "Cuenta Contable"
    QString cmbcuenta;           // the bank account chosen (its shown text is its number)
};

struct RemainderAccount {
    QString vpbc_nombanco;
    bool vpbc_emiteleyenda = false;
    QString vlcc_muestracoment = QStringLiteral("N");
    QString problem;   // the member's account could not be read (clients 0070 and 0044)
};

RemainderAccount remainderAccount(Connection& c, const LiquidationContext& ctx, const Installation& in,
                                  const PayoutChoice& payout);

// The member's default bank account (IBAN when given) and its bank's name; empty when he
// has none or the read failed.
struct MemberAccount {
    QString account, bank;
};
MemberAccount defaultMemberAccount(Connection& c, const QString& member);

}  // namespace members::liquidation
