#pragma once
// The member's loan applications and his resignations, liquidations and re-entries,
// without widgets. Each list is read on its own, so one that fails leaves the others
// loaded; the print set gathers the three lists by kind.
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>

class Connection;

namespace history {

inline const QString kApplications = QStringLiteral("curcrsolicred01");
inline const QString kResignations = QStringLiteral("Cur_Renuncias");
inline const QString kLiquidations = QStringLiteral("Cur_Liquidaciones");
inline const QString kReentries = QStringLiteral("Cur_Reingresos");
inline const QString kReport = QStringLiteral("curReporte");

// The status text of an application's code (1 to 7; any other code an empty text).
QString statusText(qint64 code);

class MemberHistory {
public:
    MemberHistory(Connection& c, Installation in);
    // Every application of the member, newest first, with its line, the date parts, the
    // days from the application to its formalisation (0 when either is missing) and its
    // status text. False when the read failed (the list is then empty).
    bool met_traesoliestudio(const QString& memberId, Cursor& out);

    // The resignations ("RE") and liquidations ("LF") with their conditions before and
    // after and the motive or the amount; a condition missing from the catalogues leaves
    // its names empty. Newest first, oldest first for client 0336.
    bool resignations(const QString& memberId, Cursor& out);
    bool liquidations(const QString& memberId, Cursor& out);
    // The reversed liquidations with the member's present conditions, once each.
    bool reentries(const QString& memberId, Cursor& out);

    // curReporte: the distinct rows of the lists, liquidations ("LI"), resignations
    // ("RE") and, when asked, re-entries ("RI"); a null list gives no rows.
    static void reportRows(const Cursor* resignations, const Cursor* liquidations, const Cursor* reentries, Cursor& out);

private:
    bool records(const QString& memberId, const QString& kind, Cursor& out);
    Connection& m_conn;
    Installation m_in;
};

}  // namespace history
