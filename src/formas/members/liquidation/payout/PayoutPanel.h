#pragma once
// The frame " Destino del sobrante de productos " of the liquidation screen as state and
// handlers, without a widget: the options "Solicitud" (a payment request on a bank
// account, kind 1), "Producto" (kind 3), "Cuenta Contable" (kind 4), "Cuenta Transitoria"
// (kind 5) and the hidden "Transferencia", the request type "Cheque"/"Trans/ND", the
// organisation's bank accounts (curctasbanc, the chosen row), the surplus movement type
// and the ledger and transit accounts. The screen calls a handler for each event (the
// user's or its own), then shows the state; tests call the same handlers. Messages and
// the transfer question go through LiquidationQuestions; the pay-out kind is the
// context's vpbn_genera.
#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/LiquidationQuestions.h"
#include "formas/members/liquidation/checks/LiquidationChecks.h"

#include "services/Installation.h"

class Connection;

namespace members::liquidation {

struct EditOutcome;

struct PanelOption {
    bool shown = true;
    bool enabled = false;
    bool ticked = false;
};

struct PayoutState {
    PanelOption chkcheque, chkproducto, chkCtaConta, chktransitoria;
    PanelOption chkndebito{false, false, false};   // "Transferencia": never shown
    int requestType = 1;                 // Opgtipsolic: 1 "Cheque", 2 "Trans/ND"
    bool requestShown = false;
    bool bankShown = false, bankEnabled = false;   // cmbcuenta and its label Lbtetiquet2
    bool bankFilled = false;             // the list shows the rows of curctasbanc
    int accountRow = -1;                 // the chosen row of curctasbanc
    bool movementShown = false;          // cbomoviliqu and "Tipo movimiento Sobrante:"
    QString movement;                    // the chosen movement type (code)
    bool ledgerShown = false, ledgerEnabled = false;   // TxtcCuenConta, its description, label and CmdBuscar1
    QString ledgerAccount, ledgerDescription;
    bool transitBoxShown = false, transitBoxEnabled = false;   // TxtcCuentaCont0 and Botonbuscacuenta1
    QString transitAccount;
    Decimal remainderShown;              // what the remainder box shows
};

class PayoutPanel {
public:
    PayoutPanel(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QString user,
                QString memberWord);

    const PayoutState& state() const { return m_state; }
    // The frame as the screen opens: every option disabled, the transit option shown for
    // 0220, 0032 or a transit liquidation, its box for 0220 or a transit liquidation.
    void opened();

    // What an edit of the screen left: the enabling rule, the remainder, the options a zero
    // remainder unticks and the controls hidden.
    void apply(const EditOutcome& out);
    // The pay-out enabling rule's answer applied.
    void applyEnabling(const PayoutOptions& options);
    // The screen sets the remainder box (remainderSet): every option unticked, a zero
    // one disabling them all, the transit-account rule, 0032's hidden account controls.
    void setRemainder(const Decimal& value);
    // The transit-account box and its search hidden (a member loaded with a negative
    // remainder where the transit-account rule applies).
    void hideTransitAccount() { m_state.transitBoxShown = false; }

    void tickCheque(bool ticked);                   // "Solicitud", by the clerk or the screen
    void tickProduct(bool ticked);                  // "Producto"
    void tickLedger(bool ticked);                   // "Cuenta Contable", by the clerk
    void tickTransit(bool ticked, bool byClerk);    // "Cuenta Transitoria"
    void chooseAccount(int row);                    // cmbcuenta
    void setRequestType(int type);                  // Opgtipsolic
    void chooseMovement(const QString& code) { m_state.movement = code; }
    // The account boxes left (or set by the screen): false keeps the focus there.
    bool ledgerAccountLeft(const QString& account);
    bool transitAccountLeft(const QString& account);

    // The bank list and its label hidden (select all with nothing offered) and, with
    // `accountControls` (client 0032), the request type and the account boxes too.
    void hideBankList(bool accountControls);
    // Back from the projection summary: "Solicitud", the debit note, "Producto", "Cuenta
    // Contable" and the bank list disabled and the request type hidden until the totals
    // change; client 0032 gets its two account options enabled and the account boxes,
    // the bank list and their labels hidden.
    void backFromSummary();

    // The pay-out kind the projection takes: vpbn_genera while an option is ticked, 1 when none is.
    int kindForProjection() const;
    // The request type the projection copies into prp_ctiposolic: "C", "T", or one blank without "Solicitud".
    QString requestTypeCode() const;

private:
    void requestFollowsCheque();
    // The request or the transit account takes the pay-out: "Producto", "Cuenta Contable"
    // and the debit note unticked, the ledger account hidden, the kind set.
    void takesThePayout(int kind);
    void recomputeFor0055();
    void hideLedger();
    void clearBankList();
    bool loadAccounts();
    // The banks marked as default: their code and default account; false when the read failed.
    bool defaultBank(QString* bank, QString* account);
    int lastRowOf(const QString& bank, const QString& account = {}) const;
    QString bankOfRow(int row) const;
    void transferCheck();
    void pairingOf0032(bool ticked);
    void transitStep(bool ticked);
    QString labourConditionAccount() const;
    void message(const QString& text, Dialogs::Icon icon = Dialogs::Icon::Stop,
                 const QString& title = QStringLiteral("Mensaje del sistema")) const;

    Connection& m_conn;
    LiquidationContext& m_ctx;
    LiquidationQuestions m_questions;
    Installation m_in;
    QString m_user, m_memberWord;
    PayoutState m_state;
};

}  // namespace members::liquidation
