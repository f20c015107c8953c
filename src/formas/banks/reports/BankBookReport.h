#pragma once
// The reads of the bank books (bafrlibros): the account list, the opening balance of a
// range and the book itself (curresult_0114), one statement joining by a union the
// account's documents, one row for the account and, when asked, one row per transfer
// batch and transfer number in place of the batch's documents. The date kinds, the type
// descriptions and the opening balance's upper bound by installation are tables of data;
// every value is bound.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class AccountScope;
class Connection;
struct Installation;

namespace bankbook {

struct DateKind {
    const char* text;        // "Creación" ...
    int value;               // 1 .. 5
    const char* dateColumn;  // of baencadocu
    const char* userColumn;
};
const std::vector<DateKind>& dateKinds();
// The kind of a value; the first (creation) for an unknown one.
const DateKind& dateKind(int value);

// The description a type carries in the book; empty for a type not in the table.
QString typeDescription(const QString& type);
// The batch rows' beneficiary and description.
inline const QString kBatchText = QStringLiteral("Lote de Transferencia");

// How far after the range's first day the opening balance undoes the documents.
enum class UpperBound {
    EndOfRange,       // the final day at 23:59:59
    ServerNow,        // the server's current date and time
    LatestDocument,   // the account's latest document: every later document
};
// The bound of an installation: 0226, 0180 and 0017 by their codes; any other by the
// security parameter cnofechsup when the column exists ("N": the latest document).
UpperBound upperBound(const Installation& in, bool hasNoUpperFlag, const QString& noUpperFlag);

struct Selection {
    QString account;
    int dateKind = 1;
    QDate from, to;           // whole days
    bool requests = false;    // ORD and ORA listed too
    bool batches = false;     // transfer batches in place of their documents
};

// nsaldomovi: the current balance with the documents created from the first day on, up
// to the bound, undone (ORD and ORA count nothing). Nothing when the read failed.
std::optional<Decimal> openingBalance(Connection& c, const Selection& s, UpperBound bound);

// curresult_0114 ordered by type, then number (the account row, of empty type, first),
// its twenty columns followed by dfecha, the chosen kind's date under a name the layouts
// can print; false with the engine's text when the statement failed.
bool read(Connection& c, const Selection& s, const Decimal& opening, Cursor* out, QString* error);

// The account list: cctabancar, cnombbanca of the accounts within the user's accounts,
// by account; false when a read failed.
bool readAccounts(Connection& c, const AccountScope& scope, Cursor* out);

// The "_0114" values the layouts read; `workingDay` is the one the day counts run to.
ReportVariables variables(const Selection& s, const QDate& workingDay);

// The checks of a run's dates against the working day, in their order: the refusal's
// text, empty when the dates are acceptable.
QString dateRefusal(const QDate& from, const QDate& to, const QDate& workingDay);

}  // namespace bankbook
