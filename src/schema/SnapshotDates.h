#pragma once
// The dates of the chart snapshots (cocatahist.dfechacata). A closing dates its snapshot
// by the last day of the month it closes: the month's snapshot at the day's first moment,
// the fiscal closing's ("13") at its last second. Databases of earlier versions hold
// snapshots stamped with the moment the closing ran, often days after the month's end,
// where the reports look for none; the upgrade moves each to the date it should have.
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace schema {

// The date the snapshot of month `cmescierre` stamped `stamp` should have, with the
// fiscal year's last month `fiscalMonth` (1..12) standing for "13". The month closed is
// the last one of that number to have begun by the stamp (a closing runs in the month it
// closes or after it, within a year). Empty when the month is not "01".."13" or the
// fiscal month is unknown.
std::optional<QDateTime> snapshotDate(const QDateTime& stamp, const QString& cmescierre, int fiscalMonth);

// The upgrade's step: with monthly periods (coparametr.ntipoperio 1), every snapshot
// whose stamp is not on its month's last day is moved there, one closing at a time.
// Left as they are: user-defined periods (their months are the user's), snapshots of
// another month code, and those whose new date another snapshot holds or would hold.
bool redateSnapshots(Connection& c, QString* error);

}  // namespace schema
