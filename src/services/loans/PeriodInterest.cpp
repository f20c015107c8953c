/*
 * Computes the interest a loan owes up to a projection date, and the accrued interest its payroll
 * items have not collected yet. Both projection entry points run one shared routine, and a variant
 * decides whether the installation-specific rules apply. That routine reads the loan, leaves early
 * for revolving or paid-up loans, takes the payroll totals, counts the days, and only then applies
 * rate and base. The uncollected accrual is separate: it comes from an installed procedure when
 * there is one, else from a query floored item by item. Failures end in 0, so a caller cannot tell
 * them from a loan that owes nothing.
 */
#include "PeriodInterest.h"

#include "CutoffDates.h"
#include "Instalment.h"
#include "LoanInterest.h"
#include "LoanMath.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace loans {

namespace {

const QString kScreen = QStringLiteral("asfpconaso");

// A failed read: our sentence, the engine's text, the statement kept in the error log
// for support (never on the clipboard: it carries the member's data).
void reportFailedRead(Connection& c) {
    // To be called right after the failed statement: both calls take the error from the
    // connection, and another statement in between could replace it.
    errorlog::recordLast(kScreen, c);
    Dialogs::current().message(sqlErrorMessage(c), QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"),
                               Dialogs::Icon::Exclamation);
}

struct PayrollTotals {
    Decimal amortTransit, amortPending;
    QDate latestTransit, latestPending;
};

// An empty optional means the read failed; a loan without payroll items gives default totals
// instead, and the caller goes on with them.
std::optional<PayrollTotals> payrollTotals(Connection& c, const PeriodInterestInputs& in) {
    Params p{in.operation.trimmed(), in.memberId.trimmed()};
    QString sql = QStringLiteral("SELECT cstatuspla, SUM(nmtoamorti), MAX(dfechacort) FROM plenvitran"
                                 " WHERE cnumoperac = ? AND cidasociad = ? AND cstatuspla IN ('T', 'P')");
    // With the flag clear only cut-offs strictly before the projection date count. With it set
    // there is no date limit, so the latest dates may lie beyond the projection date.
    if (!in.payrollFlag) {
        sql += QStringLiteral(" AND dfechacort < ?");
        p.push_back(in.projectionDate);
    }
    sql += QStringLiteral(" GROUP BY cstatuspla");
    Cursor r;
    if (!c.execTolerant(sql, p, &r)) return std::nullopt;
    PayrollTotals t;
    for (int k = 0; k < r.rowCount(); ++k) {
        // The query admits two statuses and groups by them, so a row that is not "T" is "P".
        const bool transit = r.value(k, 0).toString().trimmed() == QLatin1String("T");
        (transit ? t.amortTransit : t.amortPending) = r.value(k, 1).toDecimal();
        (transit ? t.latestTransit : t.latestPending) = r.value(k, 2).toDate();
    }
    return t;
}

// True when a is a real date strictly later than paid. A null paid date is earlier than any
// cut-off, while a null a never qualifies.
bool after(const QDate& a, const QDate& paid) { return a.isValid() && (!paid.isValid() || a > paid); }

// General turns on the accrued-interest option and the checks by client code; Client0306 skips
// them all and has its own revolving and deduction rules.
enum class Variant { General, Client0306 };

Decimal periodInterest(Connection& c, const PeriodInterestInputs& in, Variant variant) {
    const bool general = variant == Variant::General;
    Cursor loan;
    // The query asks for a balance above 0, so a settled loan gives no row and ends here with 0,
    // as does an operation that belongs to another member.
    if (!c.execTolerant(QStringLiteral("SELECT l.ccrerevolu, p.ncuotapres, p.ninterevol, p.dfepagreal, p.ntasainter,"
                                       " p.nfrecupago, p.dfechaform, p.dfeproxabo, l.cusacortei, l.cintevenci, l.cmodcalcin,"
                                       " p.nmontoapro, p.nsaldocred, p.cformapago, l.ccodigolin, l.ccuodevdes, p.dultintdev"
                                       " FROM crprestamo p INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                       " WHERE p.cnumoperac = ? AND p.cidasociad = ? AND p.nsaldocred > 0"),
                        {in.operation.trimmed(), in.memberId.trimmed()}, &loan) ||
        loan.isEmpty())
        return Decimal(0);
    const auto text = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toString().trimmed(); };
    const QDate d = in.projectionDate;
    const QDate paid = loan.value(0, "dfepagreal").toDate();

    // Tested before the paid-up date: a revolving loan answers with its stored interest whatever
    // the projection date. Client 0306 adds the interest of the items in transit or pending whose
    // cut-off is still ahead of the server's clock.
    if (text("ccrerevolu") == QLatin1String("S")) {
        Decimal revolving = loan.value(0, "ninterevol").toDecimal();
        if (!general) {
            Cursor future;
            if (!c.execTolerant(QStringLiteral("SELECT SUM(nmtointere) FROM plenvitran WHERE cnumoperac = ? AND cidasociad = ?"
                                               " AND cstatuspla IN ('P', 'T') AND dfechacort > ?"),
                                {in.operation.trimmed(), in.memberId.trimmed(), c.serverNow()}, &future))
                return Decimal(0);
            revolving += future.value(0, 0).toDecimal();
        }
        return revolving;
    }
    // Interest paid up to the projection date itself leaves no day to charge, hence <= and not <.
    if (paid.isValid() && d <= paid) return Decimal(0);

    // The accrued-interest option of the installations that collect it per cut-off.
    const bool accruedOption = general && in.ccuaetacob == QLatin1String("S") && text("ccuodevdes") == QLatin1String("S");
    Decimal accrued;
    QDate lastAccrued;
    if (accruedOption) {
        accrued = fun_interesprestamo(c, in.operation);
        if (accrued.isNegative()) accrued = Decimal(0);  // not computable: nothing to add
        lastAccrued = loan.value(0, "dultintdev").toDate();
        // The accrual already reaches the projection date, so counting days as well would charge
        // them twice.
        if (lastAccrued.isValid() && d <= lastAccrued) return accrued;
    }

    const auto totals = payrollTotals(c, in);
    if (!totals) {
        reportFailedRead(c);
        return Decimal(0);
    }
    const int f = int(loan.value(0, "nfrecupago").toInt());
    const QString intevenci = text("cintevenci");
    const bool intevenciN = intevenci == QLatin1String("N");
    // Anything but "N" counts as a cut-off by frequency, a blank included.
    bool frequencyCutoff = text("cusacortei") != QLatin1String("N");
    if (general && fnc_eselcliente(QStringLiteral("0035")) && text("cformapago") == QLatin1String("V")) frequencyCutoff = true;
    const QDate startOfCount = paid.isValid() ? paid : loan.value(0, "dfechaform").toDate();

    qint64 days = 0;
    if (!frequencyCutoff) {
        const QDate formalised = loan.value(0, "dfechaform").toDate();
        const QDate current = loan.value(0, "dfeproxabo").toDate();
        const bool c0362 = general && fnc_eselcliente(QStringLiteral("0362"));
        // The next cut-off must be found even for clients 0262 and 0362, whose day counts below do
        // not use it: without it the result is 0 after a message.
        std::optional<QDate> next;
        if (!general || c0362) next = get_nextcorte2(c, f, formalised, current, in.memberId);
        else next = met_nextcorte2proyec(f, formalised, current);
        QDate lastCutoff;
        if (c0362) {
            Cursor r;
            if (!c.execTolerant(QStringLiteral("SELECT MAX(dfechacort) FROM plenvitran WHERE cidasociad = ? AND cnumoperac = ?"
                                               " AND dfechacort < ?"),
                                {in.memberId.trimmed(), in.operation.trimmed(), d}, &r)) {
                reportFailedRead(c);
                return Decimal(0);
            }
            lastCutoff = r.value(0, 0).toDate();
            // Days already in the accrual are left out of the count. With a last cut-off of 15
            // March and an accrual up to 20 March, a projection to 31 March counts 11 days, not
            // 16.
            if (accruedOption && lastAccrued.isValid() && (!lastCutoff.isValid() || lastAccrued > lastCutoff))
                lastCutoff = lastAccrued;
        }
        if (!next || !next->isValid() || dates::isEmptyDate(*next)) {
            Dialogs::current().message(QString::fromUtf8("No fue posible determinar la próxima fecha de corte"),
                                       QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
            return Decimal(0);
        }
        // Client 0262 counts from the first of the projection's month, so 15 March gives 14 days.
        // The last branch measures the whole stretch from the current payment date to the next
        // cut-off and does not look at the projection date.
        if (general && fnc_eselcliente(QStringLiteral("0262")))
            days = std::max<qint64>(QDate(d.year(), d.month(), 1).daysTo(d), 0);
        else if (c0362)
            // With no payroll item before the date the count starts at the paid-up date.
            days = (lastCutoff.isValid() ? lastCutoff : startOfCount).daysTo(d);
        else
            days = (current.isValid() ? current : formalised).daysTo(*next);
        // Takes one payment period off, whichever branch counted. 60 days at a frequency of 30
        // leave 30; 28 days give -2, which becomes 0 further down.
        if (!intevenciN) days -= f;
    } else {
        const QDate tmax = totals->latestTransit, pmax = totals->latestPending;
        // The date the count starts from when payroll items decide it. With both kinds present the
        // transit date wins without being compared with the paid-up date; a single kind must be
        // later than that date to be used.
        const auto choice = [&]() -> QDate {
            if (tmax.isValid() && pmax.isValid()) return tmax;
            if (tmax.isValid()) return after(tmax, paid) ? tmax : startOfCount;
            if (pmax.isValid()) return after(pmax, paid) ? pmax : startOfCount;
            return startOfCount;
        };
        const bool c0220 = general && fnc_eselcliente(QStringLiteral("0220"));
        const bool c0094 = general && fnc_eselcliente(QStringLiteral("0094"));
        QDate from;
        bool none = false;
        // For client 0220 the absence of a pending item means no days at all, instead of a count
        // from the paid-up date.
        if (intevenciN && in.payrollFlag) {
            if (c0220 && !pmax.isValid()) none = true;
            else from = choice();
        } else if (intevenciN) {
            if (after(tmax, paid)) from = c0094 ? startOfCount : tmax;
            else if (after(pmax, paid)) from = pmax;
            else from = startOfCount;
        } else if (in.payrollFlag) {
            // Here a pending cut-off goes before a transit one, the reverse of the order in
            // choice.
            from = after(pmax, paid) ? pmax : choice();
        } else {
            if (c0094) from = startOfCount;
            else from = after(pmax, paid) ? pmax : startOfCount;
        }
        days = none || !from.isValid() ? 0 : from.daysTo(d);
    }
    // A start later than the projection date is possible when the payroll flag lifts the date
    // limit: from 31 March to 20 March gives -11, charged as 0.
    if (days < 0) days = 0;

    const QString mode = text("cmodcalcin");
    const Decimal rate = loan.value(0, "ntasainter").toDecimal();
    const int yearDays = fun_diasbaseasoc(c, in.memberId);
    Decimal interest;
    if (mode == QLatin1String("CF")) {
        // The qualified name is needed: unqualified, it would find the three-argument function of
        // this unnamed namespace. "CF" charges on the approved amount, so payroll amortisation
        // does not matter to it.
        interest = loans::periodInterest(loan.value(0, "nmontoapro").toDecimal(), rate, Decimal(days), yearDays, 2);
    } else if (mode == QLatin1String("CD") || mode == QLatin1String("CN")) {
        // The general rule takes the transit part from the caller, client 0306 from the query. A
        // balance of 1000 with 100 pending and 50 in transit gives a base of 850.
        Decimal deducted = general ? totals->amortPending + in.transitAmortisation : totals->amortPending + totals->amortTransit;
        if (general && !in.payrollFlag && fnc_eselcliente(QStringList{QStringLiteral("0262"), QStringLiteral("0362")}))
            deducted = Decimal(0);
        Decimal base = loan.value(0, "nsaldocred").toDecimal() - deducted;
        // Client 0094 charges on the full balance, whatever was deducted above.
        if (general && fnc_eselcliente(QStringLiteral("0094"))) base = loan.value(0, "nsaldocred").toDecimal();
        interest = loans::periodInterest(base, rate, Decimal(days), yearDays, 2);
    }
    if (accruedOption && accrued > Decimal(0)) interest += accrued;
    return interest.rounded(2);
}

}  // namespace

Decimal uncollectedAccrual(const Decimal& accrued, const Decimal& collected) {
    const Decimal left = accrued - collected;
    return left.isNegative() ? Decimal(0) : left;
}

Decimal met_calcinter_proy(Connection& c, const PeriodInterestInputs& in) { return periodInterest(c, in, Variant::General); }

Decimal met_calcular_intereses(Connection& c, const PeriodInterestInputs& in) {
    return periodInterest(c, in, Variant::Client0306);
}

Decimal met_calcular_interesdvg(Connection& c, const QString& memberId, const QString& operation, const QString& cutoff,
                                bool payrollFlag) {
    Cursor rows;
    // Only the procedure receives the cut-off; the query below covers every item of the operation
    // with a matching status.
    if (fnc_existeusp(kAccruedInterestProcedure) == QLatin1String("S")) {
        QString message;
        if (!ServerCatalog::instance().call(c, kAccruedInterestProcedure,
                                            {memberId.trimmed(), operation.trimmed(), payrollFlag ? "S" : "N", cutoff}, &rows,
                                            &message)) {
            Dialogs::current().message(message.isEmpty() ? sqlErrorMessage(c) : message,
                                       QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"), Dialogs::Icon::Exclamation);
            return Decimal(0);
        }
        return rows.sum(QStringLiteral("nintdeveng"));
    }
    // One of two fixed literals, so it can be joined to the statement while the keys stay
    // parameters.
    const QString statuses = payrollFlag ? QStringLiteral("('P')") : QStringLiteral("('T', 'P')");
    if (!c.execTolerant(QStringLiteral("SELECT i.nintdeveng, (SELECT SUM(d.nmtointere) FROM crinterdia d"
                                       " WHERE d.cnumoperac = i.cnumoperac AND d.dfechacort = i.dfechacort)"
                                       " FROM plenvitran i WHERE i.cnumoperac = ? AND i.cidasociad = ? AND i.cstatuspla IN ") +
                            statuses,
                        {operation.trimmed(), memberId.trimmed()}, &rows)) {
        reportFailedRead(c);
        return Decimal(0);
    }
    Decimal total;
    // Column 1 is the accrual and column 0 what was collected, the reverse of the select's reading
    // order. The floor works per item: 10 less 4 and 3 less 5 total 6, not 4, so an over-collected
    // item does not lower the others.
    for (int r = 0; r < rows.rowCount(); ++r) total += uncollectedAccrual(rows.value(r, 1).toDecimal(), rows.value(r, 0).toDecimal());
    return total;
}

}  // namespace loans
