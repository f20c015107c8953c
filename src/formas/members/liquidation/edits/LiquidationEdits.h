#pragma once
// What the clerk may change on the liquidation screen once a member is loaded, as rules
// over the screen's context that the screen's events call (and tests call directly),
// without a widget:
//   - a product ticked or unticked in "Apli" (custody products refused, product 0001
//     unticked silently when the employer's contribution goes to the ledger), the
//     products total, the pay-out enabling rule, the cancellation and the remainder;
//   - "Marcar todos los productos" (client 0414: its totals and the resignation charges),
//     client 0233's interest exception;
//   - an amount to cancel typed in "Cancela" and a charge's "Total" (neither below 0, an
//     amount to cancel not above what the credit owes); a typed amount stands only until
//     the next cancellation sets it again;
//   - the pay-out account check (posting accounts of the chart only), a line's special
//     term, and the firm run's backup and update of the credits' next payment dates.
// Refusals and notices go through LiquidationQuestions; what the pay-out panel must do
// comes back in an EditOutcome.
#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/checks/LiquidationChecks.h"

#include <optional>

class Connection;

namespace members::liquidation {

// What an edit leaves for the pay-out panel and the main form.
struct EditOutcome {
    std::optional<PayoutOptions> enabling;   // the enabling rule applied with the totals as they stood
    std::optional<Decimal> remainder;        // the remainder box set to this value (the panel settles the options)
    std::optional<Decimal> creditsShown;     // client 0414's select all: the credits total shown instead of vpbn_totalcreditos
    bool untickTransit = false;              // a zero remainder: "Cuenta Transitoria" unticked (0220, transit liquidation)
    bool untickLedger = false;               // client 0032 with a zero remainder
    bool hideAccountControls = false;        // client 0032: the account controls of the panel hidden
    bool hideBankList = false;               // select all with the options disabled: the bank list and its label hidden
    std::optional<bool> exceptionEnabled;    // client 0233: select all locks the interest exception
    bool exceptionUnticked = false;          // the exception refused: the box unticked again
    bool refused = false;                    // the edit was refused and the previous value kept
};

class LiquidationEdits : LiquidationStep {
public:
    LiquidationEdits(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate,
                     QString memberWord, QString user);

    // The product at `row` of curdededucaso01 (every row) was ticked or unticked; the row holds the new mark.
    EditOutcome tickProduct(int row);
    // "Marcar todos los productos" took `ticked`.
    EditOutcome selectAll(bool ticked);
    // Client 0233's "Permitir pago de intereses a productos " took `ticked`.
    EditOutcome interestException(bool ticked);
    // The credit at `row` of curcrprestamo01 holds the typed amount to cancel; `previous` is what it held.
    EditOutcome amountToCancel(int row, const Decimal& previous);
    // The charge at `row` holds a typed "Total"; `previous` is what it held. Refused below 0.
    EditOutcome chargeTyped(int row, const Decimal& previous);
    // The charges grid's current cell moved: the charges total and the cancellation again.
    EditOutcome chargesCellMoved();

    // The special term of a credit line for the firm run: its nplazorenu when cplazorenu is "S", else 0.
    int met_getnplazorenu(const QString& line);
    // The firm run's backup (inside its transaction) and update (after the commit) of the
    // next payment dates of the member's credits with a balance; a failure shows its warning.
    void met_respfechas();
    void met_updfechdes();

private:
    // The pay-out enabling rule, the cancellation and the remainder (the tick rule's steps 6 to 8).
    void settle(EditOutcome& out);
    // Reloads the charges of the ticked products.
    void reloadCharges();
    Decimal tickedProductsTotal() const;
    bool eligibleForSelectAll(const LiquidationProduct& p) const;
    bool memberWithCondition03Of0100() const;
    bool memberHasCreditsWithBalance();
    void datesProcedure(const char* procedure, const char* failure);

    QString m_memberWord, m_user;
};

// The pay-out account check (met_buscadetcta): a posting account of the chart passes with
// its description; a parent account ("Solamente se aceptan cuentas de auxiliar") and an
// account missing from the chart are refused. Nothing typed passes with no description.
bool met_buscadetcta(Connection& c, const LiquidationQuestions& questions, const QString& account, QString* description);

}  // namespace members::liquidation
