// What the payroll-items settlement reads and writes of the database: an item's charges,
// the item and charge updates (each naming what it read), client 0444's reopening,
// client 0220's loan registration and client 0020's charges outside the payroll.
#include "PayrollItemsSettlement.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kRegister = QStringLiteral("Usp_Ins_RegistroCargosAplicados_Filter");

// An item's update names its member and loan for the planner and compares the employer
// as a value (`|| ''`: the same equality on both engines, a null still matching
// nothing), so the member's or the loan's own index finds the loan's few items, not the
// employer's cut-off index, which holds every item of every member of that employer on
// that cut-off (SQLite, without statistics, prefers it for its three equal columns).
const char* const kItemOfLoan = " WHERE cidasociad = ? AND cinstuasoc || '' = ? AND ctipoplani = ?";

QString changedMeanwhile(const QString& operation, const QDateTime& cutOff) {
    return s("La cuota de planilla del crédito %1 con corte %2 cambió mientras se liquidaba (se aplicó un pago en otra"
             " estación). El proceso no será realizado.")
        .arg(operation, cutOff.date().toString(s("dd/MM/yyyy")));
}

}  // namespace

bool PayrollItemsSettlement::readLoanCharges(const QString& operation) {
    m_loanCharges.clear();
    Cursor r;
    // The cash desk's instalment settlement takes the charges in the same order.
    if (!m_conn.exec(s("SELECT p.cinstuasoc, p.ctipoplani, p.dfechacort, p.ccodigocar, p.corigdeduc, p.nmtocargos,"
                       " p.nsaldocarg, p.cnumoperac, p.ccodigener, d.ccuentacon"
                       " FROM plcargospc p LEFT JOIN crcodcargo d ON d.ccodigocar = p.ccodigocar"
                       " WHERE p.cidasociad = ? AND (p.cnumoperac = ? OR p.ccodigener = ?) AND p.nsaldocarg > 0"
                       " ORDER BY p.dfechacort, p.ccodigocar"),
                     {member(), operation.trimmed(), operation.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible leer los cargos de la cuota del crédito ") + operation.trimmed() + s(".\n") +
                    m_conn.lastError());
    }
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto text = [&](int col) { return r.value(k, col).toString().trimmed(); };
        LoanCharge c;
        c.storedEmployer = r.value(k, 0).toString();
        c.storedPayrollType = r.value(k, 1).toString();
        c.charge.row = {text(0), text(1), text(7), text(8), r.value(k, 2).toDate(), text(3), {}, {}, r.value(k, 6).toDecimal(),
                        r.value(k, 5).toDecimal()};
        c.charge.origin = text(4);
        c.charge.amount = r.value(k, 5).toDecimal();
        c.charge.account = text(9);
        m_loanCharges.push_back(std::move(c));
    }
    m_loanChargesRead = true;
    return true;
}

bool PayrollItemsSettlement::readCharges(const CancelledInstalment& item, const QString& operation, std::vector<Charge>& out) {
    out.clear();
    if (!m_loanChargesRead && !readLoanCharges(operation)) return false;
    // The item's own charges, as a read naming its employer, payroll type and cut-off
    // would give them: equal stored values, a balance still above 0.
    for (const LoanCharge& c : m_loanCharges)
        if (c.storedEmployer == item.cinstuasoc.trimmed() && c.storedPayrollType == item.ctipoplani.trimmed() &&
            c.charge.row.cutOff == item.dfechacort.date() && c.charge.row.readBalance > Decimal())
            out.push_back(c.charge);
    return true;
}

bool PayrollItemsSettlement::writeCharge(const ChargeWrite& w) {
    if (met_actualizaplcargospc(w) <= 0) return false;
    // The row read for the loan now holds the balance written, as a new read would see it.
    for (LoanCharge& c : m_loanCharges) {
        const ChargeWrite& r = c.charge.row;
        if (r.employer == w.employer && r.payrollType == w.payrollType && r.cutOff == w.cutOff && r.code == w.code &&
            r.operation == w.operation && r.generator == w.generator && r.readBalance == w.readBalance)
            c.charge.row.readBalance = w.balance.rounded(2);
    }
    return true;
}

