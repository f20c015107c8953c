#pragma once
// met_actdetalle: the cost-centre distributions of a request's lines turned into lines.
// Each line that names a distribution set (cnombrcurs) is split over the set's shares by
// distribution::distribute (kind 1 by percentage, the rounding remainder on the last
// share; kind 2 by amount) on the line's own side, each new line on the share's account
// without separators and with its description, the line's other values copied; then the
// distributed lines are removed. A distribution that cannot be split (a missing set,
// percentages that do not make 100, amounts that do not make the line's) leaves every
// line as it was and answers false with the reason.
#include <QString>

class Cursor;
class DataSession;

namespace requests {

bool expandDistributions(DataSession& session, Cursor& lines, QString* error);

}  // namespace requests
