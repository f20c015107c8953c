#pragma once
// The journal-entry lines that carry one member's id, read for the member-movements
// inquiry (cofpconsul): the lines of entries not yet posted, those posted in the current
// month, or those of the history within a period. It reads only; no widget here.
//
// One row per line, ordered by entry number: cnumasient, ccuentacon, ctipomovim,
// nmontomovi, dfechaasie (the entry's date and time), cdocurefer (empty text when none),
// ctipasient, cdetalleli, cidasociad and cdesasien (the entry type's description), and
// two columns worked out here for the printed report, which totals debits and credits
// apart: nmontodebi (the amount of a "DB" line) and nmontocred (that of a "CR" line),
// null on the other side.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

class MemberMovements {
public:
    // The values of the option group opgmovimiento.
    enum Kind { History = 1, Month = 2, Transit = 3 };

    // The lines of `memberId` of that kind into *out; the period counts only for the
    // history, whose entries are those in status "H" dated from `start` at 00:00 up to,
    // not including, the day after `end` at 00:00 (every time of day of both days is
    // in). An empty member id matches nothing: lines that concern no member carry an
    // empty id and must not be listed. The runner's result (sqlejec): 1 ran, -1 failed.
    static int query(Connection& c, Kind kind, const QString& memberId, const QDate& start, const QDate& end,
                     Cursor* out);

    // The line table read for a kind: codesghist, codesgaplic or codesgnoapli.
    static QString lineTable(Kind kind);

    // The display list (cur_historico0190) made from a query result: the ten columns
    // of the line, each text cut to the width the list gives it (the reference to its
    // first 10 characters), the amount at two decimals and the entry's day without time.
    static QStringList displayColumns();
    static void fillDisplayList(const Cursor& result, Cursor* list);

    // The member's id and name (asmaestras.cidasociad, cnombreaso); 1 ran (the cursor is
    // empty when there is no such member), -1 failed.
    static int readMember(Connection& c, const QString& memberId, Cursor* out);
    // Characters 1-20, 21-40 and 41-60 of a member's name: first surname, second surname
    // and given name, each without blanks at either end.
    static QString namePart(const QString& name, int part);
};
