/*
 * Fills cursors for a benefit, its periods and the member's uses, each with a fixed set of
 * columns. The caller hands the cursor from readPeriods back to readUses with a row number, so the
 * amount and date limits of a period come from that cursor and are not read again. Nothing is kept
 * between calls except the connection.
 */
#include "BenefitAvailability.h"

#include "db/Connection.h"

namespace benefits {

const QStringList& BenefitAvailability::useColumns() {
    static const QStringList c = {"cnumoperac", "dfechamovi", "cnumrefere", "nmontoutil", "cnomprovee"};
    return c;
}

void BenefitAvailability::readBenefits(Cursor& out) {
    if (!m_conn.execTolerant(QStringLiteral("SELECT cdescbenef, ccodibenef FROM asbenefaso WHERE caplicacre = 'S' ORDER BY cdescbenef"), {},
                             &out))
        out.reset({"cdescbenef", "ccodibenef"});
}

void BenefitAvailability::readPeriods(const QString& benefit, Cursor& out) {
    Cursor rows;
    // The columns are set before the read, so a failed read leaves an empty list that still has
    // them, Periodo included.
    out.reset({"ccodibenef", "diniperiod", "dfinperiod", "nmontobene", "Periodo"});
    if (!m_conn.execTolerant(QStringLiteral("SELECT ccodibenef, diniperiod, dfinperiod, nmontobene FROM asbeneperi WHERE ccodibenef = ?"
                                            " ORDER BY diniperiod"),
                             {benefit}, &rows))
        return;
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate from = rows.value(r, QStringLiteral("diniperiod")).toDate();
        const QDate to = rows.value(r, QStringLiteral("dfinperiod")).toDate();
        out.append({rows.value(r, 0), rows.value(r, 1), rows.value(r, 2), rows.value(r, 3).toDecimal(),
                    from.toString(dmy) + QLatin1Char('-') + to.toString(dmy)});
    }
    out.first();
}

PeriodFigures BenefitAvailability::readUses(const QString& memberId, const QString& benefit, const Cursor& periods, int period,
                                            Cursor& out) {
    out.reset(useColumns());
    PeriodFigures f;
    // An index outside the list, such as -1 or 0 on an empty one, returns before the query with no
    // uses and default figures.
    if (period < 0 || period >= periods.rowCount()) return f;
    f.benefit = periods.value(period, QStringLiteral("nmontobene")).toDecimal();
    f.net = f.benefit;
    // From the first day's start up to, not including, the start of the day after the last.
    const QDateTime from(periods.value(period, QStringLiteral("diniperiod")).toDate(), QTime(0, 0));
    // A period ending on 31/01 gives the limit 01/02 00:00: a use at 31/01 18:45 counts, one at
    // 01/02 00:00 does not.
    const QDateTime before(periods.value(period, QStringLiteral("dfinperiod")).toDate().addDays(1), QTime(0, 0));
    Cursor rows;
    // The left join keeps a use whose supplier is not found, with an empty name, so it still
    // counts in the sum.
    if (!m_conn.execTolerant(QStringLiteral("SELECT b.cnumoperac, b.dfechamovi, b.cnumrefere, b.nmontoutil, COALESCE(p.ccompania, '') AS cnomprovee"
                                            " FROM crmovibene b LEFT JOIN cpprovedor p ON p.ccodprovee = b.ccodprovee"
                                            " WHERE b.cidasociad = ? AND b.ccodibenef = ? AND b.dfechamovi >= ? AND b.dfechamovi < ?"
                                            " ORDER BY b.dfechamovi"),
                             {memberId, benefit, from, before}, &rows))
        return f;
    for (int r = 0; r < rows.rowCount(); ++r) {
        out.append({rows.value(r, 0).toString().trimmed(), rows.value(r, 1), rows.value(r, 2).toString().trimmed(), rows.value(r, 3).toDecimal(),
                    rows.value(r, 4).toString().trimmed().left(60)});
        f.used += rows.value(r, 3).toDecimal();
    }
    // The net is not held at zero: a benefit of 500 with uses of 300 and 250 gives 550 used and
    // -50 net.
    f.net = f.benefit - f.used;
    out.first();
    return f;
}

}  // namespace benefits
