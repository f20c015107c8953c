#pragma once
// The ledger lines of a liquidation's journal entry or payment request, built in memory
// from the line list (curliquidacion) before anything is written: the row lines
// (principal, interest, the accrued-interest split, arrears, charges), the custody lines
// and client 0414's liquidation charge lines. What the pay-out kinds do differently is
// data (RowRules). Reads go through the functions handed in, so the builder itself
// writes nothing; the accrued interest a loan row collected is answered as
// AccruedRegistration for the entry to record once its document is written.
#include "formas/members/liquidation/LiquidationContext.h"

#include "services/Installation.h"

#include <functional>
#include <optional>
#include <vector>

namespace members::liquidation {

struct DocLine {
    QString account;
    QString side;             // "DB" or "CR"
    Decimal amount;           // at cents
    QString reference, detail;
    Decimal rate = Decimal(1);
    // The row a line came from (its operation; the credit line of a loan or charge) and
    // the interest account of that row, which client 0233's fund split looks at; empty on
    // the lines of custody and surplus.
    QString operation, lineCode, interestAccount;
};

// The accrued interest one loan row collected: per payroll item taken, what is added to
// its plenvitran.nintdeveng and the interest paid that moves the loan's interest date.
struct AccruedRegistration {
    QString operation;
    struct Item {
        AccruedInstalmentInterest instalment;
        Decimal registered, paid;
    };
    std::vector<Item> items;
    Decimal total;
    QString receipt;
};

// Where the pay-out kinds differ in their row and custody lines.
struct RowRules {
    bool resort = false;                   // products, charges, then loans (kind 1 under the charges switch)
    bool interestNeedsCvalN = true;        // the loan interest line only when cval is "N"
    bool accruedAccountOfLoans = true;     // a loan's interest account from _curCrInDev
    bool chargeRowsInLocalCurrency = false;
    bool remainderAtRowRate = false;       // else at the first accrued row's rate
    bool transferDetailCapital = false;    // "Traspaso a Cuenta Contable: " rather than "... cuenta contable: "
    bool transferReferenceIsAccount = false;   // else "LIQUI"
    bool loanExtrasOnCredit = false;       // a loan's interest, arrears and charges always "CR" (else the row's side)
};

// A resignation charge definition of client 0414 (caplisobre "M", capliqrenu "S").
struct LiquidationChargeDefinition {
    QString code, account;
};

class EntryLineBuilder {
public:
    // The exchange rate of a currency for an account on the working date; 0 when none.
    using Rate = std::function<Decimal(const QString& currency, const QString& account)>;
    // Client 0020: the loan's charges of the period (account, amount).
    using PeriodCharges = std::function<std::vector<std::pair<QString, Decimal>>(const QString& operation)>;

    EntryLineBuilder(const LiquidationContext& ctx, const Installation& in, RowRules rules, Rate rate);
    PeriodCharges periodCharges;

    // The lines of every row that is not custody or surplus; false on a missing rate
    // (failure() then holds the message).
    bool rowLines(std::vector<DocLine>* out, std::vector<AccruedRegistration>* accrued);
    // The custody lines (custody mode) or the custody transfer (change at liquidation).
    bool custodyLines(std::vector<DocLine>* out);
    // The custody lines of the four origin/destination pairs (custody mode only): every
    // origin debited, every destination credited its own principal, or the principal of
    // the last origin of a pair that reaches it, plus its own interest. The line list and
    // the custody total are left as they are.
    bool pairedCustodyLines(std::vector<DocLine>* out);
    // Client 0414: one line of the total, to the first definition's account (the total
    // is collected once, whatever the number of definitions).
    static void liquidationChargeLines(const std::vector<LiquidationChargeDefinition>& definitions, const Decimal& total,
                                       const Decimal& rate, std::vector<DocLine>* out);

    const QString& failure() const { return m_failure; }
    // The interest account of the last row, for prp_ccuentacoi.
    const QString& lastInterestAccount() const { return m_lastInterestAccount; }
    const Decimal& lastRate() const { return m_lastRate; }

    // "No existe tipo de cambio para la cuenta: " + account.
    static QString missingRateMessage(const QString& account);

private:
    std::optional<Decimal> rateOf(const QString& currency, const QString& account);
    QString interestAccountOf(const SettlementLine& row) const;
    // A custody line's reference, detail (the text and the row's operation) and rate;
    // none when the rate is missing.
    std::optional<DocLine> custodyBase(const SettlementLine& row, const QString& detail);
    // The origins' lines: each origin's principal on its account and its interest on its
    // interest account; what they came to and the last origin's base and interest account.
    struct Origins {
        Decimal posted;
        std::optional<std::pair<DocLine, QString>> last;
    };
    std::optional<Origins> originLines(std::vector<DocLine>* out);
    void accruedSplit(const SettlementLine& row, const QString& interestAccount, const Decimal& rate, DocLine base,
                      std::vector<DocLine>* out, std::vector<AccruedRegistration>* accrued) const;

    const LiquidationContext& m_ctx;
    Installation m_in;
    RowRules m_rules;
    Rate m_rate;
    QString m_failure;
    QString m_lastInterestAccount;
    Decimal m_lastRate = Decimal(1);
};

// Debits minus credits at cents.
Decimal imbalanceOf(const std::vector<DocLine>& lines);

}  // namespace members::liquidation
