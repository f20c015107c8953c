#pragma once
// The layout of a plain listing, made from the rows themselves: for a report that has no
// layout file of its own (the maintenance group's own print of a catalogue).
//
// The title band carries the company and the given title; the page header repeats the
// headings; the detail prints one row per band. Columns go left to right, each as wide as
// its longest text (heading or value, at most kMaxChars characters); a row too wide for
// the page continues on further lines of its band, the headings standing in the same
// places. The page turns to landscape when the columns need more than one line in
// portrait. Whole numbers and amounts are right-aligned (amounts with their two
// decimals, grouped), dates print as day/month/year, texts as they are.
#include "ReportLayout.h"

#include "db/Cursor.h"

#include <QStringList>

namespace listing {

inline constexpr int kMaxChars = 60;

// `headings`, when given, name the columns in the cursor's order (missing ones take the
// column's name).
ReportLayout layoutFor(const QString& name, const QString& title, const Cursor& rows,
                       const QStringList& headings = {});

}  // namespace listing
