#pragma once
// A credit line between its row and the screen, free of widgets: the view-model that the
// screen's controls mirror (per column a value, whether it is shown and whether it is
// locked, and the notices of the changes made to it, by the user or by the program), the
// encoding of the view into the insert and the update, the decoding of a row into the
// view, and the raise of the operation counter.
//
// Values in the view follow schema/credit/LineColumns.h (a tick 1 or 0, a choice its code
// or 0-based none, numbers as Decimal, dates as QDate). cincreporc, three ticks on the
// screen, holds the codes of the ticks that are set ("S", "O", "P"; "SO" for two).
#include "LineColumnList.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct LineField {
    Value value;
    bool shown = true;
    bool locked = false;
};

struct LineNotice {
    QString column;      // lower case
    bool byProgram = false;
};

class LineView {
public:
    // What runs after every value set: the page rules (LineRules) install themselves here,
    // so the program's sets run the rules that ask for it although the controls' own
    // handlers are silenced while the program fills them.
    using ChangeHook = std::function<void(LineView&, const QString& column, bool byProgram)>;

    Value value(const QString& column) const;
    bool ticked(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString().trimmed(); }
    const LineField* field(const QString& column) const;
    LineField& fieldRef(const QString& column) { return m_fields[column.toLower()]; }

    // The user typed or chose the value.
    void setByUser(const QString& column, const Value& v) { set(column, v, false); }
    // The program set the value (a row read, a dependent cleared, a new line's value).
    void setByProgram(const QString& column, const Value& v) { set(column, v, true); }
    // The value a control already holds, taken into the view with no notice and no rule
    // (the boxes' text while the user types, before they are left).
    void setQuietly(const QString& column, const Value& v) { m_fields[column.toLower()].value = v; }
    void setShown(const QString& column, bool shown);
    void setLocked(const QString& column, bool locked);
    bool shown(const QString& column) const;
    bool locked(const QString& column) const;
    void lockAll(bool locked);
    // Every field known to the view (columns and the other controls rules name).
    QStringList keys() const { return m_fields.keys(); }

    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }
    bool hasChangeHook() const { return bool(m_hook); }
    // The fields whose value, lock or visibility changed since the last call (the screen
    // mirrors them into its controls).
    QStringList takeTouched();
    // A rule asks for the focus to move to a field (the last ask wins); the screen takes
    // the ask after mirroring the view.
    void requestFocus(const QString& column) { m_focus = column.toLower(); }
    QString takeFocusRequest() { return std::exchange(m_focus, QString()); }

    const std::vector<LineNotice>& notices() const { return m_notices; }
    void clearNotices() { m_notices.clear(); }

private:
    void set(const QString& column, const Value& v, bool byProgram);
    QHash<QString, LineField> m_fields;
    std::vector<LineNotice> m_notices;
    QStringList m_touched;
    QString m_focus;
    ChangeHook m_hook;
    int m_depth = 0;
};

// What the encoding and decoding depend on besides the list.
struct LineContext {
    bool databaseKind2 = false;   // velnor.prp_basedatos "2": "~" stands for "+"
};

namespace line {

inline const QString kCounterColumn = QStringLiteral("nConsecOpe");
inline const QString kRequestCounterColumn = QStringLiteral("nConsecSol");

// The encoded value of one column of the list.
Value encodeColumn(const schema::credit::LineColumn& c, const LineView& v, const LineContext& ctx);
// The insert: every column of the list, in order, the key first. `counter` is the
// operation counter to write (the raise), when given.
ColumnValues insertValues(const LineColumnList& list, const LineView& v, const LineContext& ctx,
                          std::optional<qint64> counter = {});
// The update: every column of the list but the key and the two counters (written apart,
// only when they move; see LineStore).
ColumnValues updateValues(const LineColumnList& list, const LineView& v, const LineContext& ctx);

// Reads the row's columns of the list into the view, as the program (Algorithms of the
// row-to-control step): inverse encodings, read-back exceptions, the dependants shown
// cleared, visibility, and every field locked.
void decodeRow(const LineColumnList& list, const Cursor& row, LineView& v, const LineContext& ctx);

// The code typed, zero-padded on the left to ten characters.
QString padCode(const QString& typed);

// The numeric suffix of an operation number after its four-character prefix; no digits
// give 0.
qint64 operationSuffix(const QString& operationNumber);
// The operation counter to write: the highest suffix among the line's loans + 1 when
// that reaches the counter shown, else the counter shown.
qint64 raisedCounter(qint64 shown, qint64 highestSuffix);

}  // namespace line
