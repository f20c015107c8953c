/*
 * Answers from what a LiquidationContext already holds and reads nothing from the database.
 * Results kept with a member are given out only when that member, trimmed, is the one wanted;
 * otherwise the answer is null or nullopt. For items and charges, vpbn_proyeccion picks the
 * source: at 0 the projection's rows, otherwise those of the member's load.
 */
#include "LiquidationContext.h"

namespace members::liquidation {

namespace {
// The cursor keeps its names in lower case with an index on them: one look-up, the first
// of a repeated name, whatever case the caller writes the name in.
int columnAnyCase(const Cursor& c, const QString& column) { return c.columnIndex(column); }
}  // namespace

QString LiquidationContext::memberParameter(const QString& column) const {
    const int at = columnAnyCase(cur_paramsocios, column);
    if (cur_paramsocios.isEmpty() || at < 0) return {};
    return cur_paramsocios.value(0, at).toString().trimmed();
}

// Looks at the columns alone, so it is true even without a row. It tells a blank value from a
// column the table lacks, which memberParameter answers alike.
bool LiquidationContext::memberParameterHas(const QString& column) const { return columnAnyCase(cur_paramsocios, column) >= 0; }

std::optional<LiquidationContext::MemberDays> LiquidationContext::memberDays() const {
    const int member = columnAnyCase(curDatosAso, QStringLiteral("cidasociad"));
    const int year = columnAnyCase(curDatosAso, QStringLiteral("ndiasxano"));
    const int grace = columnAnyCase(curDatosAso, QStringLiteral("ndias_mora"));
    if (curDatosAso.isEmpty() || member < 0 || year < 0 || grace < 0) return std::nullopt;
    if (curDatosAso.value(0, member).toString().trimmed() != values.vpbc_cidasociad.trimmed()) return std::nullopt;
    const qint64 y = curDatosAso.value(0, year).toInt(), g = curDatosAso.value(0, grace).toInt();
    // Null reads as 0. Stored days of 365 and 3 stay {365, 3}; 0 and -2 give {360, 0}.
    return MemberDays{y > 0 ? int(y) : 360, g > 0 ? int(g) : 0};
}

namespace {
// A blank stored member means nothing was read, so it never matches, not even a blank current
// member.
bool readFor(const LiquidationContext::MemberReads& r, const QString& member) {
    return !r.member.trimmed().isEmpty() && r.member.trimmed() == member.trimmed();
}
}  // namespace

std::optional<QString> LiquidationContext::cutfeliqin() const {
    if (!readFor(loadedCutfeliqin, values.vpbc_cidasociad)) return std::nullopt;
    return loadedCutfeliqin.cutfeliqin;
}

std::optional<bool> LiquidationContext::lineRevolving(const QString& line) const {
    if (!readFor(loadedLines, values.vpbc_cidasociad)) return std::nullopt;
    // Only the line asked for is trimmed here, so the map's keys must be stored trimmed. An
    // unknown line gives nullopt, not false, which would claim it is not revolving.
    const auto found = loadedLines.revolvingLines.find(line.trimmed());
    if (found == loadedLines.revolvingLines.end()) return std::nullopt;
    return found->second;
}

void LiquidationContext::hideCustodyRows(bool showDestinations) {
    // True keeps the row. The flag is captured by value because the filter can outlive this call.
    curdededucaso01.setFilter([showDestinations](const LiquidationProduct& p) {
        const QString mark = p.ccustodia.trimmed();
        if (mark == u"ORI") return false;
        return showDestinations || mark != u"DES";
    });
}

const Cursor* LiquidationContext::projectedItems(const QString& member) const {
    if (!payrollFromProjection || !projectedPayroll || projectedPayroll->member.trimmed() != member.trimmed()) return nullptr;
    // The pointer leads into projectedPayroll, so it is good only until that is replaced or the
    // context is reset.
    return projectedPayroll->items ? &*projectedPayroll->items : nullptr;
}

const Cursor* LiquidationContext::itemsToSettle(const QString& member) const {
    if (values.vpbn_proyeccion == 0) return projectedItems(member);
    if (!loadedItems || loadedItems->member.trimmed() != member.trimmed()) return nullptr;
    return &loadedItems->rows;
}

const Cursor* LiquidationContext::chargesToSettle(const QString& member) const {
    if (values.vpbn_proyeccion == 0) return projectedCharges(member);
    // Items can be there without charges; then this answer alone is null.
    if (!loadedItems || loadedItems->member.trimmed() != member.trimmed() || !loadedItems->charges) return nullptr;
    return &*loadedItems->charges;
}

const std::map<QString, LiquidationContext::ProjectedLineRule>* LiquidationContext::loadedLineRules(const QString& member,
                                                                                                   const QDate& day) const {
    // The value must be exactly 1 here, and the day must match because the rules in force depend
    // on it.
    if (values.vpbn_proyeccion != 1 || !loadedItems || loadedItems->member.trimmed() != member.trimmed() ||
        loadedItems->day != day || !loadedItems->lineRules)
        return nullptr;
    return &*loadedItems->lineRules;
}

const Cursor* LiquidationContext::projectedCharges(const QString& member) const {
    if (!payrollFromProjection || !projectedPayroll || projectedPayroll->member.trimmed() != member.trimmed()) return nullptr;
    return projectedPayroll->charges ? &*projectedPayroll->charges : nullptr;
}

const MemberPayrollRows* LiquidationContext::projectedKeptItems(const QString& member) const {
    // Going through projectedItems repeats its checks and ensures projectedPayroll is set before
    // it is dereferenced. Ownership stays with the shared_ptr.
    return projectedItems(member) ? projectedPayroll->keptItems.get() : nullptr;
}

const MemberPayrollRows* LiquidationContext::projectedKeptCharges(const QString& member) const {
    return projectedCharges(member) ? projectedPayroll->keptCharges.get() : nullptr;
}

const std::map<QString, std::optional<LiquidationContext::ProjectedLineRule>>* LiquidationContext::projectedLineRules(
    const QString& member, const QDate& day) const {
    if (!payrollFromProjection || !projectedPayroll || projectedPayroll->member.trimmed() != member.trimmed() ||
        projectedPayroll->day != day)
        return nullptr;
    // A line mapped to nullopt was looked up and has no rule, which differs from a line that is
    // not in the map.
    return &projectedPayroll->lineRules;
}

}  // namespace members::liquidation
