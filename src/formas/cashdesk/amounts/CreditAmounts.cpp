/*
 * Holds the shared steps of the credit computations and the one that works out a cancellation
 * amount. A credit is loaded into `credit` first, either from the row a receipt already holds or
 * from the database; charges, interest and arrears are then computed around it and split into
 * `amounts`. The instalment builder and the payment-date correction serve the distribution of a
 * payment, which also needs the charge check to pass and the calendar to be loaded. Failures
 * return false or an answer of their own, so callers stop before using a half-filled split.
 */
#include "CreditAmounts.h"

#include "LoanPayrollDates.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"

#include <algorithm>
#include <map>

namespace cashdesk {

namespace {
const QString kScreen = QStringLiteral("cafpcajero");
}

// The arguments are trimmed but the stored rows are compared as they are, so rows must be added
// with trimmed keys, as newInstalment does for the member. Rows of other members or loans stay.
void dropInstalments(std::vector<NewInstalment>& rows, const QString& memberId, const QString& operation) {
    const QString member = memberId.trimmed(), op = operation.trimmed();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const NewInstalment& r) { return r.cidasociad == member && r.cnumoperac == op; }),
               rows.end());
}

CreditAmounts::CreditAmounts(Connection& c, DeskCredit d, Question question)
    : desk(std::move(d)), m_c(c), m_question(std::move(question)) {}

bool CreditAmounts::considera_planitran() { return cashdesk::considera_planitran(m_c, desk.employer, desk.currentLine); }

bool CreditAmounts::cargar_datos_cr(const QString& operation) { return loadCredit(desk.memberId, operation); }

// Null means the held row cannot serve this request, and the caller then reads the database.
// Without a member the match is on the operation alone.
const Cursor* CreditAmounts::heldLoan(const QString& operation, const QString* memberId) const {
    const Cursor* loan = held.loan;
    if (!loan || loan->isEmpty() || loan->value(0, "cnumoperac").toString().trimmed() != operation.trimmed()) return nullptr;
    if (memberId && loan->value(0, "cidasociad").toString() != memberId->trimmed()) return nullptr;
    return loan;
}

bool CreditAmounts::loadCredit(const QString& memberId, const QString& operation) {
    // The working date can differ from the computer's date, so only the time of day comes from the
    // clock.
    const QDateTime now(desk.workingDate, QTime::currentTime());
    if (const Cursor* loan = heldLoan(operation, &memberId)) return creditOfHeld(*loan, now, credit);
    return readCredit(m_c, memberId, operation, now, credit);
}

// Moves the smaller of `left` and `part`. With 100 left and a part of 30, `into` gains 30 and 70
// stay; with 20 left, it gains 20 and nothing stays for the next part. The order of the calls is
// therefore the priority of payment.
void CreditAmounts::placeInto(Decimal& left, const Decimal& part, Decimal& into, Decimal* placed) {
    const Decimal take = left > part ? part : left;
    into += take;
    left -= take;
    if (placed) *placed = take;
}

// `credit` must be loaded before this is called, since it is dereferenced without a test.
NewInstalment CreditAmounts::newInstalment(const QDate& cutoff) const {
    NewInstalment row;
    row.cidasociad = row.ciddeudorf = desk.memberId.trimmed();
    row.cinstuasoc = desk.employer.trimmed();
    row.ctipoplani = desk.payrollType.trimmed();
    row.ccodigener = row.ccodigolin = credit->ccodigolin;
    row.cnumoperac = credit->cnumoperac;
    row.dfechamovi = row.dfechaapli = desk.workingDate;
    row.dfechacort = cutoff;
    row.ctipomovim = desk.conceptCode.trimmed();
    row.ccodtipabo = desk.paymentType.trimmed();
    row.cidusuario = desk.user;
    return row;
}

void CreditAmounts::reportFailedRead() {
    errorlog::recordLast(kScreen, m_c);
    Dialogs::current().message(sqlErrorMessage(m_c), QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"),
                               Dialogs::Icon::Exclamation);
}

