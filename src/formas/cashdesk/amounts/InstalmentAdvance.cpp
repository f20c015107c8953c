// calcular_adelanto_cr: a number of a credit's instalments paid in advance: first its
// unpaid payroll instalments by cut-off date, then future instalments from the loan's
// terms, each of which becomes an applied payroll instalment. The number is capped so
// that the advance never reaches the balance.
#include "CreditAmounts.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"

namespace cashdesk {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kScreen = QStringLiteral("cafpcajero");

void stop(const QString& text, const QString& title = kTitle) { Dialogs::current().message(text, title, Dialogs::Icon::Stop); }

// The latest cut-off date of the operation in the payroll and the closed payrolls, of
// the applied instalments only or of all; false when a read fails.
bool latestCutoff(Connection& c, const QString& op, bool appliedOnly, QDate* out) {
    QDate latest;
    for (const char* table : {"plenvitran", "plcierrepl"}) {
        Cursor r;
        QString sql = QStringLiteral("SELECT MAX(dfechacort) FROM %1 WHERE cnumoperac = ?").arg(QString::fromLatin1(table));
        if (appliedOnly) sql += QStringLiteral(" AND cstatuspla = 'A'");
        if (!c.execTolerant(sql, {op}, &r)) return false;
        const QDate d = r.isEmpty() ? QDate() : r.value(0, 0).toDate();
        if (d.isValid() && (!latest.isValid() || d > latest)) latest = d;
    }
    *out = latest;
    return true;
}

struct Unpaid {
    Decimal amortisation, interest, charges, uncollected;
    QDate cutoff;
};

}  // namespace

// A future instalment on the balance still owed before it, by the line's mode.
struct FutureInstalment {
    Decimal interest, amortisation;
};

static FutureInstalment futureInstalment(const CreditRow& cr, const Decimal& owed, int yearDays) {
    const Decimal days(cr.nfrecupago);
    if (cr.cmodcalcin == QLatin1String("CF")) {
        const Decimal i = loans::periodInterest(cr.nmontoapro, cr.ntasainter, days, yearDays, 2);
        return {i, cr.ncuotapres - i};
    }
    if (cr.cmodcalcin == QLatin1String("CD")) return {loans::periodInterest(owed, cr.ntasainter, days, yearDays, 2), cr.ncuotapres};
    if (cr.cmodcalcin == QLatin1String("CN")) {
        const Decimal i = loans::periodInterest(owed, cr.ntasainter, days, yearDays, 2);
        return {i, cr.ncuotapres - i};
    }
    return {Decimal(0), cr.ncuotapres};
}

bool CreditAmounts::advanceFailed(bool clearSpinner) {
    if (clearSpinner) spinner = 0;
    amountBox = Decimal(0);
    return false;
}

