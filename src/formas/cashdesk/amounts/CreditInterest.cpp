// calcular_intereses: the current interest of the period a credit payment pays, or, for a
// cancellation, up to the payment date.
#include "CreditAmounts.h"
#include "InterestDays.h"

#include "core/Dates.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"

namespace cashdesk {

namespace {
const QString kScreen = QStringLiteral("cafpcajero");
}

// Works in three steps: the loan with its line's settings, a count of days, then the line's mode
// applied to an amount, the rate and those days. The member prp_interes_calculado is zeroed first,
// so an early return never leaves the interest of an earlier credit in it. The second value of the
// answer tells a failure from a genuine zero, and callers must look at it before the amount.
InterestAnswer CreditAmounts::calcular_intereses(const QString& memberId, const QString& operation, bool cancelling) {
    prp_interes_calculado = Decimal(0);
    InterestAnswer failed{Decimal(0), true};
    const QString member = memberId.trimmed(), op = operation.trimmed();
    Cursor loan;
    // The inner join means a loan whose line has no row in crcodlinea is not found either, and
    // ends in the same zero answer as a paid-off one.
    if (!m_c.execTolerant(QStringLiteral("SELECT p.nsaldocred, p.nmontoapro, p.ntasainter, p.ncuotapres, p.nfrecupago, p.dfechaform,"
                                         " p.dfeproxabo, p.dfepagreal, p.ninterevol, l.cmodcalcin, l.ccrerevolu, l.cusacortei,"
                                         " l.cintevenci FROM crprestamo p INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                         " WHERE p.cnumoperac = ? AND p.cidasociad = ? AND p.nsaldocred > 0"),
                          {op, member}, &loan)) {
        // Not "nothing owed": the distribution must not take it for a loan not yet due.
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(sqlErrorMessage(m_c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return failed;
    }
    if (loan.isEmpty()) return {};   // not found or paid off: nothing owed
    const auto text = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toString().trimmed(); };
    const auto num = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toDecimal(); };

    // A revolving credit computes no days: its interest is the stored ninterevol, limited to one
    // instalment unless the credit is cancelled. With 120 stored and an instalment of 100, a
    // payment answers 100 and a cancellation 120.
    if (text("ccrerevolu") == QLatin1String("S")) {
        const Decimal stored = num("ninterevol"), instalment = num("ncuotapres");
        return {instalment >= stored || cancelling ? stored : instalment, false};
    }
    const QDate formalised = loan.value(0, "dfechaform").toDate();
    QDate paid = loan.value(0, "dfepagreal").toDate();
    if (!paid.isValid()) paid = formalised;   // never paid: the count starts at the formalisation
    const QDate end = desk.endDate();
    // An end date before the last payment leaves no period to charge, which is zero interest and
    // not a failure.
    if (end < paid) return {};

    Cursor totals;
    if (!m_c.execTolerant(QStringLiteral("SELECT cstatuspla, SUM(nmtoamorti), MAX(dfechacort) FROM plenvitran"
                                         " WHERE cnumoperac = ? AND cidasociad = ? AND cstatuspla IN ('T', 'P') GROUP BY cstatuspla"),
                          {op, member}, &totals)) {
        reportFailedRead();
        return failed;
    }
    Decimal transitAmortisation;
    // The two empty dates are the latest transit and pending cut-offs. They stay null when the
    // query has no row of that status, and the day rules read null as "no such instalment".
    interestdays::Dates d{paid, end, {}, {}};
    for (int k = 0; k < totals.rowCount(); ++k) {
        if (totals.value(k, 0).toString().trimmed() == QLatin1String("T")) {
            // Grouping gives at most one row per status. Only the transit sum is kept, because it
            // is what may lower the balance further down; from the pending row just the date is
            // needed.
            transitAmortisation = totals.value(k, 1).toDecimal();
            d.latestTransit = totals.value(k, 2).toDate();
        } else {
            d.latestPending = totals.value(k, 2).toDate();
        }
    }
    const int yearDays = loans::fun_diasbaseasoc(m_c, member);
    const int frequency = int(loan.value(0, "nfrecupago").toInt());
    const bool maturity = text("cintevenci").toUpper() != QLatin1String("N");

    qint64 days = 0;
    if (text("cusacortei") == QLatin1String("N")) {
        // The calendar is loaded on first need and then reused; get_nextcorte2 dereferences it, so
        // this check has to come first.
        if (!m_calendar && !ensureCalendar(QStringLiteral("Mensaje del Sistema"))) return failed;
        const QDate current = loan.value(0, "dfeproxabo").toDate();
        const QDate next = get_nextcorte2(*m_calendar, frequency, formalised, current);
        if (!next.isValid() || next == QDate(1900, 1, 1)) {
            Dialogs::current().message(QString::fromUtf8("No fue posible determinar la próxima fecha de corte"),
                                       QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
            return failed;
        }
        // Counts from the current cut-off, or the formalisation when there is none, to the next
        // one. From 15 March to 15 April is 31 days; with a frequency of 30 that leaves 1 day, or
        // all 31 when cintevenci is "N".
        days = (current.isValid() ? current : formalised).daysTo(next) - (maturity ? frequency : 0);
    } else {
        days = interestdays::frequencyLineDays(
            {maturity, cancelling, considera_planitran(), desk.earlierDates, frequency}, d);
    }
    // Short months can take the count below zero: 15 February to 15 March is 28 days in a common
    // year, less 30 gives -2, which would turn into negative interest.
    if (days < 0) days = 0;

    const QString mode = text("cmodcalcin");
    const Decimal rate = num("ntasainter");
    Decimal interest;
    // CF charges on the approved amount, so its interest does not fall as the balance does. Any
    // mode other than CF, CD and CN leaves the interest at zero.
    if (mode == QLatin1String("CF")) {
        interest = loans::periodInterest(num("nmontoapro"), rate, Decimal(days), yearDays, 2);
    } else if (mode == QLatin1String("CD") || mode == QLatin1String("CN")) {
        // Amortisation in transit counts as already paid, except with payment type 0006. On a
        // balance of 1000 with 200 in transit, the interest runs on 800, or on 1000 for that type.
        const Decimal deducted = desk.paymentType.trimmed() == QLatin1String("0006") ? Decimal(0) : transitAmortisation;
        interest = loans::periodInterest(num("nsaldocred") - deducted, rate, Decimal(days), yearDays, 2);
    }
    prp_interes_calculado = interest;
    return {interest, false};
}

}  // namespace cashdesk
