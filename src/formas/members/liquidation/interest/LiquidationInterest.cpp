/*
 * Works out a credit's interest in stages, several of which can end it early: the server's
 * returned or descending amounts, the revolving line, an unread loan, a payment later than the end
 * date, and only then days, base and pending amounts. It reads nothing itself, so the inputs must
 * already hold the answers, client 0090's pending figures included. The functions sift the
 * instalments by status and cut-off date, and one without a valid cut-off is never overdue.
 */
#include "LiquidationInterest.h"

#include "services/loans/LoanMath.h"

#include <algorithm>
#include <functional>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

bool isYes(const std::optional<QString>& t) { return t && t->trimmed() == u"S"; }

Decimal sumOf(const std::vector<PayrollInstalment>& rows, const std::function<bool(const PayrollInstalment&)>& keep,
              const std::function<Decimal(const PayrollInstalment&)>& part) {
    Decimal sum;
    for (const PayrollInstalment& r : rows)
        if (keep(r)) sum += part(r);
    return sum;
}

}  // namespace

InterestResult met_calcinterliqui(const InterestInputs& x) {
    InterestResult out;
    const bool of0090 = x.in.isClient({"0090"}), of0190 = x.in.isClient({"0190"}), of0071 = x.in.isClient({"0071"});
    // Any value but "N", an empty one included, ends the interest at the resignation date; the
    // server's dfechainte can still replace either.
    QDate end = x.caplfecren.trimmed() == u"N" ? x.today : x.resignation;
    Decimal serverAmount, frequency;

    if (x.serverDate && x.serverDateAnswer) {
        const ServerInterestDate& a = *x.serverDateAnswer;
        if (isYes(a.cIntCorLiq)) {
            if (isYes(a.cCalPlTran)) {
                if (a.dfechainte) end = *a.dfechainte;
                // The amount counts only while the server's cut-off lies after the working date;
                // otherwise serverAmount stays zero, which the period's calculation further down
                // takes as none given.
                if (a.dFechaCort && a.dFechaCort->date() > x.today && a.nmtointere && *a.nmtointere > Decimal())
                    serverAmount = *a.nmtointere;
            }
            if (a.nfrecupago && *a.nfrecupago > Decimal()) frequency = *a.nfrecupago;
        }
        if (a.cManTraLiq) out.cmantraliq = a.cManTraLiq->trimmed();
        if (a.cIntCorLiq) out.cintcorliq = a.cIntCorLiq->trimmed();
        if (isYes(a.cprodujoin)) out.messages.push_back({a.cmensajein.value_or(QString()), kSystem, Dialogs::Icon::Stop});
    }

    const bool anyPending = std::any_of(x.instalments.begin(), x.instalments.end(),
                                        [](const PayrollInstalment& r) { return r.status == u"P"; });
    // A single pending instalment turns the projection off even when it was asked for; the steps
    // below go by this value, not by transitProjected.
    const bool projected = !anyPending && x.transitProjected;
    out.ccplatraref = projected;

    // Returned instalments are tried before descending ones. An "S" flag takes the server's amount
    // without rounding; a cprodujoin of "S" stops with a message and zero interest, while failed
    // stays false. With neither, the next answer is tried.
    for (const auto& [asked, answer] : {std::pair{x.returnedAsked, &x.returned}, std::pair{x.descendingAsked, &x.descending}}) {
        if (!asked || !*answer) continue;
        const ServerReturnedInterest& a = **answer;
        if (a.flag.trimmed() == u"S") {
            out.interest = a.nmtointere;
            return out;
        }
        if (a.cprodujoin.trimmed() == u"S") {
            out.messages.push_back({a.cmensajein, kSystem, Dialogs::Icon::Stop});
            return out;
        }
    }

    const auto inPayroll = [](const PayrollInstalment& r) { return r.status == u"P" || r.status == u"T"; };
    const auto interestPart = [](const PayrollInstalment& r) { return r.interest; };
    // Instalments count here whatever their cut-off date, and without their arrears.
    if (x.revolving) {
        out.interest = x.ninterevol.value_or(Decimal()).rounded(2);
        if (!projected) out.interest += sumOf(x.instalments, inPayroll, interestPart);
        return out;
    }

    if (!x.loanRead) {
        out.failed = true;
        out.messages.push_back({s("El proceso de liquidación no podrá cobrar intereses ya que no se pudo recuperar la fecha de "
                                  "pago real."),
                                kSystem, Dialogs::Icon::Information});
        return out;
    }
    const QDate paid = x.realPayment.isValid() ? x.realPayment : x.today;
    if (of0090 && !projected) out.saldmenoram = x.saldmenoram0090;
    // A payment on the end date itself goes on; a later one stops here, before the accrued mode is
    // looked at.
    if (paid > end) {
        if (of0090 && !projected) out.interest = x.pending0090;
        return out;
    }

    // The overdue instalments: pending or in transit (pending alone when the transit is
    // projected, for the pending interest) with a cut-off before the working date.
    const QDate today = x.today;
    const auto overdue = [today](const PayrollInstalment& r) {
        return (r.status == u"P" || r.status == u"T") && r.cutOff.isValid() && r.cutOff < today;
    };
    const auto overduePending = [today](const PayrollInstalment& r) {
        return r.status == u"P" && r.cutOff.isValid() && r.cutOff < today;
    };
    const auto interestAndArrears = [](const PayrollInstalment& r) { return r.interest + r.arrears; };
    Decimal pending;
    Decimal arrears;
    if (!projected)
        pending = of0090 ? x.pending0090 : sumOf(x.instalments, overdue, interestAndArrears);
    else
        pending = of0090 ? x.pendingOverdue0090 : sumOf(x.instalments, overduePending, interestAndArrears);
    if (!projected && of0071 && x.credoninte)
        arrears = sumOf(x.instalments, overdue, [](const PayrollInstalment& r) { return r.arrears; });
    const Decimal inTransit = sumOf(x.instalments, overdue, [](const PayrollInstalment& r) { return r.amortisation; });
    QDate lastCutOff;
    for (const PayrollInstalment& r : x.instalments)
        if (overdue(r) && (!lastCutOff.isValid() || r.cutOff > lastCutOff)) lastCutOff = r.cutOff;

    // Days run from the latest overdue cut-off: 15 March to an end of 30 March gives 15. Without
    // one, or for client 0190 outside a projection, they run from the payment date.
    qint64 days = (!projected && of0190) || !lastCutOff.isValid() ? paid.daysTo(end) : lastCutOff.daysTo(end);
    // Exactly seven days give way to the server's frequency, so 7 becomes 15 when that is 15;
    // without a positive frequency the 7 stands.
    if (out.cintcorliq == u"S" && days == 7 && frequency > Decimal()) days = frequency.rounded(0).toLongLong();
    // A cut-off before today can still fall after the resignation date: 31 May against 20 May
    // gives -11, charged as 0.
    if (days < 0) days = 0;

    // With a balance of 1000 and 1200 in transit this is -200: client 0190 uses 1000, client 0090
    // outside a projection marks amormaysald and uses 1000, and the others use 0.
    Decimal base = x.balance - inTransit;
    if (of0190) {
        base = x.balance;
    } else if (of0090 && !projected) {
        out.amormaysald = base < Decimal();
        if (base < Decimal()) base = x.balance;
    } else if (base < Decimal()) {
        base = Decimal();   // more in transit than the balance: no interest of the period, never a negative one
    }
    Decimal period = loans::periodInterest(base, x.rate, Decimal(days), x.dayBase, 6);
    // The server's amount replaces the period's interest and the overdue part together, so pending
    // is cleared to keep it from being added on top.
    if (out.cintcorliq == u"S" && serverAmount > Decimal()) {
        period = serverAmount;
        pending = Decimal();
    }
    if (x.accruedMode) {
        out.interest = x.accrued;
        return out;
    }
    const Decimal total = of0190 ? period : period + pending;
    if (!x.credoninte) {
        out.interest = total.rounded(2);
    } else {
        const Decimal units = loans::roundToWholeUnits(total);
        // Client 0071 keeps the cents when whole units would not cover the arrears: a total of
        // 0.40 with arrears of 0.30 rounds to 0, so 0.40 stands.
        out.interest = of0071 && units - arrears < Decimal() ? total.rounded(2) : units;
    }
    return out;
}

