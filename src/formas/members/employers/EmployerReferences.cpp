/*
 * Searches the tables that can name an employer or a labour condition. anyRow() reduces each read
 * to found, none or failed, and the two public functions run their reads in a fixed order,
 * stopping at the first hit or failure.
 */
#include "EmployerReferences.h"

#include "services/Runners.h"

namespace employers {

namespace {

// 1 when a row of `table` meets `condition` (every "?" bound to `code`), 0 when none does,
// -1 when the read failed.
int anyRow(const QString& table, const QString& condition, const QString& code) {
    if (code.trimmed().isEmpty()) return 0;   // no row of these catalogues has an empty code
    // One copy of the code per "?": "cinstudest = ? OR cinstuorig = ?" gets two.
    const Params params(size_t(condition.count(u'?')), Value(code.trimmed()));
    Cursor found;
    // Table and condition become part of the statement's text, so they must be constants of the
    // program; only the code is bound.
    const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, condition), params, &found);
    if (r == 0) return -1;
    return r == 1 && !found.isEmpty() ? 1 : 0;
}

}  // namespace

EmployerUse employerInUse(const QString& code) {
    const struct {
        const char* table;
        const char* condition;
        EmployerUse use;
    } checks[] = {
        {"asmaestras", "cinstuasoc = ?", EmployerUse::Members},
        {"asotrasins", "cinstuasoc = ?", EmployerUse::OtherEmployers},
        {"ascondlabo", "cinstudest = ? OR cinstuorig = ?", EmployerUse::LabourConditions},
        {"asparamete", "cinstidefa = ? OR ccodpredef = ?", EmployerUse::MemberParameters},
    };
    for (const auto& c : checks) {
        const int r = anyRow(QString::fromLatin1(c.table), QString::fromLatin1(c.condition), code);
        // A failure ends the search at once. For a non-empty code, None therefore means that all
        // four reads ran and found nothing.
        if (r < 0) return EmployerUse::ReadFailed;
        if (r > 0) return c.use;
    }
    return EmployerUse::None;
}

LabourConditionUse labourConditionInUse(const QString& code) {
    int r = anyRow(QStringLiteral("asmaestras"), QStringLiteral("ccondlabor = ?"), code);
    if (r < 0) return LabourConditionUse::ReadFailed;
    if (r > 0) return LabourConditionUse::Members;
    r = anyRow(QStringLiteral("asparamete"), QStringLiteral("ccodcondle = ? OR ccodcondls = ?"), code);
    if (r < 0) return LabourConditionUse::ReadFailed;
    return r > 0 ? LabourConditionUse::MemberParameters : LabourConditionUse::None;
}

}  // namespace employers
