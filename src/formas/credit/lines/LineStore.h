#pragma once
// Reading and writing a credit line through its column list: the read of one row, the
// positional insert and the update, each in one transaction. The two counters that loan
// and request registration draw from (nConsecOpe, nConsecSol) are written only when the
// user changed them or the raise moves the operation counter, as a compare-and-set on
// the value the row holds inside the transaction: a number drawn meanwhile by another
// workstation is never handed out again.
#include "LineRecord.h"

#include "db/Connection.h"

#include <QString>

class LineStore {
public:
    LineStore(Connection& c, const LineColumnList& list, const LineContext& ctx = {});

    // The list's columns of the line with that code (padded); false on a failed read,
    // true with an empty cursor when no such line.
    bool read(const QString& code, Cursor* row);

    // The highest numeric suffix of the line's operation numbers (0 without loans).
    bool highestOperation(const QString& code, qint64* suffix);

    // Inside the caller's transaction: the counter assignments of an update, compared
    // with the row as read when the edit began (`read`); false with a message when
    // another workstation moved a counter the user changed, or a statement failed.
    bool writeCounters(const QString& code, const Cursor& read, const LineView& v, QString* message);

    // A new line / a modified line, each in its own transaction; false with a message
    // (the stored rows as before).
    bool insert(const LineView& v, QString* message);
    bool update(const LineView& v, const Cursor& read, QString* message);

    static QString movedMessage();

private:
    bool counterRaise(const LineView& v, qint64 shown, qint64* target, QString* message);

    Connection& m_c;
    LineColumnList m_list;
    LineContext m_ctx;
};
