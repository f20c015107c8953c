#pragma once
// Who still names an employer or a labour condition:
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

}  // namespace employers
