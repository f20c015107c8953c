#pragma once
// Who still names an employer, a labour condition, a payroll type or a member condition:
// the reads behind the delete checks of their screens. Each read runs on the shared
// connection; a read that fails answers so (lastSqlError() tells why), and the screens
// refuse the delete then, so nothing in use is ever deleted on a failed look-up.
#include <QString>

namespace employers {

// What keeps an employer from being deleted, in the order the checks run.
enum class EmployerUse { None, Members, OtherEmployers, LabourConditions, MemberParameters, ReadFailed };
EmployerUse employerInUse(const QString& code);

// What keeps a labour condition from being deleted: a member holding it, or the member
// parameters giving it to new or leaving members. Past resignations do not count.
enum class LabourConditionUse { None, Members, MemberParameters, ReadFailed };
LabourConditionUse labourConditionInUse(const QString& code);

// For the payroll-type screen: 1 when an employer holds the type in one of its four
// slots (ccodplani1 to ccodplani4), 0 when none does, -1 when the read failed.
int payrollTypeHeldByEmployer(const QString& code);

// For the member-condition screen: 1 when a labour condition gives members that
// condition (ascondlabo.ccondasoci), 0 when none does, -1 when the read failed.
int memberConditionNamedByLabourCondition(const QString& code);

}  // namespace employers
