#pragma once
// The rules of the statement-lines screen that depend only on values: the checks made
// while a line is typed, the proposals of new lines, the controls each mode opens, and
// the search of a line in the grid. The screen applies the answers.
#include "StatementLinesSave.h"

#include <QDate>
#include <QString>
#include <vector>

namespace reconciliation {

// A check's refusal; empty when the value passes.
struct Refusal {
    QString text;
    QString title;
    bool isEmpty() const { return text.isEmpty(); }
};

// The date on leaving its cell, in this order: the year (the account's reconciliation
// year, or the next one while December is shown), the month shown, not empty. An empty
// date fails on the year first.
Refusal checkDate(const QDate& date, int accountYear, int monthShown);
// The number on leaving its cell: greater than 0, then no other line of the grid with
// the same registration number, type and number.
Refusal checkNumber(const std::vector<StatementLine>& lines, int row);
// The type on leaving its list: the same duplicate check.
Refusal checkDuplicate(const std::vector<StatementLine>& lines, int row);
// In include mode, an unsaved line's type list refuses the focus while the grid holds
// more than one line and the line's number, when not 0, fails the number's checks: the
// refusal to show, empty when the list takes the focus.
Refusal typeFocusRefusal(const std::vector<StatementLine>& lines, int row);

// The last type, number and date typed, which propose the values of new lines.
struct Proposals {
    QString lastType = QStringLiteral("CKS");
    qint64 lastNumber = 0;
    QDate lastDate;
    // The date cell of `line` gets the focus; `addedLast` says it is the line added
    // last. The line's type and date may change.
    void dateFocused(StatementLine& line, bool addedLast) const;
    // The number cell of the line added last gets the focus: 0 becomes the last number
    // plus one, which becomes the last number.
    void numberFocused(StatementLine& line, bool addedLast);
    // Leaving a date, number or type cell makes its value the last one.
    void dateLeft(const QDate& d) { lastDate = d; }
    void numberLeft(qint64 n) { lastNumber = n; }
    void typeLeft(const QString& t) { lastType = t; }
};

// --- the modes

enum class ScreenMode { Browse, Include, Modify };
struct ModeControls {
    bool pickerEnabled = true;
    bool searchEnabled = false;
    bool exitEnabled = true;
    bool totalsShown = false;
    bool includeShown = true;
    bool modifyEnabled = false;
    bool modifyIsCancel = false;   // the modify button in its cancel state
    bool deleteEnabled = false;
    bool saveShown = false;
    bool gridEditable = false;
    bool linesMayBeAdded = false;
};
// What each mode enables or shows; in browse mode modify, search and the totals panel
// need lines in the month.
ModeControls controlsIn(ScreenMode mode, bool hasLines);

// --- the search

enum class SearchWay { TypeAndNumber = 1, DateAndAmount = 2 };
struct SearchInput {
    SearchWay way = SearchWay::TypeAndNumber;
    QString type;
    qint64 number = 0;
    QDate date;
    Decimal amount;
};
// The first line, in the grid's order, with that type and number or that date and
// amount; -1 when none.
int findLine(const std::vector<StatementLine>& lines, const SearchInput& in);
// The message when nothing was found.
QString notFoundText(const SearchInput& in);
// The search's list of types: caption and type.
const std::vector<std::pair<QString, QString>>& searchTypes();

}  // namespace reconciliation
