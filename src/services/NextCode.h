#pragma once
// The code a catalogue screen proposes for a new row.
#include <QString>

// The next free code of a table's key column, as text of `width` characters: the highest
// code made only of digits, plus one, left-filled with "0" ("0008" after "0007"; codes
// holding other characters do not count); "1" padded when there is none. Empty when the
// table or the column is not in the database (the names come from code but are checked
// against the schema before they reach SQL), when the read fails, when the width is not
// 1 to 18 or when the next number no longer fits in the width. The proposal is only a
// proposal: the table's key still refuses a code another workstation took meanwhile.
QString fun_proximo(const QString& table, const QString& column, int width);
