#pragma once
// The credit parameters row and the row of credit on surplus read into the screen's
// view-model and written back, with no widget (met_actuobjssql and met_actusentsql).
//
// The view-model holds, per column (lower case), the value its control holds: a check
// box or a two-way choice "S"/"N" (or the choice's code: cajustarev "C"/"P", cindcierre
// "P"/"F", cstapladev "T"/"P"/"A"), a number as Decimal, a date as QDate (null when
// empty), a text or code as text. Three pseudo-columns hold the interest-mode boxes
// (modo_cn, modo_cd, modo_cf) and three the product choice of page 3 (prod_emite,
// prod_muestra, prod_ninguno).
//
// Reading: a flag ticks for "S" (cglosalbru also for "B", the coding of the
// global-availability screen, whose code the save keeps while the box stays ticked);
// the range amounts only while cusarancrl is "S", else 0; the accrual columns only with
// the accrual feature answered; texts without surrounding blanks; dates their date part.
//
// Writing: flags "S"/"N"; no interest-mode box gives "CF"; whole numbers rounded
// (nnumfianza 2.5 gives 3); the long texts upper case on one line (a line break is one
// blank) within their widths; the labour condition only with capliconlb, the range only
// with cusarancrl, ndiascamli only with ccamliauto; cpefrebaex "S"/"N" for 0320, empty
// otherwise; the fixed columns their values; the passed columns as read; the accrual
// columns from their controls while cregistrad is ticked and reset while it is clear.
// Counters and read-only columns are left out (the screen writes a changed counter
// through GuardedColumns).
#include "CreditParamColumnList.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QHash>

namespace creditparam {

using View = QHash<QString, Value>;

struct ReadResult {
    View view;
    // Both product columns hold "S": the three choices are left as they were.
    bool productClash = false;
};

ReadResult readRow(const Cursor& row, const CreditParamColumnList& list);
// The assignments of the update of the one row.
ColumnValues assignments(const View& view, const CreditParamColumnList& list);
// The counters the record holds, in its order (GuardedColumns).
QStringList counterColumns(const CreditParamColumnList& list);

// A long text as stored: each line break (CR, LF or both) one blank, upper case, without
// surrounding blanks, cut to `width`.
QString oneLine(const QString& text, int width);

// The row of credit on surplus as page 4 shows it.
struct Surplus {
    QString line;
    Decimal months[12];
    QDate endDate;        // null: no end date
    QString charge;
    QString entryType;
    Value calcDate;       // dfecalcint as read; carried over by the rewrite
};
// The first row of crdisexced (an empty cursor: an empty block).
Surplus readSurplus(const Cursor& rows);
// The values of the one row the save inserts, in the table's column order.
ColumnValues surplusValues(const Surplus& s);

}  // namespace creditparam
