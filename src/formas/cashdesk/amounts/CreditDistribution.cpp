// distribuir_monto_abocredito: a credit payment split over the loan's unpaid payroll
// instalments (charges, arrears, unpaid interest, amortisation, oldest first), a new
// period when the loan is due (charges, interest, policy, amortisation), then principal;
// what exceeds the balance is a surplus that lowers the amount.
#include "CreditAmounts.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"
#include "services/loans/ProjectionCharges.h"

#include <algorithm>

namespace cashdesk {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kMaxCutoffProcedure = QStringLiteral("USP_Sel_Cajas_MaxFechaCortePla_Filter");

void stop(const QString& text, const QString& title = kTitle) { Dialogs::current().message(text, title, Dialogs::Icon::Stop); }

// An empty status takes instalments of any status. The result is an invalid date when none
// matches, which callers test before using it.
QDate latestCutoff(const std::vector<loans::PayrollInstalment>& items, const QString& status = {}) {
    QDate latest;
    for (const auto& i : items)
        if ((status.isEmpty() || i.cstatuspla == status) && i.dfechacort.isValid() && (!latest.isValid() || i.dfechacort > latest))
            latest = i.dfechacort;
    return latest;
}

}  // namespace

// Runs as a waterfall: `left` starts as the amount in the box and each placement lowers it, so a
// step sees only what the earlier ones did not use. A false return can leave `amounts` partly
// filled, and the caller must not use the split then.
bool CreditAmounts::distribuir_monto_abocredito(const QString& operation) {
    const QString member = desk.memberId.trimmed(), op = operation.trimmed();
    const QString type = desk.paymentType.trimmed();
    const QDate today = desk.workingDate;
    // 1. From zero; only the new period of this run stays.
    amounts.reset();
    // Without this, computing the same payment twice would leave two new instalments for the loan.
    dropInstalments(cur_plenvitran_nuevo, member, op);
    // 2. The charges of the unpaid instalments agree with their detail.
    switch (checkChargeDetail(op)) {
    case DetailCheck::Failed:
        stop(sqlErrorMessage(m_c));
        amountBox = Decimal(0);
        return false;
    case DetailCheck::Differs:
        stop(QStringLiteral("El monto total de los cargos de la proyección no coincide con los del detalle"),
             QStringLiteral("Inconsistencia en datos"));
        amountBox = Decimal(0);
        return false;
    case DetailCheck::Consistent: break;
    }
    // 3 to 5.
    const Decimal amount = amountBox;
    // The calendar and the credit are loaded before any cut-off is worked out, because later steps
    // dereference both.
    if (!ensureCalendar(QStringLiteral("Mensaje del Sistema"))) return false;
    if (!cargar_datos_cr(op)) return false;
    // 6. The cut-off date up to which the payroll is applied.
    Cursor corte;
    QString why;
    if (!ServerCatalog::instance().call(m_c, kMaxCutoffProcedure, {op}, &corte, &why)) {
        stop(why.isEmpty() ? sqlErrorMessage(m_c) : why);
        return false;
    }
    if (corte.isEmpty()) {
        stop(QStringLiteral("Se produjo una inconsistencia al consultar las fechas de corte de las planillas."));
        return false;
    }
    const bool transitToPayroll = considera_planitran();
    // 7. The loan's dates behind its payroll: asked, written only on yes.
    if (credit->dfepagreal != corte.value(0, 0).toDate() && !transitToPayroll &&
        desk.existebitaasoc.trimmed() == QLatin1String("N")) {
        // Without a question callback the answer is no, and the distribution stops without writing
        // anything.
        const bool yes = m_question && m_question(QString::fromUtf8("Las fechas de pago del crédito no coinciden con sus planillas."
                                                                   " ¿Desea actualizarlas?"),
                                                  kTitle);
        if (!yes) return false;
        if (!correctPaymentDates(op)) return false;
        // The correction changed the loan's row, so it is read again before its dates are copied
        // below.
        if (!cargar_datos_cr(op)) return false;
    }
    const CreditRow& cr = *credit;
    const QDate paid = cr.dfepagreal, formalised = cr.dfechaform, next = cr.dfeproxabo;
    const int frequency = cr.nfrecupago;
    // 8. The instalments with their arrears, by cut-off date.
    Cursor loaded;
    if (loans::fnc_calcmora(m_c, member, op, desk.endDate(), loaded) < 0) {
        stop(sqlErrorMessage(m_c));
        return false;
    }
    std::vector<loans::PayrollInstalment> items = loans::instalmentsOf(loaded);
    // Payment goes to the oldest cut-off first, so the placement loop depends on this order;
    // instalments with equal dates keep the order they were read in.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.dfechacort < b.dfechacort; });
    // 9. The payroll already pays the balance off.
    if (!items.empty() && transitToPayroll) {
        Decimal owed;
        for (const auto& i : items)
            if (i.cstatuspla == QLatin1String("T") || i.cstatuspla == QLatin1String("P")) owed += i.nmtoamorti;
        // Instalments of 300 in transit and 200 pending against a balance of 500 leave no
        // principal to pay, so the payment is refused.
        if (owed >= cr.nsaldocred) {
            stop(QString::fromUtf8("La amortización total en tránsito o pendiente cancela el saldo del crédito \n"
                                   " no se puede abonar a menos que no considere las proyecciones en tránsito o pendientes."));
            amountBox = Decimal(0);
            return false;
        }
    }
    // 10. The charges of the period.
    const Decimal charges = calcular_cargos(op, member);
    // A failure has shown its message in calcular_cargos already.
    if (charges.isNegative()) return false;
    credit->cargos = charges;
    // 11. The unpaid instalments, oldest first.
    Decimal left = amount;
    for (const auto& i : items) {
        if (left <= Decimal(0)) break;
        // Pending instalments can be paid here; those in transit only when they are not left to
        // the payroll.
        const bool payable = i.cstatuspla == QLatin1String("P") || (!transitToPayroll && i.cstatuspla == QLatin1String("T"));
        if (!payable) continue;
        // With 150 to place and two instalments of charges 10, arrears 5, interest 25 and
        // amortisation 80, the first takes 120 and counts as cancelled. The second gets 10, 5 and
        // 15 of its interest, and does not count.
        placeInto(left, i.nmtocargos, amounts.cargos);
        placeInto(left, i.nmtomorato, amounts.moratorios);
        placeInto(left, i.nmtointere, amounts.intcorrientes_mora);
        // Tested before the placement, which lowers `left`; afterwards the comparison would no
        // longer tell whether the amortisation was covered in full.
        if (left >= i.nmtoamorti) ++amounts.cuotas_canceladas;
        placeInto(left, i.nmtoamorti, amounts.amortizacion);
    }
    // 12. The new real payment date.
    if (!transitToPayroll && !items.empty())
        amounts.ultima_fecha = getnextcorte(*m_calendar, paid, amounts.cuotas_canceladas, frequency);
    else
        amounts.ultima_fecha = paid.isValid() ? paid : formalised;

    // Declared outside the block because the principal step reads it; it stays 0 when no new
    // period is opened.
    Decimal periodAmortisation;
    if (left > Decimal(0)) {
        // 13 to 19. Whether a new period is opened.
        bool open = false;
        // A loaded instalment at or after the next payment date already stands for the coming
        // period, so the decision moves to the query on later cut-offs.
        const bool instalmentOnOrAfterNext =
            std::any_of(items.begin(), items.end(), [&](const auto& i) { return next.isValid() && i.dfechacort >= next; });
        if ((next <= today || next == formalised) && !instalmentOnOrAfterNext) {
            if (cr.cintevenci == QLatin1String("N")) {
                open = type == QLatin1String("0001") || !transitToPayroll;
            } else {
                // The last cut-off in transit counts as paid when the payroll will settle it;
                // without one, the real payment date is used.
                const QDate base = transitToPayroll ? (latestCutoff(items, QStringLiteral("T")).isValid()
                                                           ? latestCutoff(items, QStringLiteral("T"))
                                                           : paid)
                                                    : paid;
                const QDate due = cr.cusacortei == QLatin1String("N") ? get_nextcorte2(*m_calendar, frequency, formalised, base)
                                                                      : getnextcorte(*m_calendar, base, 1, frequency);
                // The period must be past its cut-off: with a due date of the 15th nothing opens
                // on the 15th, but it does on the 16th.
                open = today > due;
                amounts.ultima_fecha = open && !paid.isValid() ? formalised : paid;
            }
        } else {
            Cursor later;
            // MIN without grouping gives one row even when nothing matches, holding a null, so the
            // invalid date is what shows that no later cut-off exists. A failed query leaves
            // `open` false.
            if (m_c.execTolerant(QStringLiteral("SELECT MIN(dfechacort) FROM plenvitran WHERE cidasociad = ? AND cnumoperac = ?"
                                                " AND dfechacort >= ?"),
                                 {member, op, QDateTime(today, QTime(0, 0))}, &later) &&
                (later.isEmpty() || !later.value(0, 0).toDate().isValid()))
                open = type == QLatin1String("0001") || !transitToPayroll;
        }
        // From here on the rules override the decision above, and a later rule wins over an
        // earlier one. A loan paid up to today or beyond opens no period.
        if (paid.isValid() && paid >= today) open = false;
        const QDate base = latestCutoff(items).isValid() ? latestCutoff(items) : paid;
        // Calculated even when `open` is already false, because the earlier-date rule below can
        // still open the period and then needs the interest.
        const InterestAnswer interest = calcular_intereses(member, op);
        if (interest.failed) return false;
        const Decimal I = interest.amount;
        // An interest-bearing loan that is not revolving and has accrued nothing has no new period
        // to charge.
        if (!cr.revolving() && cr.ntasainter > Decimal(0) && I.isZero()) open = false;
        // Comes last so that these two payment types open a period in the earlier-date mode
        // whatever the rules above decided.
        if (desk.earlierDates && (type == QLatin1String("0018") || type == QLatin1String("0001"))) open = true;
        amounts.creaplani = open;
        if (open) {
            // 20 to 23. The new period, placed and recorded as a new instalment.
            Decimal cp, ip, pp, ap;
            placeInto(left, charges, amounts.cargos, &cp);
            // The instalment less its interest, kept between 0 and the balance: 100 with interest
            // 30 gives 70, with interest 120 gives 0, and with a balance of 50 gives 50.
            periodAmortisation = std::clamp(cr.ncuotapres - I, Decimal(0), cr.nsaldocred);
            // The whole interest is counted, not just the part paid, so that the revolving step
            // below does not collect the same interest again.
            if (cr.revolving()) amounts.ninterevol += I;
            placeInto(left, I, amounts.intcorrientes, &ip);
            placeInto(left, cr.nmonpoliza, amounts.poliza, &pp);
            placeInto(left, periodAmortisation, amounts.amortizacion, &ap);
            // Charges 10, interest 30, policy 5 and amortisation 70 make 115 due. With 60 left, 15
            // reach the amortisation and 55 stay owed.
            const Decimal due = charges + I + cr.nmonpoliza + periodAmortisation;
            const Decimal paidNow = cp + ip + pp + ap;
            const Decimal owed = due - paidNow;
            QDate cutoff;
            if (cr.cusacortei == QLatin1String("N")) {
                cutoff = get_nextcorte2(*m_calendar, frequency, formalised, base);
            } else {
                QDate from = base;
                Cursor applied;
                if (!m_c.execTolerant(QStringLiteral("SELECT MAX(dfechacort) FROM plenvitran WHERE cnumoperac = ? AND cstatuspla = 'A'"),
                                      {op}, &applied)) {
                    stop(sqlErrorMessage(m_c));
                    return false;
                }
                const QDate lastApplied = applied.isEmpty() ? QDate() : applied.value(0, 0).toDate();
                const QDate lastOpen = latestCutoff(items);
                // The new cut-off must follow the latest one the loan has had: if the last applied
                // is 31 May and the last open 15 May, counting starts from 31 May.
                if (lastApplied.isValid() && (!lastOpen.isValid() || lastApplied > lastOpen)) from = lastApplied;
                cutoff = getnextcorte(*m_calendar, from, 1, frequency);
            }
            NewInstalment row = newInstalment(cutoff);
            row.ncuotareal = due;
            row.ncuotapaga = paidNow;
            row.nsaldoactu = owed;
            // The nmto fields keep what is still owed of each part, while totalcargo and
            // nintecobra keep what this payment covered.
            row.nmtocargos = charges - cp;
            row.nmtointere = I - ip;
            row.nmtoamorti = periodAmortisation - ap;
            row.totalcargo = cp;
            row.nintecobra = ip;
            // Paid in full, the instalment is recorded as applied (A); with anything owed it goes
            // in transit (T).
            row.cstatuspla = owed.isZero() ? QStringLiteral("A") : QStringLiteral("T");
            cur_plenvitran_nuevo.push_back(row);
            if (owed.isZero()) {
                amounts.ultima_fecha = cutoff;
                ++amounts.cuotas_canceladas;
            }
        }
        // 24. The revolving interest not yet covered.
        if (left > Decimal(0) && cr.ninterevol > amounts.ninterevol) {
            Decimal placed;
            // Only the difference is collected: with 80 on the loan and 30 counted already, at
            // most 50 more go to interest.
            placeInto(left, cr.ninterevol - amounts.ninterevol, amounts.intcorrientes, &placed);
            amounts.ninterevol += placed;
        }
    }
    // 25. Principal, and the surplus over the balance.
    if (left + amounts.amortizacion > cr.nsaldocred) {
        // With 120 left, 900 amortised and a balance of 1000, the surplus is 20 and the
        // amortisation stops at 1000.
        amounts.sobrante = left + amounts.amortizacion - cr.nsaldocred;
        amounts.amortizacion = cr.nsaldocred;
        amounts.saldo_actual = Decimal(0);
    } else {
        // When what remains would cover the period's amortisation once more, the payment date
        // moves one further cut-off. This runs before `left` is added to the amortisation.
        if (periodAmortisation <= left && cr.cintevenci == QLatin1String("N") && amounts.creaplani)
            amounts.ultima_fecha = getnextcorte(*m_calendar, amounts.ultima_fecha, 1, frequency);
        amounts.amortizacion += left;
        amounts.sobrante = Decimal(0);
        amounts.saldo_actual = cr.nsaldocred - amounts.amortizacion;
    }
    // 26. A surplus is refused: the amount drops by it.
    if (amounts.sobrante > Decimal(0)) {
        Dialogs::current().message(QStringLiteral("Hay un sobrante de ") + amounts.sobrante.toString(2) +
                                       QStringLiteral(" en esta transaccion"),
                                   kTitle, Dialogs::Icon::Exclamation);
        // The split already excludes the surplus, so lowering the box makes both agree: 1200 with
        // a surplus of 20 becomes 1180. The result is still true.
        amountBox -= amounts.sobrante;
    }
    return true;
}

}  // namespace cashdesk
