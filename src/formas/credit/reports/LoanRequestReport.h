#pragma once
// The report of loan requests by status: the filters as one table of descriptors (the
// check box, its caption, its inputs, the column it compares and when its inputs
// qualify), and the statement over the current or the history table with the conditions
// of the filters that are on and qualify, every value bound, sorted on one column of a
// fixed list in either direction. No widgets.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace credit::requests {

enum class Input {
    Number,   // whole request numbers of up to ten digits
    Date,
    Text,     // member ids
    Name,     // member names, compared without their leading blanks
    Amount,
    List,     // one drop-down list, the chosen code
};

struct Filter {
    int check;             // check1 .. check14
    QString caption;
    Input input;
    QStringList inputs;    // the two inputs of a range, or the list
    QString column;        // the compared expression (request s, member m)
};

// The thirteen filters with inputs, in the screen's order ("Sin Filtro", check8, has none).
const std::vector<Filter>& filters();
const Filter* filterOf(int check);
inline constexpr int kNoFilter = 8;

// What a filter's inputs hold: the two bounds of a range (numbers as qint64, dates as
// QDate, texts trimmed, amounts as Decimal), or the list's chosen code in `first` (null
// when none).
struct Bounds {
    Value first;
    Value second;
};
// Whether the inputs make the filter add its condition.
bool qualifies(const Filter& f, const Bounds& b);
// The values a range's inputs go back to when it is switched off (request numbers 1 and
// 9999999999, both dates `today`, empty ids, names "A" and "Z", amounts 0).
Bounds resetBounds(const Filter& f, const QDate& today);

// The six sort entries of "Ordenar por " and their columns.
QStringList sortCaptions();
QString sortColumn(int index);

struct Choices {
    std::map<int, Bounds> on;     // the filters that are on, by check box
    bool history = false;         // crhsolicre instead of crsolicred
    int sort = 0;                 // index into sortCaptions()
    bool descending = false;
    bool detailed = false;        // with the comment column
};

struct Statement {
    QString sql;
    Params params;
};
// The conditions of the filters that are on and qualify, joined by AND (empty: none).
Statement conditions(const Choices& c);
// The whole report statement.
Statement reportStatement(const Choices& c);
// The columns of the result, in order.
QStringList resultColumns(bool detailed);

// The member with exactly this id / whose name without leading blanks is exactly this
// one: the stored id and name; false when there is none (or the read fails).
bool findMemberById(const QString& id, QString* storedId, QString* name);
bool findMemberByName(const QString& typed, QString* storedName);

// The two texts shown when the report has nothing to print, by table.
QString noDataText(bool history);
inline const QString kNoDataTitle = QStringLiteral("Error al Generar Reporte");

}  // namespace credit::requests
