/*
 * Decides whether a journal entry's date may be saved or posted, and words the refusal.
 * validar_fecha reads the period from the database on each call and answers through a Verdict that
 * stays refused until the last step sets ok, so each early return is a refusal with its message.
 * inPostingMonth asks a similar question of settings already loaded, without a query or a message.
 */
#include "cofpediasiDate.h"

#include "services/AccountingPeriod.h"

namespace {

QString startText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00"); }
QString endText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"); }

}  // namespace

cofpediasiDate::Verdict cofpediasiDate::validar_fecha(Connection& c, const QDate& date, bool posting, int ntipoperio,
                                                      const QString& caption) {
    Verdict v;
    v.title = caption;
    const QString missing = QStringLiteral("No se han definido los parámetros contables. Verifique la opción ")
                            + QStringLiteral("NÚCLEO DE PARAMETROS \\ Parámetros de Contabilidad \\ Parámetros Especiales.");
    if (ntipoperio != 1) {
        v.message = QStringLiteral("Se produjo un error al consultar la fecha de cierre contable");
        return v;
    }
    AccountingPeriod period;
    switch (period.load(c)) {
    case AccountingPeriod::Load::Failed:
        v.message = QStringLiteral("No fue posible consultar los parámetros contables.\n\n") + period.error();
        return v;
    case AccountingPeriod::Load::Missing:
        v.message = missing;
        return v;
    case AccountingPeriod::Load::Ok: break;
    }
    const QDate start = period.currentMonthStart();
    const QDate end = period.currentMonthEnd();
    if (!start.isValid() || !end.isValid()) {
        v.message = missing;
        return v;
    }
    // The lower limit holds for saving and posting alike; an invalid date gets the same refusal,
    // so the later comparison sees only valid dates.
    if (!date.isValid() || date < start) {
        v.message = QStringLiteral("La fecha del asiento contable corresponde a un período contable ya cerrado. ")
                    + u'\n' + QStringLiteral("Sólo se pueden incluir asientos con fechas mayor o igual a ")
                    + startText(start) + u'.';
        return v;
    }
    if (posting && date > end) {
        v.message = QStringLiteral("Sólo se pueden aplicar asientos con fechas entre el ") + startText(start)
                    + QStringLiteral(" y el ") + endText(end) + u'.';
        return v;
    }
    v.ok = true;
    return v;
}

bool cofpediasiDate::inPostingMonth(const QDate& date, const cofpediasiSettings& s) {
    if (!date.isValid() || date.month() != s.prp_nmesconact) return false;
    // With a closing month of 9, month 10 must fall in the year prp_niniperiod and month 3 in
    // prp_nfinperiod; month 9 itself goes with the second.
    return date.month() > s.prp_nmescierre ? date.year() == s.prp_niniperiod : date.year() == s.prp_nfinperiod;
}
