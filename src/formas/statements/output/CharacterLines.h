#pragma once
// The pieces the character-printer statements are made of: the kinds of line (heading,
// title, row, total), the amount forms, the member's columns printed at full width, the
// lines of one instance or loan once, the groups of lines, the test for a member without
// lines and the comment's six lines.
#include "CharacterStatements.h"
#include "RowValues.h"

#include "core/FieldRecords.h"

#include <QString>
#include <functional>
#include <vector>

namespace statements::charlines {

using records::blanks;
using records::leftAligned;
using records::rightAligned;

inline QString s(const char* t) { return QString::fromUtf8(t); }

// The widths of the member's columns that print at full width.
constexpr int kIdWidth = 20;         // ccedulasoc
constexpr int kEmployerWidth = 80;   // cnombinsti
constexpr int kDivisionWidth = 60;   // cnombdivis

// The kinds of line.
inline QString heading(const QString& t) { return s("    $BON$") + t + s("$BOFF$"); }
inline QString title(const QString& t) { return s("$CON$    $BON$") + t + s("$BOFF$$CON$"); }
inline QString row(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$BOFF$$CON$"); }
inline QString total(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$CON$$BOFF$$CON$"); }

// "999,999,999.99": 14 columns, right-aligned.
inline QString amount14(const Decimal& d) { return rightAligned(records::amount(d), 14); }
// Client 0274's amounts: plain, right-aligned in `width`.
inline QString plain(const Decimal& d, int width) { return rightAligned(records::plainNumber(d), width); }

inline QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The first `n` characters of a line's description, trimmed or as stored.
QString firstOf(const RowValues& v, const char* column, int n, bool trim);
// Characters, as the widths count them.
int len(const QString& t);

// The rows of `lines` that pass `keep`, a line repeated for one instance or loan (kind,
// product, operation and description) once.
std::vector<int> distinctRows(const Cursor& lines, const std::function<bool(const RowValues&)>& keep);

struct Group {
    QString code, description, type;
    std::vector<int> rows;
};
// The rows by group code, the groups in the order of their first line.
std::vector<Group> groupsOf(const Cursor& lines, const std::vector<int>& rows);

inline bool isType(const RowValues& v, const char* type) { return v.text("tipo_a") == QLatin1String(type); }

// False, after "El asociado no posee movimmientos", for a member without lines.
bool hasLines(const CharacterStatement& m);

// Six lines of 38 characters of the comment, written also when it is shorter.
void commentLines(cDOSPrint& p, const QString& comment, int indent);

}  // namespace statements::charlines
