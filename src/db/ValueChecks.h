#pragma once
// Values the database layer refuses before a statement reaches either engine, so that
// both behave alike and nothing is stored other than what was given:
//  - a text holding the NUL character: PostgreSQL would cut it there without a word;
//  - an amount whose computation overflowed (Decimal::isOverflow);
//  - on SQLite, an amount beyond the exact range. SQLite keeps NUMERIC columns as
//    doubles; below 10^13 a double still carries the cents of an amount, and of the sum
//    of two amounts, so amounts and sums up to 9,999,999,999,999.99 stay exact. Beyond,
//    a bound amount, a SUM and a value an UPDATE computes (the CHECK each NUMERIC column
//    carries on SQLite, see sqliteAmountCheck) are refused with a message.
// The messages are the user's (Spanish); callers put a line of their own before them.
#include "Value.h"

#include <QString>

namespace valuechecks {

// 9,999,999,999,999.99: the largest amount SQLite keeps and sums exactly.
Decimal sqliteAmountLimit();
// The limit as the messages show it.
QString sqliteAmountLimitText();

// Empty when every value may be sent; otherwise why not.
QString refusal(const Params& params, bool sqlite);

QString nulMessage();
QString overflowMessage();
QString sqliteAmountMessage(const Decimal& amount);
QString sqliteSumMessage();
QString sqliteColumnAmountMessage(const QString& column);

// The column constraint that keeps a NUMERIC column of SQLite within the limit.
QString sqliteAmountCheck(const QString& column);
// The column whose constraint of sqliteAmountCheck failed, read from SQLite's message;
// empty for any other message.
QString columnOfFailedAmountCheck(const QString& engineMessage);

}  // namespace valuechecks
