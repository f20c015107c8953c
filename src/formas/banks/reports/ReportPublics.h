#pragma once
// A report screen's layout values set as the public values of the same names, dates as
// dates, numbers as numbers, the rest as text.
#include "reports/ReportVariables.h"

#include <QStringList>

namespace bankreport {

void publish(const QStringList& names, const ReportVariables& values);

}  // namespace bankreport
