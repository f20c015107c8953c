#pragma once
// The accounting of a firm liquidation (met_generasiento), inside the firm run's
// transaction: by pay-out kind, the payment request that pays the member (kind 1 with a
// surplus), the journal entry (kind 1 without one, kinds 3 and 4), or both (kind 5: a
// request from the transit account to the bank, then the entry). Every document is built
// in memory, its lines summed (and a request's surplus line against its amount), and
// only then written, the request through the banks' BankDocumentSave::saveRequest (its
// number claimed on nconseorde inside the transaction), the entry through
// JournalEntryWriter::writeUnder under the number the posting claimed. The accrued
// interest the loans collected is then recorded (plenvitran, the interest-paid date,
// crtransdvg), tolerated: a failure there does not stop the liquidation. The end is the
// destination note and the pay-out reference the closing record stores. The builder of
// several custody pairs (MultiCustodyEntry) is this run with its differences as data
// (Variant).
#include "EntryLines.h"

#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/posting/LoanStepAnswer.h"
#include "formas/members/liquidation/posting/PostingInputs.h"

#include <functional>

class Transaction;

namespace members::liquidation {

struct EntryArguments {
    int kind = 1;              // vpbn_genera: 1, 3, 4 or 5
    QString memberName;
    QString entryNumber;       // as the posting claimed it
    Decimal surplus;           // the posting's running available amount
    QString member;
    QString entryType;         // vpbc_ctipasient
};

class LiquidationEntry : protected LiquidationStep {
public:
    LiquidationEntry(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate, PostingInputs inputs,
                     Transaction* firmRun);

    LoanStepAnswer met_generasiento(const EntryArguments& a) { return generate(a); }

    // What the run wrote: the request's number (0 without one).
    qint64 requestNumber() const { return m_requestNumber; }
    // The lines of the request and of the entry as they were written, in order.
    const std::vector<DocLine>& requestLines() const { return m_requestLines; }
    const std::vector<DocLine>& entryLines() const { return m_entryLines; }

    // The header description: of a request and of kind 1's entry ("Liquidación " + word +
    // ":" ...; client 0055's own start), of kind 3's entry (the same, never 0055's) and of
    // the ledger kinds 4 and 5 ("Liquidación, " ..., with blanks after the commas).
    enum class Text { Request, Product, Ledger };
    QString description(const EntryArguments& a, Text kind) const;

protected:
    // Where the builder of several custody pairs differs from the single one, as data.
    struct Variant {
        bool pairedCustody = false;                 // the four origin/destination pairs
        bool kindHeaderWithoutSurplus = false;      // kinds 3, 4, 5 without a surplus keep their own header
        bool requestLoanExtrasOnCredit = false;     // kind 1's request: a loan's interest, arrears, charges "CR"
    };
    Variant m_variant;

    LoanStepAnswer generate(const EntryArguments& a);

private:
    struct Plan;
    // The rate of a currency for an account on the working date, from the rate table
    // (met_traetipocambio).
    EntryLineBuilder::Rate exchangeRate() const;
    RowRules rulesFor(int kind, bool request) const;
    LoanStepAnswer kindOne(const EntryArguments& a, const Decimal& surplus, Plan* plan);
    LoanStepAnswer entryOnly(const EntryArguments& a, const Decimal& surplus, int kind, Plan* plan);
    LoanStepAnswer transit(const EntryArguments& a, const Decimal& surplus, Plan* plan);
    // The entry lines of kinds 3, 4 and 5: the rows, the surplus line, the custody lines,
    // 0414's charge lines on kind 4; checked. *documentText is the note's document.
    LoanStepAnswer ledgerLines(const Decimal& surplus, int kind, Plan* plan, std::vector<DocLine>* lines, QString* documentText);
    LoanStepAnswer buildRows(RowRules rules, std::vector<DocLine>* lines, Plan* plan, bool setsInterestAccount);
    LoanStepAnswer custody(const RowRules& rules, std::vector<DocLine>* lines);
    // Client 0414's liquidation charge lines, at the rate of the last row.
    LoanStepAnswer liquidationChargeLines(std::vector<DocLine>* lines, const Plan& plan);
    // Client 0233: the lines split with the solidarity fund; on an entry only the loan's
    // interest lines, on a bank document every line while the fund settings read "S".
    LoanStepAnswer fundSplit(std::vector<DocLine>* lines, bool bankDocument);
    std::vector<LiquidationChargeDefinition> liquidationCharges(bool* ok) const;
    Decimal resignationChargesTotal() const;
    int chosenBankRow() const;
    LoanStepAnswer writeRequest(const EntryArguments& a, int bankRow, const Decimal& amount, const QString& requestType,
                                const std::vector<DocLine>& lines);
    // The lines are kept as entryLines() once written: a caller done with them hands them over.
    LoanStepAnswer writeEntry(const EntryArguments& a, const QString& description, const QString& mark, bool withTime,
                              std::vector<DocLine> lines);
    void registerAccrued(const std::vector<AccruedRegistration>& accrued);
    void destinationNote(const Decimal& surplus, const QString& type, const QString& number, const QString& documentText);
    QString memberBankAccountNote(const QString& bank);
    QDateTime now() const;
    LoanStepAnswer failed(const QString& text);

    PostingInputs m_inputs;
    Transaction* m_firmRun;
    qint64 m_requestNumber = 0;
    qint64 m_shownRequest = 0;   // the request number the note names: kind 1's, 0 once kind 5 starts again
    std::vector<DocLine> m_requestLines, m_entryLines;
};

// Every line of a document must name its account and the lines must balance: the text
// of the refusal, empty when the document is sound.
QString documentProblem(const std::vector<DocLine>& lines);

}  // namespace members::liquidation
