#pragma once
// What the two reconciliation screens show alike: the read-only boxes of the month and
// year, the amount boxes of the reconciled balances, the difference's colour (dark blue
// at 0.00, red otherwise) and the calculation's public values for their layout.
#include "ReconciliationCalculation.h"

class Connection;
class CursorTableModel;
class QGridLayout;
class QHBoxLayout;
class QTableView;
class QWidget;
class RightCheckedButton;
class bancos_cuentas;
class txtdetalle;
class txttexcarc;

namespace reconciliation {

txttexcarc* shownBox(QWidget* parent, const char* name, int width);
txtdetalle* amountBox(QWidget* parent, const char* name);

// The screens' own members for the account's month, its active month, the year and the
// three reconciled balances.
struct MonthBoxes {
    txttexcarc*& month;
    txttexcarc*& active;
    txttexcarc*& year;
    txtdetalle*& books;
    txtdetalle*& bank;
    txtdetalle*& difference;
};
// Makes the six boxes (nmesconcil, MesActivo, txtanoconci, txtnconclib, txtnconcban,
// txtnconctot) on `parent`.
void makeMonthBoxes(QWidget* parent, const MonthBoxes& boxes);
// Lays them with their labels in `grid` from `row` on (the amounts over two columns);
// answers the next free row.
int layOutMonthBoxes(QGridLayout* grid, QWidget* parent, const MonthBoxes& boxes, int row);
void showBalances(txtdetalle* books, txtdetalle* bank, txtdetalle* difference, const Decimal& b, const Decimal& k, const Decimal& d);
// The calculation's values as PublicVariables (amounts as text with two decimals).
void publishValues(const ReportVariables& v);
// Loads the picker within the signed-in user's accounts; on failure the error is logged
// for `screen`, the message shown, and false returned.
bool loadPicker(bancos_cuentas* picker, Connection& c, const QString& screen);

// The grid of an adjustment screen (`name` its object name): whole rows selected, no row
// numbers, each column as wide as the model says.
QTableView* markedGrid(QWidget* parent, const char* name, CursorTableModel* model);
// The foot of an adjustment screen: `mark` (the option that marks every row) on the left,
// then "Procesar" (asking the process right; into *process), the help button with `help`
// and the exit button.
QHBoxLayout* processRow(QWidget* parent, QWidget* mark, RightCheckedButton** process, const QString& help);

}  // namespace reconciliation
