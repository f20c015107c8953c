#pragma once
// Client 0004's surplus at liquidation, over the screen's context: the member's share of
// the association's surplus (an average capital of his closing snapshots times a factor
// the user types) as the principal of the surplus product, and for a holder of the
// school-savings product its surplus as that product's interest. Both are computed while
// the products are loaded, at most once per opening of the screen (the latches), and go
// into the context (LiquidationContext::computedBalances), which the product rows show;
// nothing is written at load. The firm run writes them inside its transaction
// (writeComputedBalances) before it reloads the products.
#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/LiquidationQuestions.h"

#include <QDate>
#include <optional>

class Connection;

namespace members::liquidation {

class LiquidationSurplus {
public:
    LiquidationSurplus(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, QDate workingDate);

    // The surplus; false when it stopped before a base was computed.
    bool met_calculaexedentes();
    // The cursors of the calculation; false at the first failure (after its message).
    bool met_cursoresexedente();
    // The average capital; nothing when it cannot be computed or was already calculated
    // for the period (after the message).
    std::optional<Decimal> met_obtcapital();
    // The snapshots of a window into `out`, amounts in local currency: 1 with rows, 0 without.
    int met_consultadehdeducas(const QString& localCurrency, const QDate& cut, const QString& member, const QDate& from,
                               const QDate& to, const QStringList& products, const QStringList& conditions, Cursor& out,
                               const QDate& entryLimit);
    // The school-savings surplus.
    void met_calcexeahoescolar();
    // The average school-savings capital of a window; 0 when there is none.
    Decimal met_obtahoescolar(const QDate& from, const QDate& to);

    // The cursors loaded.
    Cursor curdeduccexe, curproexcede, curcondiciones, curparamco, FechasCierre;

private:
    std::optional<Decimal> askFactor(const QString& prompt, const QString& title);
    void computed(const QString& product, std::optional<Decimal> principal, std::optional<Decimal> interest);
    QDate cutDate() const;
    QString member() const { return m_ctx.values.vpbc_cidasociad.trimmed(); }

    Connection& m_conn;
    LiquidationContext& m_ctx;
    LiquidationQuestions m_questions;
    QDate m_today;
};

// Writes the computed balances of the member into his instances (every instance of each
// product); false at the first failed statement. For the firm run, inside its transaction.
bool writeComputedBalances(Connection& c, const LiquidationContext& ctx);

}  // namespace members::liquidation