bool CreditAmounts::calcular_adelanto_cr(const QString& operation, int n) {
    const QString member = desk.memberId.trimmed(), op = operation.trimmed();
    const QDate today = desk.workingDate;
    // 1. From zero.
    amounts.reset();
    m_capped = false;
    // 2. The charges of the unpaid instalments agree with their detail.
    switch (checkChargeDetail(op)) {
    case DetailCheck::Failed:
        stop(sqlErrorMessage(m_c));
        return advanceFailed(false);
    case DetailCheck::Differs:
        stop(QStringLiteral("El monto total de los cargos de la proyección no coincide con los del detalle"),
             QStringLiteral("Inconsistencia en datos"));
        return advanceFailed();
    case DetailCheck::Consistent: break;
    }
    // 3, 4.
    if (!cargar_datos_cr(op)) {
        Dialogs::current().message(QString::fromUtf8("No fue posible obtener los datos del crédito"), kTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    if (credit->revolving()) {
        stop(QString::fromUtf8("A los créditos revolutivos no se les pueden aplicar adelantos de cuotas."), desk.windowCaption);
        return false;
    }
    // 5. The loan's dates behind its applied payroll: corrected without asking.
    QDate applied;
    if (!latestCutoff(m_c, op, true, &applied)) {
        stop(sqlErrorMessage(m_c));
        return advanceFailed();
    }
    if (applied.isValid() && applied != credit->dfepagreal) {
        if (!correctPaymentDates(op)) return advanceFailed();
        if (!cargar_datos_cr(op)) return advanceFailed();
    }
    // 6.
    if (n <= 0) return true;
    // 7, 8. This run's rows replace the earlier ones; the unpaid instalments to pay first.
    dropInstalments(cur_plenvitran_nuevo, member, op);
    const bool transitToPayroll = considera_planitran();
    Cursor rows;
    if (!m_c.execTolerant(QStringLiteral("SELECT cstatuspla, dfechacort, nmtoamorti, nmtointere, nmtocargos, nintnocobr FROM plenvitran"
                                         " WHERE cidasociad = ? AND cnumoperac = ? AND cstatuspla IN ('P', 'T') ORDER BY dfechacort"),
                          {member, op}, &rows)) {
        reportFailedRead();
        return advanceFailed();
    }
    Decimal transitAmortisation;
    std::vector<Unpaid> unpaid;
    for (int k = 0; k < rows.rowCount(); ++k) {
        const bool transit = rows.value(k, 0).toString().trimmed().toUpper() == QLatin1String("T");
        if (transit && transitToPayroll) {
            transitAmortisation += rows.value(k, 2).toDecimal();
            continue;
        }
        unpaid.push_back({rows.value(k, 2).toDecimal(), rows.value(k, 3).toDecimal(), rows.value(k, 4).toDecimal(),
                          rows.value(k, 5).toDecimal(), rows.value(k, 1).toDate()});
    }
    // 9 to 12.
    const CreditRow& cr = *credit;
    const Decimal owedBefore = cr.nsaldocred - transitAmortisation;
    const int yearDays = loans::fun_diasbaseasoc(m_c, member);
    if (!ensureCalendar(QStringLiteral("Mensaje del Sistema"))) return false;
    QDate cutoff;
    if (!latestCutoff(m_c, op, false, &cutoff)) {
        stop(sqlErrorMessage(m_c));
        return false;
    }
    if (!cutoff.isValid()) cutoff = cr.dfepagreal;
    const Decimal charges = calcular_cargos(op, member);
    if (charges.isNegative()) return false;
    // 13. One instalment at a time; the cap takes the last one off again.
    size_t next = 0;
    bool capped = false;
    for (int i = 1; i <= n; ++i) {
        const LineAmounts before = amounts;
        // The cap: this instalment's amounts are taken off again.
        const auto reachesBalance = [&] {
            if (owedBefore > amounts.amortizacion) return false;
            amounts = before;
            amounts.nmaxadelan = i - 1;
            capped = true;
            return true;
        };
        if (next < unpaid.size()) {
            const Unpaid& u = unpaid[next++];
            amounts.amortizacion += u.amortisation;
            amounts.intcorrientes += u.interest;
            amounts.cargos += u.charges;
            if (reachesBalance()) break;
            amounts.intnocobr += u.uncollected;
            cutoff = u.cutoff;
        } else {
            const FutureInstalment f = futureInstalment(cr, owedBefore - amounts.amortizacion, yearDays);
            amounts.amortizacion += f.amortisation;
            amounts.intcorrientes += f.interest;
            amounts.cargos += charges;
            amounts.poliza += cr.nmonpoliza;
            if (reachesBalance()) break;
            cutoff = cr.cusacortei == QLatin1String("N") ? get_nextcorte2(*m_calendar, cr.nfrecupago, cr.dfechaform, cutoff)
                                                         : getnextcorte(*m_calendar, cutoff, 1, cr.nfrecupago);
            // Its own amount: no interest of earlier instalments rides on it.
            const Decimal instalment = f.amortisation + f.interest + cr.nmonpoliza + charges;
            NewInstalment row = newInstalment(cutoff);
            row.ncuotareal = row.ncuotapaga = row.npagosacum = instalment;
            row.totalcargo = charges;
            row.cstatuspla = QStringLiteral("A");
            cur_plenvitran_nuevo.push_back(row);
        }
        amounts.ultima_fecha = cutoff;
        ++amounts.cuotas_canceladas;
    }
    // 14. The cap.
    m_capped = capped;
    if (capped) {
        Dialogs::current().message(QString::fromUtf8("El número máximo de cuotas a adelantar es ") +
                                       QString::number(amounts.nmaxadelan),
                                   kTitle, Dialogs::Icon::Information);
        return false;
    }
    // 15.
    amounts.saldo_actual = cr.nsaldocred - amounts.amortizacion;
    return true;
}

bool CreditAmounts::adelantar(const QString& operation, int n) {
    spinner = n;
    bool ok = calcular_adelanto_cr(operation, n);
    if (!ok && m_capped) {
        spinner = amounts.nmaxadelan;
        if (spinner > 0) ok = calcular_adelanto_cr(operation, spinner);
    }
    amountBox = amounts.amortizacion + amounts.intcorrientes + amounts.cargos + amounts.intnocobr + amounts.poliza;
    return ok;
}

}  // namespace cashdesk