// Reads the calendar anew on each call. It must have returned true before m_calendar is
// dereferenced by the cut-off arithmetic.
bool CreditAmounts::ensureCalendar(const QString& title) {
    m_calendar = loadCalcPerio(m_c, desk.memberId);
    if (m_calendar) return true;
    Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"), title, Dialogs::Icon::Stop);
    return false;
}

// Every instalment of the operation not yet applied must carry the pending balance of its
// charge detail as its charges.
CreditAmounts::DetailCheck CreditAmounts::checkChargeDetail(const QString& operation) {
    const QString member = desk.memberId.trimmed(), op = operation.trimmed();
    Cursor items, detail;
    if (!m_c.execTolerant(QStringLiteral("SELECT cinstuasoc, ctipoplani, dfechacort, nmtocargos FROM plenvitran"
                                         " WHERE cidasociad = ? AND cnumoperac = ? AND cstatuspla <> 'A'"),
                          {member, op}, &items) ||
        !m_c.execTolerant(QStringLiteral("SELECT cinstuasoc, ctipoplani, dfechacort, nsaldocarg FROM plcargospc"
                                         " WHERE cidasociad = ? AND (cnumoperac = ? OR ccodigener = ?)"),
                          {member, op, op}, &detail))
        return DetailCheck::Failed;
    using Key = std::tuple<QString, QString, QDate>;
    // One cut-off can have several charge rows, so they are summed per employer, payroll type and
    // date before the comparison.
    std::map<Key, Decimal> pending;
    for (int k = 0; k < detail.rowCount(); ++k)
        pending[{detail.value(k, 0).toString().trimmed(), detail.value(k, 1).toString().trimmed(), detail.value(k, 2).toDate()}] +=
            detail.value(k, 3).toDecimal();
    for (int k = 0; k < items.rowCount(); ++k) {
        const Key key{items.value(k, 0).toString().trimmed(), items.value(k, 1).toString().trimmed(), items.value(k, 2).toDate()};
        const auto it = pending.find(key);
        // An instalment without detail counts as 0: it agrees when its own charges are 0 and
        // differs otherwise. Detail that matches no open instalment is not looked at.
        const Decimal inDetail = it == pending.end() ? Decimal(0) : it->second;
        if (inDetail != items.value(k, 3).toDecimal()) return DetailCheck::Differs;
    }
    return DetailCheck::Consistent;
}

