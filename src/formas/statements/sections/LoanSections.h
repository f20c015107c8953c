#pragma once
// The loan sections of a block of members: the member's loans as P lines (one line per
// transaction of the movement range in movement mode; one line per loan in balance mode),
// the loan summary of format 20 (Z) and the loans the member guarantees (X). The loan
// table is the current one or the closing's snapshot, a closed pair; the history's
// closing and the filters are bound. The instalment, with the charges of one instalment
// of the line, and the paid date of client 0056 are worked out after the read, the
// line's charges read once per block.
//
// The summarised formats 16, 24 and 43 in balance mode, given their statement period,
// take one line per transaction instead (a loan without any gives one line; a history
// statement takes the period's transactions, or all of a loan without one in the
// period), and formats 16 and 24 add met_infoadicional's lines. A loan whose credit no
// other line of its member's shares gives one line for them all, its first transaction's
// in the lines' order, carrying each transaction's step for the summary row. A current statement of
// format 44 (its PaidOffCreditRule) keeps the loans with a balance and those paid off
// since the member's own latest applied payroll cut-off. The previous-closing loans of client 0240 come from the
// statement screen (StatementSupplements).
#include "StatementSections.h"

#include "formas/statements/gathering/StatementPeriod.h"

namespace statements {

// The loan sections' statements for the block, in the assembly's order (Z, P, X).
std::vector<SectionStatement> loanStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                             const StatementPeriod* period = nullptr, CreditRows rows = CreditRows::Steps);
// The loan sections' reads for the block in the order readLoanSections sends them (the
// payment types, when a section's rows take their operator from them, then each
// section's statement and the one beside it): what is sent ahead for the next block.
std::vector<std::pair<QString, Params>> loanReads(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                  const StatementPeriod* period = nullptr, CreditRows rows = CreditRows::Steps);
// The payment types' codes and operators (catipoabon), read once a block.
std::pair<QString, Params> paymentTypesRead();
// met_infoadicional: the member's current loans (balance above 0 with "Saldo Créditos > 0",
// exactly 0 without) paid last within the period, one line per transaction of the period.
SectionStatement met_infoadicional(const Connection& c, const RunOptions& o, const QStringList& ids,
                                   const StatementPeriod& period);

// The instalment of a loan line (cuota) by the installation's rule: the loan's and the
// line's settings and the line's charges of one instalment of a base.
struct InstalmentInputs {
    QString ccuotacrec, ccuotaprog, csolointer;   // the line's
    Decimal lineDiscount;                          // crcodlinea.nporcdescu
    Decimal loanDiscount;                          // crprestamo.nporcdescu (-1: not set)
    QString ccontrolcc;                            // the loan's
    Decimal ncuotapres, ninteretra;
};
Decimal instalmentOf(const InstalmentInputs& in, const Installation& installation,
                     const std::function<Decimal(const Decimal& base)>& charges);

// What a further loan part is built from (client 0240's loans of the previous closing):
// balance mode's columns of a line of `type`, with `balance` as its saldo, and the head
// of its read: the record's columns, the member and the work columns the instalment is
// worked out from, from the block's members and their rows of `table` (p) with the line
// (l), its group (g) and currency (m) and the loan's activity (a) to the left, and the
// member (am), its payroll type (tp) and the budget item of its employer and line (b):
// a snapshot of the previous closing without one gives no line; a current loan without
// one is shown with an empty budget item.
enum class BudgetItem { Required, Optional };
Filled balanceLoanColumns(QChar type, const QString& balance);
SqlFilter balanceLoanHead(const Connection& c, const QStringList& ids, const Filled& f, const QString& table,
                          BudgetItem budgetItem);

// The payroll items of a loan counted, and its latest applied cut-off.
struct LoanItemCounts {
    qint64 items = 0;
    qint64 pending = 0;
    Value lastCut;
};

// The block's loan sections as read, with what their lines are worked out from: the line
// charges by line, the payroll items by operation, and format 44's cut-offs by member.
struct LoanReads {
    QHash<QString, Cursor> charges;
    QHash<QString, LoanItemCounts> items;
    std::map<QString, QDate> cutOffs;
    std::vector<SectionRead> sections;
    // The summarised formats' loans with their transactions (the section's place): a loan
    // whose credit no other line of its member's shares becomes one line, its first
    // transaction's in the lines' order, carrying every transaction's step
    // (StatementLine::steps) for the credit's summary row, instead of a line each.
    std::optional<size_t> creditSteps;
    // The road of the summarised loans' transactions (set before the read).
    CreditRows creditRows = CreditRows::Steps;
    // Folded: whether each head row of that section stands alone (its credit no other line
    // shares), and the transactions, a row each, of the loans that do not
    // (readSharedCredits).
    std::vector<char> alone;
    Cursor shared;
    bool sharedRead = false;
};
// Reads the block's loan sections and the `further` loan parts; false with the engine's
// text.
bool readLoanSections(Connection& c, const RunOptions& o, const QStringList& ids, LoanReads& out, QString* error,
                      const StatementPeriod* period = nullptr, const std::vector<SectionStatement>& further = {});
// Folded: which summarised loans stand alone among the lines the members have in `out`
// (the sections filled before the loans'), and the transactions of those that do not, a
// row each, read only when there is one; nothing to do on the Steps road. False with the
// engine's text.
bool readSharedCredits(Connection& c, const RunOptions& o, const QStringList& ids, LoanReads& reads,
                       const std::map<QString, std::vector<StatementLine>>& out, QString* error,
                       const StatementPeriod* period);
// Their lines, each member's after the lines it has, the instalment and paid date worked
// out (on the Folded road after readSharedCredits).
void fillLoanSections(const RunOptions& o, const LoanReads& reads, std::map<QString, std::vector<StatementLine>>& out);

// Read, room made and filled.
bool loadLoanSections(Connection& c, const RunOptions& o, const QStringList& ids,
                      std::map<QString, std::vector<StatementLine>>& out, QString* error,
                      const StatementPeriod* period = nullptr, const std::vector<SectionStatement>& further = {},
                      CreditRows rows = CreditRows::Steps);

}  // namespace statements
