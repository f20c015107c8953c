#pragma once
// The rows the item steps write: a payroll item (plenvitran) and a charge row of an item
// (plcargospc), with the values every item of the run shares (employer, payroll type,
// cut-off, working date, user, origin "T", status "T") filled from the run's state.
// Amounts are given unrounded and rounded to two decimals, halves away from zero, when
// written; an amount beyond 999,999,999.99 is refused before anything is sent.
#include "PayrollRunState.h"
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace payroll::run {

struct NewItem {
    QString member, debtor;               // cidasociad, ciddeudorf
    QString kind = QStringLiteral("CR");  // corigdeduc
    QString operation, line, generic;     // cnumoperac, ccodigolin, ccodigener
    QString product, instance;            // ccoddeducc, cnumdeducc
    Decimal amortisation, interest, policy, charges, total;
    QString applies = QStringLiteral("S"), sent = QStringLiteral("S");  // caplicareg, cenviaplan
    QString action = QStringLiteral(" ");  // ccodigoges
    QString movement;                      // ctipomovim
    QDate periodStart, periodEnd;          // dfecinicor, dfecultcal
    Decimal interestTotal;                 // nmtointeto
    std::optional<QString> arrangement;    // carregload, the column's default when none
    QString status = QStringLiteral("T");
};

// Midnight of a day as a local date-time, kept for the last days asked: building one
// costs a time-zone look-up, and the run asks for the same few days on every row.
QDateTime midnight(const QDate& day);

// The rows of a batch in two parts: the values every row of the run shares (employer,
// payroll type, cut-off, working date, user and the fixed marks), taken once, and the
// values of each row. A kind of row is an item without carregload, an item with it, or
// a charge row.
enum class RowKind { Item, ItemWithArrangement, Charge };
const QString& rowTable(RowKind kind);
QStringList rowColumns(RowKind kind);
// How many values a row of the kind has of its own, and how many it shares.
int ownWidth(RowKind kind);
int sharedWidth(RowKind kind);
// The shared values of the run's rows of the kind, in the order the statements bind them.
Params sharedValues(const PayrollRunState& s, RowKind kind);
// Appends a row's own values to *into; false with the bound's text in *error (nothing
// appended).
bool appendItem(const NewItem& item, Params* into, QString* error);
bool appendCharge(const QString& member, const QString& kind, const QString& generic, const QString& operation,
                  const QString& code, const Decimal& amount, Params* into, QString* error);
// The whole row, in rowColumns() order, from the shared values and a row's own ones.
void wholeRow(RowKind kind, const Params& shared, const Value* own, Params* row);
// The SQLite INSERT of `rows` rows of the kind that binds the shared values once, as
// parameters 1 to sharedWidth(), and then each row's own values.
QString sharedValuesInsert(RowKind kind, int rows);

// A cell of a read: its trimmed text, its amount, whether it is "S". The item steps read
// the same few columns of the same reads for every member: a column's position is found
// by its name once per read and name (`column`), not by making and hashing the name's
// text at every cell.
namespace cells {
int column(const Cursor& c, const char* col);
inline QString text(const Cursor& c, int r, const char* col) { return c.value(r, column(c, col)).toString().trimmed(); }
inline Decimal amount(const Cursor& c, int r, const char* col) { return c.value(r, column(c, col)).toDecimal(); }
// Whether the cell's trimmed text is `mark` ("S", "N"): compared where it is held, with
// no text made for it (only a text cell can hold a letter).
inline bool holds(const Cursor& c, int r, const char* col, QLatin1StringView mark) {
    const int k = column(c, col);
    if (r < 0 || r >= c.rowCount() || k < 0 || k >= c.columnCount()) return false;
    const Value& v = c.row(r)[size_t(k)];
    return v.isText() && v.textView().trimmed() == mark;
}
inline bool yes(const Cursor& c, int r, const char* col) { return holds(c, r, col, QLatin1StringView("S")); }
inline QDate date(const Cursor& c, int r, const char* col) { return c.value(r, column(c, col)).toDate(); }
}  // namespace cells

// The largest amount an item's column holds.
inline const Decimal kLargestAmount = Decimal::fromString(u"999999999.99");

}  // namespace payroll::run