bool CreditAmounts::correctPaymentDates(const QString& operation) {
    const auto dates = [&](Cursor* r) {
        return m_c.execTolerant(QStringLiteral("SELECT dfepagreal, dfeproxabo FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                                {desk.memberId.trimmed(), operation.trimmed()}, r);
    };
    const auto text = [](const Cursor& r) {
        if (r.isEmpty()) return QString();
        return QStringLiteral("pago real %1, próximo abono %2")
            .arg(dates::toDmy(r.value(0, 0).toDate()), dates::toDmy(r.value(0, 1).toDate()));
    };
    const auto failed = [&](const QString& why) {
        Dialogs::current().message(why, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    };
    // The dates are read before and after the update inside one transaction, so the audit line and
    // the change are committed together.
    Transaction t(m_c);
    if (!t.ok()) return failed(sqlErrorMessage(m_c));
    Cursor before, after;
    if (!dates(&before)) return failed(sqlErrorMessage(m_c));
    PayrollDatesContext ctx;
    ctx.existebitaasoc = desk.existebitaasoc;
    ctx.abonodesc = desk.abonodesc;
    ctx.currentLineType = desk.currentLineType;
    ctx.postingStamp = desk.postingStamp;
    QString mensaje;
    if (!upd_fec_prest(m_c, desk.memberId, operation, ctx, &mensaje)) {
        t.rollback();
        // An empty message from the update means there is no text to show here, only the false
        // answer to pass on.
        return mensaje.isEmpty() ? false : failed(mensaje);
    }
    if (!dates(&after)) return failed(sqlErrorMessage(m_c));
    // The audit line is written only when the formatted dates changed; an update that leaves both
    // as they were is committed without one.
    if (text(before) != text(after) &&
        !pro_bitacora(text(before), QString::fromUtf8("Fechas del préstamo %1: %2").arg(operation.trimmed(), text(after)),
                      audit::kUpdate, kScreen, desk.memberId.trimmed()))
        return failed(sqlErrorMessage(m_c));
    if (!t.commit()) return failed(sqlErrorMessage(m_c));
    return true;
}

// The credit is loaded first because the later steps write into it and read its balance,
// calculation mode and dates.
bool CreditAmounts::cancelar_credito(const QString& operation) {
    amounts.reset();
    amounts.ultima_fecha = desk.workingDate;
    if (!cargar_datos_cr(operation)) {
        Dialogs::current().message(QString::fromUtf8("No fue posible obtener los datos del crédito"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    // A negative total is the failure mark of calcular_cargos, which has shown its message
    // already; 0 is a valid total.
    Decimal charges = calcular_cargos(operation, desk.memberId);
    if (charges.isNegative()) return false;
    const InterestAnswer interest = calcular_intereses(desk.memberId, operation, true);
    if (interest.failed) return false;
    if (credit->revolving()) amounts.ninterevol = interest.amount;
    Cursor items;
    if (loans::fnc_calcmora(m_c, desk.memberId, operation, desk.endDate(), items) < 0) {
        Dialogs::current().message(sqlErrorMessage(m_c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The period's charges go with the interest: none when nothing is due yet.
    if (credit->cmodcalcin != QLatin1String("ST")) {
        if (interest.amount.isZero()) charges = Decimal(0);
    } else if (credit->dfepagreal.isValid() && credit->dfepagreal >= desk.workingDate) {
        // For mode ST the test is the real payment date instead of the interest: a loan paid up to
        // 30 June and cancelled on 15 June carries no charges of the period.
        charges = Decimal(0);
    }
    credit->nintereact = interest.amount;
    credit->cargos = charges;
    amounts.intcorrientes = interest.amount;
    Decimal pendingCharges, pendingArrears, pendingInterest, transitAmortisation;
    const bool transitToPayroll = considera_planitran();
    // Pending rows (P) add their charges, arrears and interest. Their amortisation is not added,
    // because the loan balance still contains it.
    for (int k = 0; k < items.rowCount(); ++k) {
        const QString status = items.value(k, "cstatuspla").toString().trimmed().toUpper();
        if (status == QLatin1String("P")) {
            pendingCharges += items.value(k, "nmtocargos").toDecimal();
            pendingArrears += items.value(k, "nmtomorato").toDecimal();
            pendingInterest += items.value(k, "nmtointere").toDecimal();
        } else if (status == QLatin1String("T") && transitToPayroll) {
            // Amortisation in transit is left to the payroll only when considera_planitran says
            // so. With a balance of 1000 and 100 in transit, 900 is cancelled here; otherwise the
            // full 1000 is.
            transitAmortisation += items.value(k, "nmtoamorti").toDecimal();
        }
    }
    amounts.amortizacion = credit->nsaldocred - transitAmortisation;
    amounts.cargos = pendingCharges + charges;
    amounts.poliza = Decimal(0);
    amounts.moratorios = pendingArrears;
    amounts.intcorrientes_mora = pendingInterest;
    amounts.saldo_actual = Decimal(0);
    amounts.saldo_interes = Decimal(0);
    // The policy is 0 in a cancellation and so is absent from the sum. Charges 20, arrears 5,
    // overdue interest 30, amortisation 900 and current interest 15 put 970 in the box.
    amountBox = amounts.cargos + amounts.moratorios + amounts.intcorrientes_mora + amounts.amortizacion + amounts.intcorrientes;
    amountLocked = true;
    return true;
}

}  // namespace cashdesk
