#pragma once
// The checks the liquidation screen runs before it projects or settles a member, without
// a widget, over the screen's context: the member's pending loan requests and frozen
// availability (client 0040, at member entry), the ledger accounts of the listed loans and
// products (before a projection), the pay-out options the member's labour condition
// allows, and the set-up probe of the employer column cusafecliq.
#include "formas/members/liquidation/LiquidationContext.h"

#include "services/Dialogs.h"
#include "services/Installation.h"

#include <optional>

class Connection;

namespace members::liquidation {

// A refusal to show: stop icon, "Mensaje del sistema".
struct CheckRefusal {
    QString text;
    QString title = QStringLiteral("Mensaje del sistema");
    Dialogs::Icon icon = Dialogs::Icon::Stop;
};

class LiquidationChecks {
public:
    LiquidationChecks(Connection& c, const LiquidationContext& ctx) : m_conn(c), m_ctx(ctx) {}

    // met_validaasociado: nothing when the member may be settled; else why not (a pending
    // request, status 1, 4 or 6, or frozen availability; a failed read refuses too).
    std::optional<CheckRefusal> met_validaasociado(const QString& member) const;

    // met_verificacuentas: 0 when every account exists, 1 with the refusal naming the first
    // missing one: the loans' accounts in list order, then the visible products' accounts
    // (and interest accounts of products that compute interest), marked or not. The chart
    // is read once, whatever the number of rows.
    int met_verificacuentas(CheckRefusal* refusal) const;

private:
    Connection& m_conn;
    const LiquidationContext& m_ctx;
};

// The state met_validasobrante gives one pay-out control: enabled or not, and shown or
// hidden where it decides (nothing: the control keeps its visibility).
struct ControlState {
    bool enabled = false;
    std::optional<bool> shown;
};

struct PayoutOptions {
    ControlState chkcheque;        // "Solicitud"
    ControlState chkndebito;       // "Transferencia"
    ControlState chkproducto;      // "Producto"
    ControlState chkctaconta;      // "Cuenta Contable"
    ControlState chktransitoria;   // "Cuenta Transitoria"
    ControlState cmbcuenta;        // the bank-account list
    ControlState opgtipsolic{false, false};   // "Cheque" / "Trans/ND", hidden
};

// met_validasobrante: the options the labour condition's letters allow (the first four of
// vpbc_cperdesliq, trimmed): "C" the payment request and the transit account, "N" the
// transfer, "P" the product, "T" the ledger account. Client 0032 keeps only the ledger and
// transit accounts and shows the transit account. It never ticks an option.
PayoutOptions met_validasobrante(const QString& cperdesliq, const Installation& in);

// met_activar_cusafecliq: whether the employer column asinttrab.cusafecliq is active: the
// procedure USP_Sel_General_CargCampoActivo_Filter exists and answers a row for it. A
// failed call answers false silently (its reason goes to the error log).
bool met_activar_cusafecliq(Connection& c);

}  // namespace members::liquidation
