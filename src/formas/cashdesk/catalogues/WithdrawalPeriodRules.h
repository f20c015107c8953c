#pragma once
// The checks of a product's withdrawal periods (caperireti): the cell checks of the grid,
// the checks of the save, and the rule the cashier window applies.
#include <QDate>
#include <QString>
#include <vector>

namespace cashdesk {

struct WithdrawalPeriod {
    QDate first;
    QDate last;
};

// At most this many periods per product: the consecutive keeps two digits.
constexpr int kMaxPeriods = 99;

enum class PeriodCell { First, Last };

struct PeriodRefusal {
    QString message;   // empty: accepted
    QString title;
    bool ok() const { return message.isEmpty(); }
};

// Leaving the date cell of row `row`, the first failing check of that cell.
PeriodRefusal checkPeriodCell(const std::vector<WithdrawalPeriod>& rows, int row, PeriodCell cell);
// The save's checks over every row: repeated rows, a first day after its last, a row
// with an empty day, more periods than the consecutive holds. `*row` names the row.
PeriodRefusal checkPeriodsSave(const std::vector<WithdrawalPeriod>& rows, int* row = nullptr);

// The consecutive of the period at `index` (0-based) as stored: "01", "02" ...
QString periodConsecutive(int index);

// Whether a withdrawal on `day` is allowed: always without periods, otherwise only inside
// one of them, both ends included.
bool withdrawalAllowedOn(const std::vector<WithdrawalPeriod>& periods, const QDate& day);

}  // namespace cashdesk
