#pragma once
// A member's statement lines merged and ordered: identical lines once (as a set union
// keeps them) and the rest in the order of the mode and format.
#include "formas/statements/gathering/RunOptions.h"
#include "formas/statements/record/StatementLine.h"

#include <variant>
#include <vector>

namespace statements {

// Identical lines once, the first kept, in their order.
void mergeIdentical(std::vector<StatementLine>& lines);

// The columns of a mode's and format's order, found once for a run's members: the
// record's column (its three-way compare is the order) and the line's member it reads.
struct LineOrder {
    explicit LineOrder(const RunOptions& o);
    using Member = std::variant<QString StatementLine::*, std::optional<QString> StatementLine::*, Decimal StatementLine::*,
                                std::optional<QDateTime> StatementLine::*>;
    std::vector<const LineColumn*> columns;
    std::vector<Member> members;
    std::vector<bool> descending;
};
// The order of a member's lines by the mode and format (stable).
void orderLines(std::vector<StatementLine>& lines, const RunOptions& o);
void orderLines(std::vector<StatementLine>& lines, const LineOrder& order);
// mergeIdentical, then orderLines, in one pass over the lines: identical lines order
// alike, so they are looked for only among lines that tie in the order.
void mergeAndOrder(std::vector<StatementLine>& lines, const LineOrder& order);
// The positions of the lines mergeAndOrder keeps, in its order, the lines left where
// they are: for a reader of them in order that keeps none.
std::vector<size_t> mergedOrder(const std::vector<StatementLine>& lines, const LineOrder& order);

// The lines moved once into the order given by their positions (a permutation of them).
void placeInOrder(std::vector<StatementLine>& lines, const std::vector<size_t>& order);

// The positions [from, to) of `lines` reordered as movement mode puts its product lines
// (D) last: the other lines first, in their order, then the product lines by product and
// instance, the newest movement first and a line without a date after those with one
// (stable).
void productLinesLast(const std::vector<StatementLine>& lines, std::vector<size_t>::iterator from,
                      std::vector<size_t>::iterator to);
// mergeAndOrder, then the product lines put last (productLinesLast), the lines moved once.
void mergeAndOrderProductsLast(std::vector<StatementLine>& lines, const LineOrder& order);

}  // namespace statements
