#pragma once
// The rules of the account ranges (corangos), with no widget: the type letters, the key
// of a range and the checks a range must pass before it is saved.
//
// A range covers the account codes from its first to its last account, both included,
// compared as text (code-unit order, the "C" order of the database). Two ranges may not
// share any account: a new range is refused when one of its ends lies inside another
// range, and also when it encloses another range whole.
#include <QString>
#include <vector>

class Connection;

namespace accountranges {

// The nine type letters with their captions, in the order of the type list.
struct RangeType {
    QString letter;
    QString caption;
};
const std::vector<RangeType>& rangeTypes();

// The key of a range: its letter and its number written without leading zeros
// ("A" and 5 give "A5", "G" and 12 give "G12").
QString composeKey(const QString& letter, int number);
// The key as the screen keeps it: padded with blanks to three characters ("A5 ").
QString paddedKey(const QString& key);
// The order as stored: two digits, zero-padded ("01".."99").
QString storedOrder(int order);

struct AccountRange {
    QString key;     // ctiporango, without trailing blanks
    QString first;   // cctainicia
    QString last;    // cctafinal
    QString order;   // corderango
};

// Why a range may not be saved, in the order the checks run.
enum class RangeProblem {
    None,
    StartAfterEnd,   // its first account is above its last one
    FirstInside,     // its first account lies within another range
    LastInside,      // its last account lies within another range
    EnclosesOther,   // it contains another range whole
    OrderTaken,      // another range of its letter has the same order
};

// True when the account lies between first and last, both included.
bool contains(const AccountRange& range, const QString& account);
// True when the two ranges share at least one account code. A range whose first
// account is above its last one covers nothing.
bool intersects(const AccountRange& a, const AccountRange& b);

// The first problem of `candidate` against the other ranges (the candidate's own row
// must not be among them). The order is compared among the ranges whose key begins
// with the candidate's letter, in its stored two-digit form.
RangeProblem checkRange(const AccountRange& candidate, const std::vector<AccountRange>& others);

// Every stored range whose key is not `key`. False when the read failed (the engine's
// text is then in the connection's lastError()).
bool readOtherRanges(Connection& c, const QString& key, std::vector<AccountRange>* out);

}  // namespace accountranges
