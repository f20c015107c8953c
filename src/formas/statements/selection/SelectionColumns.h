#pragma once
// The closed tables of the member selection: the 22 column check boxes (what each column
// shows, its title and counted width, its catalogue and join, its filter) and the items
// of the two order lists. The statement is built only from these, chosen by number.
#include <QString>
#include <QStringList>

namespace statements {

// How a column's value is shown: text cut to its width, a date as day/month/year text, or
// the age in years.
enum class ColumnContent { Text, DateText, Age };
// What a checked column filters by: nothing, its list's codes, the name's letters, its
// date pair, the sex chosen or the ages.
enum class ColumnFilter { None, List, Letters, Dates, Sex, Ages };

struct SelectionColumn {
    int number;                 // the check box, 1 to 22
    const char* caption;        // the check box's caption; null: the installation's word for work centre
    const char* title;          // the column's title in the printed heading ("W" stands for a point)
    const char* source;         // the value read
    ColumnContent content;
    int width;                  // characters shown
    int countedWidth;           // what the report's total width counts for it
    const char* catalogue;      // the catalogue joined, or null
    const char* join;           // the join condition of the catalogue
    const char* codeColumn;     // the member's code that its list filters
    ColumnFilter filter;
};

inline constexpr int kMemberIdWidth = 20;

// Check box n (1 to 22).
const SelectionColumn& selectionColumn(int n);
// The name of a column of cur0158 from its title: each blank and each character a column
// name cannot hold becomes "_", in lower case ("Nombre del Asociado" -> nombre_del_asociado).
QString columnName(const QString& title);

// The catalogues every statement joins by a left join, in order: the employer, division,
// department, sub-department, position and profession, as "table ON condition".
QStringList baseJoins();

// The order lists: "Orden 1:" has 16 items, "Orden 2:" the first fourteen of them without
// the sub-department. The columns an item orders by; empty for an item that does not exist.
QStringList orderColumns(int list, int item);
// An item's caption, with the installation's word for member where it names one.
QString orderCaption(int list, int item, const QString& memberWord);
int orderItemCount(int list);

}  // namespace statements
