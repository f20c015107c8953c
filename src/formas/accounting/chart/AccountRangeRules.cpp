/*
 * Judges whether a range of account codes may be saved and reads the stored ranges it is judged
 * against. A caller fills a vector with readOtherRanges, leaving out the row being edited, and
 * hands it with the candidate to checkRange, which touches no database itself. Account codes are
 * compared through compareAccounts in every check, so the verdict does not depend on how the
 * engine sorts text.
 */
#include "AccountRangeRules.h"

#include "core/Text.h"
#include "db/Connection.h"

#include <algorithm>

namespace accountranges {

namespace {

// Account codes compare as text in code-unit order, whatever the engine's collation.
int compareAccounts(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

// Equal ends are not empty: such a range covers exactly one account.
bool isEmptyRange(const AccountRange& r) { return compareAccounts(r.first, r.last) > 0; }

}  // namespace

const std::vector<RangeType>& rangeTypes() {
    static const std::vector<RangeType> types = {
        {QStringLiteral("A"), QStringLiteral("CUENTAS DE ACTIVO")},
        {QStringLiteral("P"), QStringLiteral("CUENTAS DE PASIVO")},
        {QStringLiteral("C"), QStringLiteral("CUENTAS DE CAPITAL")},
        {QStringLiteral("I"), QStringLiteral("CUENTAS DE INGRESO")},
        {QStringLiteral("G"), QStringLiteral("CUENTAS DE GASTO")},
        {QStringLiteral("K"), QStringLiteral("CUENTAS DE COSTO")},
        {QStringLiteral("U"), QStringLiteral("CUENTAS DE UTILIDAD")},
        {QStringLiteral("D"), QStringLiteral("CUENTAS DE ORDEN AL DEBE")},
        {QStringLiteral("H"), QStringLiteral("CUENTAS DE ORDEN AL HABER")},
    };
    return types;
}

QString composeKey(const QString& letter, int number) { return letter.trimmed() + QString::number(number); }

// Trailing blanks go first, so padding a key twice changes nothing: "A5 " becomes "A5" and then
// "A5 " again.
QString paddedKey(const QString& key) { return text::rtrim(key).leftJustified(3, u' '); }

QString storedOrder(int order) { return text::padLeft(QString::number(order), 2); }

bool contains(const AccountRange& range, const QString& account) {
    return compareAccounts(range.first, account) <= 0 && compareAccounts(account, range.last) <= 0;
}

bool intersects(const AccountRange& a, const AccountRange& b) {
    if (isEmptyRange(a) || isEmptyRange(b)) return false;
    // The shared part runs from the later start to the earlier end. "1".."3" and "2".."5" share
    // "2".."3"; "1".."2" and "3".."4" would give "3".."2", which is no range at all.
    const QString& from = compareAccounts(a.first, b.first) >= 0 ? a.first : b.first;
    const QString& to = compareAccounts(a.last, b.last) <= 0 ? a.last : b.last;
    return compareAccounts(from, to) <= 0;
}

RangeProblem checkRange(const AccountRange& candidate, const std::vector<AccountRange>& others) {
    // Text order decides here, not numeric value: a range from "2" to "10" is refused, because
    // "10" sorts before "2".
    if (isEmptyRange(candidate)) return RangeProblem::StartAfterEnd;
    auto any = [&](auto pred) { return std::any_of(others.begin(), others.end(), pred); };
    if (any([&](const AccountRange& o) { return contains(o, candidate.first); })) return RangeProblem::FirstInside;
    if (any([&](const AccountRange& o) { return contains(o, candidate.last); })) return RangeProblem::LastInside;
    // Neither end lies inside another range: any range it still meets lies inside it.
    if (any([&](const AccountRange& o) { return intersects(o, candidate); })) return RangeProblem::EnclosesOther;
    // Keys "A5" and "A6" both give "A", so they cannot share order "01"; "A5" and "P1" can.
    const QString letter = candidate.key.trimmed().left(1);
    if (any([&](const AccountRange& o) {
            return o.key.trimmed().left(1) == letter && text::rtrim(o.order) == text::rtrim(candidate.order);
        }))
        return RangeProblem::OrderTaken;
    return RangeProblem::None;
}

bool readOtherRanges(Connection& c, const QString& key, std::vector<AccountRange>* out) {
    out->clear();
    Cursor rows;
    // The row under the given key is left out because an edited range would otherwise meet its own
    // stored copy and be refused as FirstInside.
    if (!c.exec(QStringLiteral("SELECT ctiporango, cctainicia, cctafinal, corderango FROM corangos"
                               " WHERE ctiporango <> ?"),
                {text::rtrim(key)}, &rows))
        return false;
    // Trailing blanks count in a code-unit comparison ("3-99 " sorts above "3-99"), so they are
    // removed before any check sees the values.
    for (int r = 0; r < rows.rowCount(); ++r)
        out->push_back({text::rtrim(rows.value(r, 0).toString()), text::rtrim(rows.value(r, 1).toString()),
                        text::rtrim(rows.value(r, 2).toString()), text::rtrim(rows.value(r, 3).toString())});
    return true;
}

}  // namespace accountranges
