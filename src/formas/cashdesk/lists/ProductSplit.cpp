/*
 * Divides one product line's amount into the parts that will be posted and works out the balances
 * that result. The entry method reads the instance, computes the charges, then either fills the
 * deposit parts itself or hands over to the withdrawal split. Each part is taken from what the
 * previous one left, so the order of the steps decides the result. Nothing is written to the
 * database; the outcome stays in the object's public members.
 */
#include "ProductSplit.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>
#include <utility>

namespace cashdesk::lists {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
}

Decimal InstanceValues::overdraftInForce(const QDate& workingDate) const {
    // A limit of 10 March still counts on 10 March and gives 0 on the 11th. An instance without an
    // overdraft row has no valid date and also gives 0.
    return overdraftLimit.isValid() && overdraftLimit >= workingDate ? overdraft : Decimal(0);
}

ProductSplit::ProductSplit(Connection& c, ProductLine l) : line(std::move(l)), charges(c), m_c(c) {}

QString ProductSplit::admissionFeeMessage() {
    return QString::fromUtf8("El producto seleccionado posee cuota de admisión\n"
                             "y no ha sido pagada. Para realizar cualquier tipo\n"
                             "de transacción primero debe cancelar la cuota de\n"
                             "admisión ");
}

QString ProductSplit::exceedsBalanceMessage() { return QStringLiteral("El monto a retirar excede el saldo"); }

// Fills v in one read. The overdraft is an outer join, so an instance without one is still found;
// false means a message has already been shown.
bool ProductSplit::readInstance(InstanceValues& v) {
    Cursor r;
    const bool read = m_c.execTolerant(
        QStringLiteral("SELECT c.nmtocuoadm, c.cmancutadm, i.cpagocuota, i.nmtoprinci, i.nmtointere, o.nmontosobr,"
                       " o.dfechalimi FROM dededucaso i JOIN decdeducci c ON c.ccoddeducc = i.ccoddeducc"
                       " LEFT JOIN desobregir o ON o.cidasociad = i.cidasociad AND o.ccoddeducc = i.ccoddeducc"
                       " AND o.cnumdeducc = i.cnumdeducc"
                       " WHERE i.cidasociad = ? AND i.ccoddeducc = ? AND i.cnumdeducc = ?"),
        {line.memberId.trimmed(), line.product.trimmed(), line.instance.trimmed()}, &r);
    if (!read) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), m_c);
        Dialogs::current().message(sqlErrorMessage(m_c), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    if (r.isEmpty()) {
        // The instance is gone (another workstation cancelled it): nothing to split into.
        Dialogs::current().message(QString::fromUtf8("No se encontró el producto del asociado"), kSystem,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    v.feePaid = r.value(0, "cpagocuota").toString().trimmed() == QLatin1String("S");
    v.feeCharged = r.value(0, "cmancutadm").toString().trimmed() == QLatin1String("S");
    v.fee = v.feePaid ? Decimal(0) : r.value(0, "nmtocuoadm").toDecimal();
    v.principal = r.value(0, "nmtoprinci").toDecimal();
    v.interest = r.value(0, "nmtointere").toDecimal();
    v.overdraft = r.value(0, "nmontosobr").toDecimal();
    v.overdraftLimit = r.value(0, "dfechalimi").toDate();
    return true;
}

bool ProductSplit::distribuir_monto_aboprod(Decimal x) {
    // Reset before any early return, so a fee proposed for an earlier amount is not taken for this
    // one.
    amountField.reset();
    if (x.isZero()) return true;
    if (line.movement == window::MovementKind::Withdrawal && !charges.fecha_retiro(line.product)) return false;
    InstanceValues v;
    if (!readInstance(v)) return false;
    // The charges are computed on the whole amount, before the fee is taken out.
    const Decimal c = charges.calcular_cargos_pr(line.memberId, line.product, line.instance, x, true);
    amounts.reset();
    // Exchanges take this path as well as withdrawals, though only a withdrawal loads the
    // catalogue row above.
    if (line.movement != window::MovementKind::Deposit) return splitWithdrawal(x, v);

    if (v.feeCharged && v.fee > Decimal(0) && !v.feePaid) {
        // With a fee of 25, an amount of 20 is raised to 25 through amountField. An amount of
        // exactly 25 goes on below, where nothing is left for charges or principal.
        if (x < v.fee) {
            // The line then pays exactly the fee.
            Dialogs::current().message(admissionFeeMessage(), kSystem, Dialogs::Icon::Information);
            amountField = v.fee;
            amounts.admision = v.fee;
            amounts.saldo_actual = v.principal;
            amounts.saldo_interes = v.interest;
            return true;
        }
        amounts.admision = v.fee;
        x -= v.fee;
    }
    // Capped at what remains, so the principal part cannot go negative. For 100 with a fee of 25
    // and charges of 3, the principal gets 72 and a balance of 500 becomes 572.
    amounts.cargos = std::min(x, c);
    x -= amounts.cargos;
    amounts.amortizacion = x;
    amounts.sobregiro = Decimal(0);
    amounts.saldo_actual = v.principal + amounts.amortizacion;
    amounts.saldo_interes = v.interest;
    return true;
}

bool ProductSplit::splitWithdrawal(Decimal x, const InstanceValues& v) {
    const Decimal b = v.principal, r = v.interest, o = v.overdraftInForce(line.workingDate);
    const QString mode = line.cretirinte.trimmed().toUpper();
    const bool interestWithdrawn = mode == QLatin1String("I") || mode == QLatin1String("P");
    // The interest balance counts only where some part may take it: without interest
    // withdrawals an amount above principal and overdraft would be left to no part.
    const Decimal available = interestWithdrawn ? b + o + r : b + o;
    if (x > available) {
        Dialogs::current().message(exceedsBalanceMessage(), kSystem, Dialogs::Icon::Information);
        return false;
    }
    // Captures x by reference and lowers it, so the place where it is called sets the priority of
    // interest.
    const auto takeInterest = [&] {
        if (r <= Decimal(0)) return;
        amounts.intcorrientes = std::min(x, r);
        x -= amounts.intcorrientes;
    };
    if (mode == QLatin1String("I")) takeInterest();
    amounts.amortizacion = x >= b ? b : x;
    x -= amounts.amortizacion;
    amounts.sobregiro = x >= o ? o : x;
    x -= amounts.sobregiro;
    if (mode == QLatin1String("P")) takeInterest();
    amounts.saldo_actual = b - amounts.amortizacion;   // the overdraft part is not subtracted
    amounts.saldo_interes = r - amounts.intcorrientes;
    return true;
}

}  // namespace cashdesk::lists
