#pragma once
// Values the database layer refuses before a statement reaches either engine, so that
// both behave alike and nothing is stored other than what was given:
//  - a text holding the NUL character: PostgreSQL would cut it there without a word;
//  - an amount whose computation overflowed (Decimal::isOverflow);
//  - on SQLite, an amount beyond the exact range. SQLite keeps NUMERIC columns as
//    doubles, which carry 15 significant digits: an amount of s decimals below 10^(15-s),
//    and the sum of two, stays exact (9,999,999,999,999.99 at two decimals,
//    999,999,999.999999 at six). A bound amount beyond the two-decimal range, a SUM
//    beyond it and a value stored in a NUMERIC column beyond its scale's range (the
//    CHECK each such column carries on SQLite, see sqliteAmountCheck) are refused with a
//    message.
// Writers that know the target columns also hold each amount to its column's
// NUMERIC(p,s) on both engines (amountProblem, used by Connection::widthProblem), so an
// amount too large for a column is refused with the same message on both, before
// PostgreSQL would answer with its own overflow text and SQLite would store it.
// The messages are the user's (Spanish); callers put a line of their own before them.
#include "Value.h"

#include <QString>
#include <optional>

namespace valuechecks {

// The significant digits of an amount that a double carries exactly.
inline constexpr int kSqliteDigits = 15;

// The largest amount of `scale` decimals (0 to 6) that SQLite keeps and sums exactly:
// 10^(15 - scale) less one unit of the last decimal. The default, two decimals, is the
// limit of bound amounts and of sums, whose column the layer does not know.
Decimal sqliteAmountLimit(int scale = 2);
// The limit as the messages show it.
QString sqliteAmountLimitText(int scale = 2);
// The largest amount a NUMERIC(precision, scale) column holds: 10^(precision - scale)
// less one unit of its last decimal.
Decimal columnAmountLimit(int precision, int scale);

// Empty when every value may be sent; otherwise why not.
QString refusal(ParamView params, bool sqlite);

// Empty when `amount`, rounded to the column's scale as both engines store it, fits a
// NUMERIC(precision, scale) column and, on SQLite, the exact range of its scale;
// otherwise the message naming the column.
QString amountProblem(const QString& column, int precision, int scale, const Decimal& amount, bool sqlite);

// The largest magnitude amountProblem() lets pass for the column: an amount no larger,
// rounded or not, fits; empty when the column bounds none (a precision of 0 or less).
// Writers of many rows compare with it first and ask amountProblem() only above it.
std::optional<Decimal> amountBound(int precision, int scale, bool sqlite);

// True when `amount` has more decimals than `scale` (0 to 6): the engines store it rounded.
bool beyondScale(const Decimal& amount, int scale);
// A box's caption as the messages name a field: without its closing colon, in quotes.
QString captionName(const QString& caption);

QString nulMessage();
QString overflowMessage();
QString sqliteAmountMessage(const Decimal& amount);
QString sqliteSumMessage();
QString sqliteColumnAmountMessage(const QString& column, int scale = 2);
QString columnAmountMessage(const QString& column, int precision, int scale, const Decimal& amount);

// The column constraint that keeps a NUMERIC column of `scale` decimals within SQLite's
// exact range.
QString sqliteAmountCheck(const QString& column, int scale);
// The column whose constraint of sqliteAmountCheck failed, and the scale it was made for,
// read from SQLite's message; the column is empty for any other message.
struct FailedAmountCheck {
    QString column;
    int scale = 2;
};
FailedAmountCheck failedAmountCheck(const QString& engineMessage);

}  // namespace valuechecks
