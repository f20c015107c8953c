#pragma once
// The rules of the period figures of a statement that need no database: the period
// window, which computation a product's figures take, its previous balance, the product
// figures from the movement sums of the window, and the summary rows of the summarised
// formats (16, 24 and 43) walked over a product's or a credit's lines.
#include "RunOptions.h"
#include "formas/statements/record/StatementLine.h"

#include <QDate>
#include <optional>
#include <vector>

namespace statements {

// Both ends included, from 00:00:00 of the first day to 23:59:59 of the last.
struct FigureWindow {
    QDate start, end;
};

// The window of the period figures: a history statement ends at its closing, a current
// one at the working date; each starts on the first of the end's month, or, with "Emitir
// desde el cierre anterior", the day after the latest closing before the end (none when
// there is no such closing). `closings` is curCierre, in any order.
std::optional<FigureWindow> figureWindow(const RunOptions& o, const std::vector<QDate>& closings);

bool summarisedFormat(int format);   // 16, 24 and 43: one summary row per product and credit

enum class ProductComputation { Summary, C, D, E, F };
ProductComputation productComputationFor(const RunOptions& o);

// The sums of one kind of movement of an instance within the window: its origin and its
// type's operator, each sum already multiplied by the product's factor.
struct MovementSum {
    QString origin;     // corigmovim, trimmed
    QString op;         // the movement type's coperadora: "+", "-" or another
    Decimal amount;     // nmontomovi
    Decimal interest;   // nintermovi
    Decimal commission; // ncomisinte
};

// What one product's computation gives.
struct ProductFigures {
    Decimal deposits, withdrawals, interest, commission, other;
    std::optional<Decimal> ownPrevious;   // the computation's own previous balance
    // What is written besides deposits and withdrawals.
    Decimal ncomisinte;
    std::optional<Decimal> ninteract, notrosint, amortiza;
    std::optional<QString> ccapitaliza;
};

// The inputs of one product's computation.
struct ProductInputs {
    QString product;                       // the product's code, trimmed
    Decimal principal;                     // P
    std::vector<MovementSum> movements;    // of the window, every origin
    QString capitalises;                   // ccalccapit, empty without movements
    Decimal otherInterest;                 // D: the "+" interest of products 0011 to 0013
    Decimal closingInterest;               // C in a history: the snapshot's nmtointere × F
    std::optional<Decimal> snapshotPrincipal;   // E: the latest snapshot before the end day
};

// The figures by computation C, D, E or F (E's amounts are already converted by R).
ProductFigures productFigures(const RunOptions& o, ProductComputation kind, const FigureWindow& window,
                              const ProductInputs& in);
// The previous balance of a product outside the summarised formats (none: 0 is written).
std::optional<Decimal> productPrevious(const RunOptions& o, const ProductInputs& in, const ProductFigures& f);

// The summary row of a product's lines in the summarised formats, walked in their order;
// `principal` is P.
StatementLine productSummary(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& principal);

// The summary row of a credit's lines; `balance` is B, `payrollPrincipal` the collection
// window's principal of the credit's payroll transactions (a history statement).
StatementLine creditSummary(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& balance,
                            const Decimal& payrollPrincipal);

// The same rows made over `row`, a copy of the lines' first line or that line itself (the
// walk reads it before changing it), for a caller that takes the first line as its row
// instead of copying it. A credit's row walks its transactions' steps: each line's own
// (creditStepOf), or the steps a line carries for its credit.
void summariseProduct(const RunOptions& o, const std::vector<const StatementLine*>& lines, const Decimal& principal,
                      StatementLine& row);
CreditStep creditStepOf(const StatementLine& line);
void summariseCredit(const RunOptions& o, const std::vector<CreditStep>& steps, const Decimal& balance,
                     const Decimal& payrollPrincipal, StatementLine& row);
// The walk over a credit's steps folded (what the loans' read makes in the engine), and
// the row made from a fold: summariseCredit over the steps is summariseFold over their fold.
CreditFold foldCredit(const RunOptions& o, const std::vector<CreditStep>& steps);
void summariseFold(const RunOptions& o, const CreditFold& fold, const Decimal& balance, const Decimal& payrollPrincipal,
                   StatementLine& row);

}  // namespace statements
