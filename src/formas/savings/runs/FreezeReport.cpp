/*
 * Reads the report rows of a freeze or release run with one statement: the run's mode picks the
 * date column and the printed mark, and the report kind adds at most one condition on the row's
 * own mark.
 */
#include "FreezeReport.h"

#include "MemberNames.h"
#include "db/Connection.h"

#include <QDateTime>

namespace savings::freezing {

bool reportRows(Connection& c, const QString& product, Mode runMode, const QDate& workingDate, ReportKind kind,
                Cursor* out, QString* error) {
    // The mark of the run ("S" froze, "N" released) is one of our two constants. The date
    // column that marks the rows of this run: frozen or released today.
    const QString dayColumn = runMode == Mode::Freeze ? QStringLiteral("dfecconged") : QStringLiteral("dfecdescod");
    // MAX picks one row per instance: if rows 7 and 9 were frozen on the working date, row 9 is
    // reported. For an instance with no such row it gives null, and the comparison drops the
    // instance.
    QString sql = QStringLiteral(
                      "SELECT i.cidasociad AS cidasociad, i.ccoddeducc AS ccoddeducc, i.cnumdeducc AS cnumdeducc,"
                      " i.nmtoprinci, i.nmtointere, i.dfecultcap,"
                      " f.dfecconged AS dfechconge, f.dfecdescod AS dfechdesco, f.ctipconged AS ctipoconge, f.cproconged,"
                      " %1 AS cnombreaso, p.cdesdeducc, '%3' AS cprodconge"
                      " FROM deprodcong f"
                      " JOIN dededucaso i ON i.cidasociad = f.cidasociad AND i.ccoddeducc = f.ccoddeducc"
                      " AND i.cnumdeducc = f.cnumdeducc"
                      " JOIN asmaestras m ON m.cidasociad = i.cidasociad"
                      " JOIN decdeducci p ON p.ccoddeducc = i.ccoddeducc"
                      " WHERE f.ccoddeducc = ?"
                      " AND f.nconsecuti = (SELECT MAX(g.nconsecuti) FROM deprodcong g WHERE g.cidasociad = f.cidasociad"
                      " AND g.ccoddeducc = f.ccoddeducc AND g.cnumdeducc = f.cnumdeducc AND g.%2 >= ?)")
                      .arg(threePieceName(QStringLiteral("m")), dayColumn,
                           runMode == Mode::Freeze ? QStringLiteral("S") : QStringLiteral("N"));
    Params params{product, QDateTime(workingDate, QTime(0, 0))};
    // The two other kinds add no condition. This one tests the row already picked, so an instance
    // whose latest row has the other mark is left out, not shown with an older row.
    if (kind == ReportKind::Frozen) sql += QStringLiteral(" AND f.cproconged = 'S'");
    if (kind == ReportKind::Released) sql += QStringLiteral(" AND f.cproconged = 'N'");
    sql += QStringLiteral(" ORDER BY i.cidasociad, i.ccoddeducc, i.cnumdeducc");
    if (!c.exec(sql, params, out)) {
        if (error) *error = c.lastError();
        return false;
    }
    return true;
}

}  // namespace savings::freezing
