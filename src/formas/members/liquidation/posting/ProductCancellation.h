#pragma once
// The cancellation of a member's products at liquidation (met_cancelaproductos and its
// multi-custody twin met_cancelaproducto2), called once per posting. The scan pays out the
// marked rows of the product list at the rate of their currency; a projection adds their
// lines and the custody lines to curliquidacion and writes nothing, a firm run writes the
// balances and movements through the writers and adds no line. After the scan a firm run
// empties the custody origins into the destination (or, in the change at liquidation,
// product "0001" towards the liquidation account) and freezes what the employer blocks.
//
// The scan's liquidation consecutives are claimed for the pass in one step, one per
// visited row in list order, so an unmarked row keeps its number unused as before.
// The answer is the amount paid out; 0 with vpbn_sqlerror 1 on failure, with the text
// in problem().
#include "LiquidationWriters.h"

#include <functional>
#include <map>

namespace members::liquidation {

class ProductCancellation : LiquidationStep {
public:
    ProductCancellation(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                        QDate workingDate, LiquidationWriters& writers, PostingInputs inputs);
    ProductCancellation(const ProductCancellation&) = delete;
    ProductCancellation& operator=(const ProductCancellation&) = delete;

    Decimal met_cancelaproductos(const QString& entryNumber, const QString& entryType);
    Decimal met_cancelaproducto2(const QString& entryNumber, const QString& entryType);

    // The rate a marked row's amounts are converted at: fun_tipocambio's rule (1 for the
    // local currency, the day's selling rate otherwise, below 0 when there is none).
    std::function<Decimal(const QString& currency, const QString& account)> exchangeRate;

    const QString& problem() const { return m_problem; }
    bool failed() const { return m_failed; }

    static QString negativeConsecutiveMessage();

private:
    struct Pairs;   // the custody products of the pass: one pair, or four
    Decimal run(const Pairs& pairs, const QString& entryNumber, const QString& entryType);
    bool firm() const { return m_ctx.values.vpbn_proyeccion == 0; }
    bool custodyMode() const { return m_ctx.values.vpbc_ccustofirme.trimmed() == u"C"; }
    bool changeMode() const { return !custodyMode() && m_ctx.values.vpbc_ccambliqut.trimmed() == u"S"; }
    bool labourCondition03Of0100() const;

    bool scan(const Pairs& pairs, const QString& entryNumber, const QString& entryType, Decimal* available);
    void projectCustodyLines(const Pairs& pairs, const LiquidationProduct& row, const Decimal& available);
    bool emptyOrigins(const std::vector<int>& rows, const QString& entryNumber, const QString& entryType);
    bool creditDestinations(const Pairs& pairs, const QString& entryNumber, const QString& entryType);

    void addLine(const LiquidationProduct& row, const Decimal& available, const Decimal& principal, const Decimal& balance,
                 const Decimal& interest, const QString& account, const QString& interestAccount, const QString& mark);
    std::pair<QString, QString> reference(const QString& entryNumber, const QString& entryType) const;
    qint64 consecutiveOf(const QString& movementType);
    // A movement of the pass: status "A", origin "03", not annulled, balances 0 unless set.
    MovementValues movement(const InstanceKey& key, const Decimal& principal, const Decimal& interest, qint64 consecutive,
                            const QString& type, const std::pair<QString, QString>& reference) const;
    Decimal fail(const QString& text, bool show = true);

    LiquidationWriters& m_writers;
    PostingInputs m_inputs;
    QString m_problem;
    bool m_failed = false;
    std::map<QString, Decimal> m_rates;   // the default exchangeRate's answers by currency
};

}  // namespace members::liquidation
