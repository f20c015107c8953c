#pragma once
// The cost-centre distribution of one journal-entry line: the list that the distribution
// dialog (cofpmodcco) hands back, and the split of the line's amount over its shares when
// the entry is saved.
//
// A share is a percentage of the line's amount (ntipodistr 1) or an amount of its own
// (ntipodistr 2). The split keeps the line's amount whole:
//  - percentages must add up to exactly 100 and amounts to exactly the line's amount,
//    otherwise the distribution is refused (a distribution that does not add up would
//    write an entry that no longer balances);
//  - each percentage share is rounded to two decimals and the last share takes whatever
//    rounding left over, so 100.00 split three ways by 33.33, 33.33 and 33.34 gives
//    33.33, 33.33 and 33.34, and 0.10 split 50/50 gives 0.05 and 0.05;
//  - a share of 0 writes no line, and neither does a part that rounds to 0.00.
// Shares of both kinds in one list, negative shares and a line without amount are
// refused.
#include "core/Decimal.h"

#include <QString>
#include <vector>

class Cursor;

struct DistributionShare {
    QString ccuentadis;      // the share's account, with the mask's separators
    QString cdescripci;      // its description
    Decimal nporcentaj;      // the share: a percentage or an amount
    int ntipodistr = 1;      // 1 percentage, 2 amount
};

struct DistributedPart {
    QString ccuentadis;
    QString cdescripci;
    Decimal amount;          // two decimals, above zero
};

struct DistributionResult {
    bool ok = false;
    QString message;         // why the distribution was refused
    std::vector<DistributedPart> parts;
};

namespace distribution {

constexpr int kByPercentage = 1;
constexpr int kByAmount = 2;

// Splits the line's amount (debit or credit, two decimals) over the shares, in order.
DistributionResult distribute(const Decimal& amount, const std::vector<DistributionShare>& shares);

// The shares of a distribution list (columns ccuentadis, cdescripci, nporcentaj,
// ntipodistr), in its order.
std::vector<DistributionShare> sharesOf(const Cursor& list);

// The sum of the shares: what a distribution by amounts makes the line's amount.
Decimal sumOfShares(const std::vector<DistributionShare>& shares);

}  // namespace distribution
