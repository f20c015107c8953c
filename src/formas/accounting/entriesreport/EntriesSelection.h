#pragma once
// The statements of the entries report, each one read with every value bound:
//  - the entry condition over the headers (coasientos as `a`): type or every type but
//    one, the number range, the status of the movement kind, the dates as QDateTime, the
//    foreign mark, the creator and the modified mark;
//  - the headers (Cur_AsienFinal_0102) or the lines (Cur_Final_0102) of those entries,
//    the lines read from the movement kind's table (a closed list of three), their cost
//    centre joined as optional so a line with a blank or unknown centre still prints;
//  - the unbalanced test and the bank narrowing, each one statement over every entry of
//    the condition (never one look-up per row).
// The number range compares the stored ten-character numbers (the writer fills them
// with zeros to ten) with the bounds filled the same way: the numeric comparison for
// every stored number, alike on both engines and by the index.
#include "EntriesRequest.h"

#include "db/Connection.h"
#include "db/SqlFilter.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace entriesreport {

using EntryKey = std::pair<QString, QString>;   // type, ten-digit number
using EntryKeys = std::set<EntryKey>;

// A bound of digits filled with zeros on the left to ten; nothing when it is not a whole
// number of one to ten digits or is 0.
std::optional<QString> tenDigits(const QString& digits);
// The bound as whole-number text, without leading zeros ("" when unreadable).
QString plainDigits(const QString& digits);

// The first and the last moment of the date condition.
QDateTime startMoment(const QDate& d);
QDateTime endMoment(const QDate& d);

// The entry condition (" AND ..." pieces over `a`), without the cost centre. The
// numbers must have passed tenDigits().
SqlFilter entryCondition(const Request& r);
// The cost-centre condition on the line `l` of the selection with lines.
SqlFilter centreCondition(const Request& r);

// Cur_AsienFinal_0102: one row per entry, ordered by type and number.
bool selectHeaders(Connection& c, const Request& r, Cursor& out);
// Cur_Final_0102 as selected: one row per line, ordered by type, number, "DB" before
// "CR" and account; `dayConsecutive` joins coconsasie for the day summary (cconsecuti).
bool selectLines(Connection& c, const Request& r, bool dayConsecutive, Cursor& out);

// The entries of the condition whose debits and credits in the movement's line table
// differ; an entry without lines counts as one debit of 1. Nothing when the read failed.
std::optional<EntryKeys> unbalancedEntries(Connection& c, const Request& r);

// The entries that have a bank document (baencadocu with its account in bactasbanc)
// meeting the ticked bank filters, among those `entries` names (the entry condition of
// the report). Nothing when the read failed.
std::optional<EntryKeys> bankEntries(Connection& c, const Request& r, const SqlFilter& entries);

// Removes the rows whose entry (ctipasient, cnumasient) is not in `keep`, calling
// `progress` with each row's position from 1 and the count before it is looked at.
void keepEntries(Cursor& rows, const EntryKeys& keep, const std::function<void(int, int)>& progress = {});
// The entry of a row.
EntryKey entryOf(const Cursor& rows, int row);

}  // namespace entriesreport
