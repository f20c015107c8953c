#pragma once
// A member's name as the payroll screens show it: the three stored pieces of cnombreaso
// (characters 1 to 12, 13 to 24 and 25 to 42), each without its blanks, joined by one
// blank.
#include <QString>

namespace payroll {
QString memberName(const QString& stored);
}