int PayrollItemsSettlement::met_actualizaplcargospc(const ChargeWrite& w) {
    if (!mayWrite("met_actualizaplcargospc")) return -1;
    if (!m_conn.exec(s("UPDATE plcargospc SET nsaldocarg = ?, nultimpago = ? WHERE cidasociad = ? AND cinstuasoc = ?"
                       " AND ctipoplani = ? AND dfechacort = ? AND ccodigocar = ? AND cnumoperac = ? AND ccodigener = ?"
                       " AND nsaldocarg = ?"),
                     {w.balance.rounded(2), w.lastPayment.rounded(2), member(), w.employer, w.payrollType, w.cutOff, w.code,
                      w.operation, w.generator, w.readBalance})) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("No fue posible actualizar el cargo ") + w.code + s(" de la cuota del crédito ") + w.operation + s(".\n") +
             m_conn.lastError());
        return -1;
    }
    if (m_conn.rowsAffected() != 1) {
        fail(changedMeanwhile(w.operation, QDateTime(w.cutOff, QTime(0, 0))));
        return -1;
    }
    if (m_in.isClient({"0020"}) && m_in.hasProcedure(kRegister)) {
        const QString description = m_conn.scalar(s("SELECT cdetacargo FROM crcodcargo WHERE ccodigocar = ?"), {w.code}).toString();
        QString message;
        if (!ServerCatalog::instance().call(m_conn, kRegister,
                                            {member(), w.employer, w.payrollType, w.cutOff.toString(s("dd/MM/yyyy")), w.code,
                                             s("04"), description.trimmed(), w.amount.rounded(2), w.lastPayment.toString(2),
                                             w.generator},
                                            nullptr, &message)) {
            errorlog::record(kScreen, kRegister, message);
            fail(s("No fue posible registrar el cargo aplicado ") + w.code + s(".\n") + message);
            return -1;
        }
    }
    return 1;
}

int PayrollItemsSettlement::met_actualizaplenvitran(const ItemWrite& w) {
    if (!mayWrite("met_actualizaplenvitran")) return -1;
    if (!m_conn.exec(s("UPDATE plenvitran SET nmtomorato = ?, nmtointere = ?, nmtopoliza = ?, nmtoamorti = ?, nmtocargos = ?,"
                       " ncuotapaga = ?, nsaldoactu = ?, cstatuspla = ?") +
                         s(kItemOfLoan) + s(" AND ccodigener = ? AND dfechacort = ? AND cnumoperac = ? AND cstatuspla = ? AND nsaldoactu = ?"),
                     {w.arrears.rounded(2), w.interest.rounded(2), w.policy.rounded(2), w.amortisation.rounded(2),
                      w.charges.rounded(2), w.paid.rounded(2), w.balance.rounded(2), w.status, member(), w.employer,
                      w.payrollType, w.generator, w.cutOff, w.operation, w.readStatus, w.readBalance})) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("No fue posible actualizar la cuota de planilla del crédito ") + w.operation + s(".\n") + m_conn.lastError());
        return -1;
    }
    if (m_conn.rowsAffected() != 1) {
        fail(changedMeanwhile(w.operation, w.cutOff));
        return -1;
    }
    return 1;
}

