#pragma once
// The seventeen views of the credit detail as one table: each view's caption, the result
// set it fills with that set's columns, and the grid columns (header, field, format,
// width), some of which only an installation's switches show. Every loader fills its
// result set through fillResultSet and the screen binds the grid from columnsOf, so no
// view lays out its grid by hand.
#include "clases/grid/CursorTableModel.h"
#include "db/Cursor.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace inquiry::detail {

enum View {
    Receipts = 1, Guarantees, Guarantors, Disbursements, CollectionActions, Arrangements, RateRevisions,
    LineChanges, InTransit, Pending, Applied, GuarantorPayroll, ProjectedPlan, InstalmentChanges,
    Refinanced, GuarantorPayments, Benefits,
};
constexpr int kViewCount = 17;

// What decides the optional columns of a view.
struct ViewSwitches {
    bool specialCharges = false;    // prp_cusacarges "S"
    bool movementDates = false;     // prp_mostrarfechasmovi
    bool accrual = false;           // the accrual switch of the set-up
    bool client0419 = false;        // the invoice column shows the observation
};

// The option's caption ("Movimientos aplicados", ...); empty outside 1..17.
QString viewCaption(int view);
// The result set a view shows (curcrregitran01, ...).
QString viewCursor(int view);
// The columns of that result set, in order.
QStringList resultSetColumns(int view, const ViewSwitches& s);
// The grid's columns of the view, in order.
QList<CursorTableModel::Column> columnsOf(int view, const ViewSwitches& s);

// The tab-loading copy: every answer row into `target`, which takes `columns`. A column
// the answer has is copied (its date part when it is named in `dateOnly`); a column
// ending in "02" or "2" whose name without that ending is a date-and-time column of the
// answer takes that column's date part; any other column stays null. The first row
// becomes current.
void fillResultSet(const Cursor& answer, const QStringList& columns, Cursor& target,
                   const QSet<QString>& dateOnly = {});

}  // namespace inquiry::detail