PendingInterest met_validarinteresescredito(const std::vector<PayrollInstalment>& instalments, const QDate& today,
                                            const Decimal& rate, const Decimal& balance, bool pendingOnly) {
    const auto overdue = [&](const PayrollInstalment& r) {
        const bool status = pendingOnly ? r.status == u"P" : (r.status == u"P" || r.status == u"T");
        return status && r.cutOff.isValid() && r.cutOff < today;
    };
    PendingInterest out;
    const Decimal interest = sumOf(instalments, overdue, [](const PayrollInstalment& r) { return r.interest; });
    // Interest decides, not arrears: overdue instalments with arrears of 5 and no interest give 0
    // pending.
    if (rate > Decimal() && interest > Decimal()) {
        out.pending = sumOf(instalments, overdue, [](const PayrollInstalment& r) { return r.interest + r.arrears; });
        return out;
    }
    // An instalment cut off on the working date itself is in neither sum. With 600 to come on a
    // balance of 500 the mark is true.
    if (!pendingOnly) {
        const Decimal toCome = sumOf(
            instalments,
            [&](const PayrollInstalment& r) {
                return (r.status == u"P" || r.status == u"T") && r.cutOff.isValid() && r.cutOff > today;
            },
            [](const PayrollInstalment& r) { return r.amortisation; });
        out.saldmenoram = balance < toCome;
    }
    return out;
}

QString met_notasainterescredito(const std::vector<PayrollInstalment>& instalments, const QDate& today, bool transitProjected,
                                 const Decimal& rate, bool arrearsFlag) {
    const Decimal interest = sumOf(
        instalments,
        [&](const PayrollInstalment& r) {
            const bool status = transitProjected ? r.status == u"P" : (r.status == u"P" || r.status == u"T");
            return status && r.cutOff.isValid() && r.cutOff < today;
        },
        [](const PayrollInstalment& r) { return r.interest; });
    // Both must be zero: a rate of 0 with 3 of overdue interest still gives "S". The arrears flag
    // gives "N" whatever the figures.
    if ((rate.isZero() && interest.isZero()) || arrearsFlag) return QStringLiteral("N");
    return QStringLiteral("S");
}

}  // namespace members::liquidation
