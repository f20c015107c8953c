#pragma once
// The credit-line record (crcodlinea) as one table of column metadata, free of widgets.
// The credit area's DDL, the credit-line screen's column list (formas/credit/lines/LineColumnList),
// the encoding of the screen's values into a row and the decoding of a row back
// (formas/credit/lines/LineRecord) all read it.
//
// Rows 1 to 230 are listed by every installation, in this order; rows 231 to 250 are
// appended under their condition (a client code, a probe flag of the screen, or both);
// the last thirteen rows (number 0) are columns the screen neither reads nor writes,
// left to the database's defaults on an insert.
//
// A control's value, as the view-model (LineRecord.h) holds it:
//   YesNo, Fixed "S"/"N"    1 ticked, 0 clear
//   Choice                  the code of the chosen button; empty: none chosen
//   ChoiceNumber            the number of the chosen button (1 the first); 0 none
//   Whole, Number           a number (Decimal); a text that is not a number counts as none
//   Text, Account, Code...  the text as typed or chosen; empty: none
//   Date                    a QDate; null or an invalid date: none
#include "schema/ColumnDef.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::credit {

inline const QString kLineTable = QStringLiteral("crcodlinea");
inline const QString kLineKey = QStringLiteral("ccodigolin");
inline constexpr int kLineKeyWidth = 10;
inline constexpr int kBaseLineColumns = 230;

enum class LineEncoding {
    YesNo,         // "S" ticked, "N" clear
    Fixed,         // the column's fixed value whatever the screen holds
    Choice,        // one code per button of a choice group; `codes` in button order
    ChoiceNumber,  // the number of the chosen button (nDdiasBase, ctipoconve)
    Whole,         // a whole number, decimals rounded
    Number,        // a number with the column's decimals
    Text,          // text trimmed at both ends
    Account,       // a ledger-account code, trimmed; empty when none
    Code,          // a code chosen from a list; empty when none
    CodeOrNull,    // the same, NULL when none
    CodeOrBlank,   // the same, empty when none
    Date,          // a date; NULL when none
};

// Where a new line's value comes from.
enum class NewFrom {
    Given,   // `newValue`
    Param,   // the credit parameters' column `param` (the inheritance step)
    Typed,   // the user must enter it; starts empty
    Keeps,   // no starting value: the list keeps its current choice
};

// The condition of an appended column (rows 231 to 250): all of its parts must hold.
struct LineCondition {
    QString client;     // four-digit client code; empty: any
    QString flag;       // a screen flag (prp_comimoragl, prp_exreinfutu, ...); empty: none
};

struct LineColumn {
    int number = 0;               // 1..250 in the column list; 0 never read nor written
    ColumnDef def;
    LineEncoding encoding = LineEncoding::Text;
    QStringList codes;            // Choice: the codes in button order
    int page = 0;                 // 1..6; 0 no control
    QString caption;
    NewFrom newFrom = NewFrom::Given;
    Value newValue;
    QString param;                // Param: the column of crparametr
    LineCondition condition;      // rows 231..250
    QStringList shownTo;          // clients to whom the control is shown (empty: everyone)
    QString readFor;              // a client for whom alone the column is read (cgrupogara)
    bool key = false;
    QString controlName;          // the control's own name; empty: made from the column

    QString lower() const { return def.name.toLower(); }
    // The control that edits the column: its own name when the row gives one, else made
    // from the column: "chk", "opg", "txt", "cbo" or "dtp" followed by the column in lower
    // case; empty when no control edits it.
    QString control() const;
    bool appended() const { return number > kBaseLineColumns; }
};

// Every column of crcodlinea: the 250 of the column list in order, then the thirteen the
// screen never writes.
const std::vector<LineColumn>& lineColumns();
const LineColumn* lineColumn(const QString& name);   // case-insensitive; null when absent
// The DDL of the record: every column but ccreinfutu, which only the installations that
// have the future-income procedures carry (without it, the probe answers "N").
std::vector<ColumnDef> lineColumnDefs();

}  // namespace schema::credit
