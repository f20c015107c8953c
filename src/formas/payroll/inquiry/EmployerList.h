#pragma once
// The employer list of the payroll inquiries: every employer (name shown, code bound),
// ordered by code, starting on the default employer of the member parameters (none when
// they have no row). When either cannot be read the message is shown and the answer is
// false: the screen does not open.
#include <QString>

class cmbingrsql;

bool employerListWithDefault(cmbingrsql* list, const QString& screen);
