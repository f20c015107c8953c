/*
 * Numbers the ranges of a credit line and finds where a new one meets the others. A save calls
 * claimLine first, then nextConsecutive for a new row, then readRanges, and passes those rows to
 * overlapRefusal, which touches no database. The order matters: until the line is claimed, another
 * save could change what the later reads return.
 */
#include "LineRangeRules.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "db/Cursor.h"

namespace credit::ranges {

namespace {
bool inside(const Decimal& v, const Decimal& lo, const Decimal& hi) { return lo <= v && v <= hi; }
}  // namespace

QString overlapRefusal(const std::vector<StoredRange>& rows, const QString& consecutive, const Decimal& a,
                       const Decimal& b, const RangeTexts& texts) {
    std::vector<const StoredRange*> below, above;
    for (const StoredRange& r : rows) {
        // Consecutives compare as text, which matches their numeric order only because they are
        // four digits, zero-padded.
        if (r.consecutive == consecutive) continue;
        (r.consecutive < consecutive ? below : above).push_back(&r);
    }
    auto bound = [&](const StoredRange& r) { return texts.othersStart ? r.start : r.end; };
    for (const StoredRange* r : below)
        if (inside(a, r->start, r->end)) return texts.startInside + r->consecutive;
    for (const StoredRange* r : above)
        if (inside(b, r->start, r->end)) return texts.endInside + r->consecutive;
    for (const auto* side : {&below, &above})
        for (const StoredRange* r : *side)
            if (inside(bound(*r), a, b)) return texts.boundInside + r->consecutive + texts.boundInsideEnd;
    // With othersStart false, row 0001 from 50 to 100 against a new 0002 from 10 to 60 passes the
    // tests above, as neither 10 nor 100 lies inside the other range; it is caught here.
    for (const StoredRange& r : rows)
        if (r.consecutive != consecutive && r.start <= b && a <= r.end) return texts.overlap + r.consecutive;
    return {};
}

QString consecutiveAfter(const QString& highest) {
    // Empty or non-numeric text converts to 0 and so gives 0001; 0009 gives 0010.
    const int next = highest.trimmed().toInt() + 1;
    return next > 9999 ? QString() : text::padLeft(QString::number(next), 4);
}

// Callers must tell two cases apart: nullopt is a failed read, an empty string a line already at
// 9999.
std::optional<QString> nextConsecutive(Connection& c, const RangeTable& t, const QString& line) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE ccodigolin = ?").arg(t.consecutive, t.table), {line}, &r))
        return std::nullopt;
    return consecutiveAfter(r.isEmpty() ? QString() : r.value(0, 0).toString());
}

bool readRanges(Connection& c, const RangeTable& t, const QString& line, const QString& exceptConsecutive,
                std::vector<StoredRange>* out) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE ccodigolin = ? AND %1 <> ? ORDER BY %1")
                    .arg(t.consecutive, t.start, t.end, t.table),
                {line, exceptConsecutive}, &r))
        return false;
    // Cleared only after a good read, so a failure leaves the caller's rows as they were.
    out->clear();
    for (int i = 0; i < r.rowCount(); ++i)
        out->push_back({r.value(i, 0).toString().trimmed(), r.value(i, 1).toDecimal(), r.value(i, 2).toDecimal()});
    return true;
}

int claimLine(Connection& c, const QString& line) {
    // Writing the code onto itself changes no data but makes the database lock the row until the
    // transaction ends.
    if (!c.exec(QStringLiteral("UPDATE crcodlinea SET ccodigolin = ccodigolin WHERE ccodigolin = ?"), {line})) return -1;
    return c.rowsAffected() > 0 ? 1 : 0;
}

}  // namespace credit::ranges
