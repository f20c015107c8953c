/*
 * Works out the default interest of payroll instalments and answers whether a member has overdue
 * loans. Both fnc_calcmora forms end in calcmora(), which reads the items with one query and
 * passes each through itemArrears(), so one loan and a whole member follow the same formula.
 * fun_atrasado and fun_atrasadofianzas differ in the subquery they hand to overdue(), which counts
 * items in SQL and works out no amounts. The grace days enter both the interest and the overdue
 * test, so the two must treat the boundary day alike.
 */
#include "Arrears.h"

#include "Instalment.h"
#include "LoanMath.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

#include <algorithm>

namespace loans {

// A missing cut-off or date counts as 0 days late, so with graceDays at 0 or more the stored
// arrears come back unchanged.
Decimal itemArrears(const Decimal& storedArrears, const Decimal& amortisation, const QDate& cutoff, const QDate& date, int graceDays,
                    const Decimal& yearlyRate, int yearDays) {
    const qint64 late = cutoff.isValid() && date.isValid() ? cutoff.daysTo(date) : 0;
    // The last day of grace still costs nothing. With 3 grace days and a cut-off of 1 March, 4
    // March is 3 days late and returns the stored arrears, while 11 March is 10 days late and is
    // charged for 7.
    if (late <= graceDays) return storedArrears;
    // A line without an arrears rate adds nothing: its exact product is zero (an amount that
    // overflowed still goes through it, to come back overflowed).
    if (yearlyRate.isZero() && !amortisation.isOverflow()) return storedArrears;
    return storedArrears + periodInterest(amortisation, yearlyRate, Decimal(qint64(late - graceDays)), yearDays);
}

// Never answers a negative number, which itemArrears would subtract and so turn into extra days of
// interest.
int arrearsGraceDays(Connection& c) {
    const qint64 days = c.scalar(QStringLiteral("SELECT ndias_mora FROM plparametr")).toInt();
    return days > 0 ? int(days) : 0;
}

namespace {

// fnc_calcmora of one loan, or of every loan of the member when `operation` is unset.
int calcmora(Connection& c, const QString& memberId, const std::optional<QString>& operation, const QDate& date, Cursor& out,
             const ArrearsInputs& known) {
    // Resetting before the read is what leaves `out` without rows when -1 is answered. The names
    // must keep the order of the SELECT below, because the rows are copied by position.
    out.reset({"cidasociad", "cinstuasoc", "ctipoplani", "cnumoperac", "dfecinicor", "dfechacort", "cstatuspla", "nmtocargos",
               "nmtomorato", "nmtointere", "nmtoamorti", "nintdeveng", "ccodigolin", "ncuotareal", "ncuotapaga", "npagosacum",
               "nsaldoactu", "noldmorato", "dias_mora", "cnumrecibo"});
    Cursor items;
    // The joins and the extra nintermora column, placed after the twenty that `out` takes, are
    // added when the rate has to come from each loan's line. LEFT JOIN keeps the items of a loan
    // that has no line.
    const QString sql = QStringLiteral("SELECT i.cidasociad, i.cinstuasoc, i.ctipoplani, i.cnumoperac, i.dfecinicor,"
                                       " i.dfechacort, i.cstatuspla, i.nmtocargos, i.nmtomorato, i.nmtointere, i.nmtoamorti,"
                                       " i.nintdeveng, i.ccodigolin, i.ncuotareal, i.ncuotapaga, i.npagosacum, i.nsaldoactu,"
                                       " i.nmtomorato AS noldmorato, 0 AS dias_mora, i.cnumrecibo%1"
                                       " WHERE i.cidasociad = ?%2 AND i.cstatuspla IN ('P', 'T')"
                                       " ORDER BY %3i.dfechacort")
                            .arg(known.defaultRate && operation ? QStringLiteral(" FROM plenvitran i")
                                                                : QStringLiteral(", l.nintermora FROM plenvitran i"
                                                                                 " LEFT JOIN crprestamo p ON p.cnumoperac = i.cnumoperac"
                                                                                 " LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"),
                                 operation ? QStringLiteral(" AND i.cnumoperac = ?") : QString(),
                                 operation ? QString() : QStringLiteral("i.cnumoperac, "));
    // Bound in the order of the question marks: the member first, then the loan when one is given.
    Params p{memberId.trimmed()};
    if (operation) p.push_back(operation->trimmed());
    if (!(known.tolerant ? c.execTolerant(sql, p, &items) : c.exec(sql, p, &items))) return -1;
    // A caller's value is held at 0 or more, as arrearsGraceDays does with the stored one. Both
    // settings are fetched once before the loop, since they hold for every item.
    const int grace = known.graceDays ? std::max(*known.graceDays, 0) : arrearsGraceDays(c);
    const int yearDays = known.yearDays ? *known.yearDays : fun_diasbaseasoc(c, memberId);
    const int arrears = out.columnIndex("nmtomorato");
    const int days = out.columnIndex("dias_mora");
    for (int r = 0; r < items.rowCount(); ++r) {
        Cursor::Row row;
        for (int k = 0; k < out.columnCount(); ++k) row.push_back(items.value(r, k));
        // The stored arrears stay in noldmorato; nmtomorato grows by the interest of the
        // days overdue beyond the grace days.
        const QDate cutoff = items.value(r, "dfechacort").toDate();
        // Counted as in itemArrears, so that dias_mora shows the days really charged: 10 days late
        // with 3 of grace gives 7.
        const qint64 late = cutoff.isValid() && date.isValid() ? cutoff.daysTo(date) : 0;
        row[size_t(days)] = late > grace ? qint64(late - grace) : qint64(0);
        // Must test the same condition as the query above, which selects nintermora just when this
        // one is false.
        const Decimal rate = known.defaultRate && operation ? *known.defaultRate : items.value(r, "nintermora").toDecimal();
        row[size_t(arrears)] = itemArrears(items.value(r, "nmtomorato").toDecimal(), items.value(r, "nmtoamorti").toDecimal(), cutoff,
                                           date, grace, rate, yearDays);
        out.append(std::move(row));
    }
    out.first();
    return out.rowCount();
}

}  // namespace

int fnc_calcmora(Connection& c, const QString& memberId, const QString& operation, const QDate& date, Cursor& out,
                 const ArrearsInputs& known) {
    return calcmora(c, memberId, operation, date, out, known);
}

int fnc_calcmoraOfMember(Connection& c, const QString& memberId, const QDate& date, Cursor& out, const ArrearsInputs& known) {
    return calcmora(c, memberId, std::nullopt, date, out, known);
}

namespace {

// Overdue items of the loans chosen by `loansOf` (a subquery of operation numbers).
bool overdue(Connection& c, const QString& loansOf, const QString& memberId, bool countTransit) {
    QDate today = globals().vpbdfechahoy;
    if (!today.isValid()) today = c.serverNow().date();
    // Moves the grace days into the date so that SQL can compare directly. At 11 March with 3
    // grace days the limit is 8 March: a cut-off of 7 March is overdue, one of 8 March is not, the
    // same boundary as in itemArrears.
    const QDate limit = today.addDays(-arrearsGraceDays(c));
    const QString statuses = countTransit ? QStringLiteral("('P', 'T')") : QStringLiteral("('P')");
    // The limit's question mark comes before the one inside `loansOf`, so the subquery must hold
    // exactly one, for the member.
    const Value v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM plenvitran i INNER JOIN crprestamo p"
                                            " ON p.cnumoperac = i.cnumoperac"
                                            " WHERE p.nsaldocred > 0 AND i.cstatuspla IN ") +
                                 statuses + QStringLiteral(" AND i.dfechacort < ? AND i.cnumoperac IN (") + loansOf +
                                 QStringLiteral(")"),
                             {limit, memberId.trimmed()});
    return v.toInt() > 0;
}

}  // namespace

bool fun_atrasado(Connection& c, const QString& memberId, bool countTransit) {
    return overdue(c, QStringLiteral("SELECT cnumoperac FROM crprestamo WHERE cidasociad = ?"), memberId, countTransit);
}

// Here the member is the guarantor and the loans may belong to others, which is why overdue()
// filters by loan number and not by the items' own member.
bool fun_atrasadofianzas(Connection& c, const QString& memberId, bool countTransit) {
    return overdue(c, QStringLiteral("SELECT cnumoperac FROM crgarafidu WHERE cidasociad = ?"), memberId, countTransit);
}

}  // namespace loans
