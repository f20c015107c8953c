/*
 * Sums one member's product movements and credit transactions of one cut-off day into a single row
 * of 46 amounts and a running total. Two grouped queries share one member-and-date condition and
 * one parameter list. The code in each result row becomes a column number, and its sum is written
 * over the zero placed there at the start. A failed query is logged, shown to the user and ends
 * the work with nothing returned.
 */
#include "MovementValues.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

#include <QDateTime>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

bool failed(Connection& c, const char* text) {
    errorlog::recordLast(QStringLiteral("defrestcue"), c);
    Dialogs::current().message(s(text), s("Mensaje del Sistema"), Dialogs::Icon::Stop);
    return false;
}

// The column of a code within its range (1..last), 0 outside it.
int numberOf(const QString& code, int last) {
    // "0007" gives 7. Text that is no number leaves ok false and gives 0, as does "0022" when last
    // is 21; the callers pass over 0.
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= last ? n : 0;
}

}  // namespace

std::optional<MovementValues> met_valores(Connection& c, const QString& memberId, const QString& employer,
                                          const QDate& cutOff, const QString& payrollType) {
    MovementValues out;
    QStringList columns;
    for (int k = 1; k <= 46; ++k) columns << QStringLiteral("v%1").arg(k);
    out.cur_valores = Cursor(columns);
    // The row of zeros has to exist before the reads, since both loops replace values in row 0 and
    // a code without movements keeps its 0.
    out.cur_valores.append(Cursor::Row(46, Value(Decimal())));
    // The member held to its employer and payroll type; the cut-off's day, at any hour.
    const QString member = s(" INNER JOIN asmaestras m ON m.cidasociad = h.cidasociad AND m.cinstuasoc = ? AND m.ctipoplani = ?"
                             " WHERE h.cidasociad = ? AND h.dfechacort >= ? AND h.dfechacort < ?");
    // The order follows the question marks: the join's employer and payroll type come before the
    // member and the two dates.
    const Params ordered{employer, payrollType, memberId, QDateTime(cutOff, QTime(0, 0)),
                         QDateTime(cutOff.addDays(1), QTime(0, 0))};
    Cursor products;
    if (!c.exec(s("SELECT h.ccoddeducc, SUM(h.nmontomovi) FROM dehistosoc h") + member + s(" GROUP BY h.ccoddeducc"), ordered,
                &products)) {
        failed(c, "Inconsistencia accediendo a los productos");
        return std::nullopt;
    }
    for (int r = 0; r < products.rowCount(); ++r) {
        // The length test keeps a code such as "7" from landing in the column of "0007".
        const int k = products.value(r, 0).toString().trimmed().length() == 4 ? numberOf(products.value(r, 0).toString(), 21) : 0;
        const Value amount = products.value(r, 1);
        if (k == 0 || amount.isNull()) continue;
        out.cur_valores.replace(0, columns[k - 1], amount.toDecimal());
        // Product 0001 is shown in v1 but stays out of the total.
        if (k != 1) out.vpbn_mtodedgen += amount.toDecimal();
    }
    Cursor credits;
    if (!c.exec(s("SELECT h.ccodigolin, SUM(h.namorprinc + h.ninterescor) FROM crregitran h") + member +
                    s(" GROUP BY h.ccodigolin"),
                ordered, &credits)) {
        failed(c, "Inconsistencia accediendo a los operaciones de crédito");
        return std::nullopt;
    }
    for (int r = 0; r < credits.rowCount(); ++r) {
        const int k = credits.value(r, 0).toString().trimmed().length() == 10 ? numberOf(credits.value(r, 0).toString(), 24) : 0;
        const Value amount = credits.value(r, 1);
        if (k == 0 || amount.isNull()) continue;
        out.cur_valores.replace(0, columns[22 + k - 1], amount.toDecimal());
        out.vpbn_mtodedgen += amount.toDecimal();
    }
    out.cur_valores.first();
    return out;
}

}  // namespace statements