bool PayrollItemsSettlement::closeItem(const CancelledInstalment& item, const QString& operation) {
    if (!mayWrite("met_cancelaplanillas")) return false;
    if (!m_conn.exec(s("UPDATE plenvitran SET nmtomorato = 0, nmtointere = 0, nmtopoliza = 0, nmtoamorti = 0, nmtocargos = 0,"
                       " npagosacum = 0, ncuotapaga = ncuotareal, nsaldoactu = 0, cstatuspla = 'A'") +
                         s(kItemOfLoan) + s(" AND ccodigener = ? AND cnumoperac = ? AND dfechacort = ? AND cstatuspla = ? AND nsaldoactu = ?"),
                     {member(), item.cinstuasoc.trimmed(), item.ctipoplani.trimmed(), item.ccodigener.trimmed(),
                      operation.trimmed(), item.dfechacort, item.cstatuspla.trimmed(), item.nsaldoactu})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible aplicar la cuota de planilla del crédito ") + operation.trimmed() + s(".\n") +
                    m_conn.lastError());
    }
    if (m_conn.rowsAffected() != 1) return fail(changedMeanwhile(operation.trimmed(), item.dfechacort));
    return true;
}

bool PayrollItemsSettlement::reopenLast(const CancelledInstalment& item, const QString& operation, const Decimal& policy,
                                        const Decimal& amortisation, const Decimal& paid) {
    if (!mayWrite("met_cancelaplanillas")) return false;
    if (!m_conn.exec(s("UPDATE plenvitran SET nmtomorato = 0, nmtointere = 0, nmtocargos = 0, npagosacum = 0, nmtopoliza = ?,"
                       " nmtoamorti = ?, ncuotapaga = ?, nsaldoactu = ?, cstatuspla = 'P'") +
                         s(kItemOfLoan) + s(" AND ccodigener = ? AND cnumoperac = ? AND dfechacort = ? AND cstatuspla = 'A'"),
                     {policy.rounded(2), amortisation.rounded(2), paid.rounded(2), (policy + amortisation).rounded(2), member(),
                      item.cinstuasoc.trimmed(), item.ctipoplani.trimmed(), item.ccodigener.trimmed(), operation.trimmed(),
                      item.dfechacort})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible reabrir la cuota de planilla del crédito ") + operation.trimmed() + s(".\n") +
                    m_conn.lastError());
    }
    return true;
}

bool PayrollItemsSettlement::registerLoan(const QString& operation) {
    if (!mayWrite("croperades")) return false;
    // One row per loan: the insert adds it only while the loan has none.
    if (!m_conn.exec(s("INSERT INTO croperades (cconsecliq, cnumoperac) SELECT ?, ? WHERE NOT EXISTS"
                       " (SELECT 1 FROM croperades WHERE cnumoperac = ?)"),
                     {m_ctx.values.vpbc_cconsectut.trimmed(), operation.trimmed(), operation.trimmed()})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible registrar el crédito ") + operation.trimmed() + s(" en la liquidación.\n") +
                    m_conn.lastError());
    }
    return true;
}

bool PayrollItemsSettlement::registerUnplannedCharges(const QString& operation) {
    if (!m_ctx.cur_cargosnoplani || !m_in.hasProcedure(kRegister)) return true;
    for (const UnplannedCharge& c : m_ctx.cur_cargosnoplani->allRows()) {
        if (c.cnumoperac.trimmed() != operation.trimmed()) continue;
        if (!mayWrite("Usp_Ins_RegistroCargosAplicados_Filter")) return false;
        QString message;
        if (!ServerCatalog::instance().call(m_conn, kRegister,
                                            {c.cidasociad.trimmed(), c.cinstuasoc.trimmed(), c.ctipoplani.trimmed(),
                                             c.dfechacort.trimmed(), c.ccodigocar.trimmed(), s("04"), c.cdetallecar.trimmed(),
                                             c.nmontocarg.rounded(2), c.nmontocarg.toString(2), c.cnumoperac.trimmed()},
                                            nullptr, &message)) {
            errorlog::record(kScreen, kRegister, message);
            return fail(s("No fue posible registrar el cargo aplicado ") + c.ccodigocar.trimmed() + s(".\n") + message);
        }
    }
    return true;
}

}  // namespace members::liquidation
