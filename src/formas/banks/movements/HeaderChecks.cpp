#include "HeaderChecks.h"

#include "db/Connection.h"
#include "formas/banks/reconciliation/ReconciliationRules.h"
#include "db/Cursor.h"

namespace movements {

namespace {

const QString kMessage = QStringLiteral("Mensaje");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kInconsistency = QStringLiteral("Mensaje de inconsistencia");

bankdocs::Message stop(const QString& text, const QString& title) { return {text, title, Dialogs::Icon::Stop}; }

// The types measured against the balance. Requests (ORD) also credit the bank's line but are not
// among them.
bool isWithdrawal(const QString& type) { return type == u"CKS" || type == u"NDB"; }

}  // namespace

NumberCheck checkNumber(Connection& c, const QString& account, const QString& type, qint64 number) {
    NumberCheck r;
    // Zero means that no number has been given yet, so there is nothing to look up.
    if (number == 0) return r;
    const Value found = c.scalar(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                                 {account.trimmed(), type.trimmed(), number});
    // COUNT(*) gives a number even when nothing matches, so a null means that the read failed. The
    // number then stays in its box with the focus, whereas a duplicate is reset to zero.
    if (found.isNull()) {
        r.message = stop(QStringLiteral("Inconsistencia al buscar el número de documento seleccionado"), kMessage);
        r.keepFocus = true;
        return r;
    }
    if (found.toInt() > 0) {
        r.message = stop(QStringLiteral("El número de documento %1 ya fue ingresado.\nFavor ingresar otro número de documento.").arg(number),
                         kMessage);
        r.resetToZero = true;
    }
    return r;
}

DateRules DateRules::of(const MovementSwitches& s) {
    DateRules r;
    r.ntipoperio = s.prp_ntipoperio;
    r.niniperiod = s.prp_niniperiod;
    r.nfinperiod = s.prp_nfinperiod;
    r.nmesconact = s.prp_nmesconact;
    r.nmescierre = s.prp_nmescierre;
    // Both parameters must be S; one alone leaves later dates allowed.
    r.noLaterThanToday = s.prp_lnofechsup == u"S" && s.prp_cnofechsup == u"S";
    return r;
}

// A > C means that the fiscal year has still to cross into its final calendar year. With S 2023, E
// 2024, A 10 and C 9, October 2023 and March 2024 pass and September 2023 does not. Once A is 3,
// only the last part can admit 2024: February is refused and March passes. Any year after E
// passes.
bool calendarPeriodAdmits(const DateRules& r, const QDate& date) {
    const int y = date.year(), m = date.month();
    const int S = r.niniperiod, E = r.nfinperiod, A = r.nmesconact, C = r.nmescierre;
    return y > E || (y == S && A > C && m >= A) || (y == E && (m >= A || A > C));
}

QDate lastReconciledDay(int month, int year) { return reconciliation::lastReconciledDay({month, year}); }

// The rules run in order and the first refusal ends the check, so at most one message comes back.
// A refusal also asks for the working date to be put back.
DateCheck checkDate(Connection& c, const DateRules& r, const QString& account, const QDate& date, const QDate& workingDate) {
    DateCheck out;
    auto refuse = [&](const QString& text) {
        out.message = stop(text, kSystem);
        out.resetToWorkingDate = true;
        return out;
    };
    const QString periodRefusal = QStringLiteral("La fecha del asiento debe ser mayor ó igual al Periodo del mes Actual Contable");

    // 1. The accounting period.
    if (r.ntipoperio == 1) {
        if (!calendarPeriodAdmits(r, date)) return refuse(periodRefusal);
    } else {
        // The current period whatever its state, and every closed period: a date before
        // the current period or inside a closed one belongs to a period already closed.
        Cursor periods;
        if (!c.exec(QStringLiteral("SELECT nano, cperiodo, dfechainic, dfechafina, ccerrado FROM codetaperi"
                                   " WHERE (nano = ? AND cperiodo = ?) OR ccerrado = ?"),
                    {r.niniperiod, QString::number(r.nmesconact), QStringLiteral("S")}, &periods)) {
            // A failed read is reported without asking for a reset, so the typed date stays, and
            // the later rules are not tried.
            out.message = stop(QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables"), kSystem);
            return out;
        }
        for (int i = 0; i < periods.rowCount(); ++i) {
            const QDate first = periods.value(i, 2).toDateTime().date();
            const QDate last = periods.value(i, 3).toDateTime().date();
            // The period is compared as text: month 5 matches "5" but not "05".
            const bool current = periods.value(i, 0).toInt() == r.niniperiod &&
                                 periods.value(i, 1).toString().trimmed() == QString::number(r.nmesconact);
            const bool closed = periods.value(i, 4).toString().trimmed() == u"S";
            // Dates after the current period are not refused by this test; they fail only if they
            // fall inside a closed period.
            if (current && date < first) return refuse(periodRefusal);
            // Both ends count: a closed period from the 1st to the 31st refuses either day.
            if (closed && date >= first && date <= last) return refuse(periodRefusal);
        }
    }

    // 2. The reconciliation: the month being reconciled; its failed read checks nothing.
    Cursor month;
    if (c.exec(QStringLiteral("SELECT nmesconcil, nanoconcil FROM bactasbanc WHERE cctabancar = ?"), {account.trimmed()}, &month) &&
        !month.isEmpty()) {
        const int m = month.value(0, 0).toInt(), y = month.value(0, 1).toInt();
        const QDate reconciled = lastReconciledDay(m, y);
        // The last reconciled day itself is refused, so the day after it is the first one
        // accepted. An invalid day sets no limit.
        if (reconciled.isValid() && date <= reconciled)
            return refuse(QStringLiteral("La fecha del movimiento debe ser mayor ó igual al Periodo de Conciliación Actual"));
    }

    // 3. Dates after the working date, where the security parameters forbid them.
    if (r.noLaterThanToday && date > workingDate)
        return refuse(QStringLiteral("La fecha del movimiento no puede ser mayor a la fecha del sistema."));
    return out;
}

bool readAccountBalances(Connection& c, const QString& account, AccountBalances* out) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT nsaldactu, nmontosobr, nsaldtran, nmontotran, csobregira, ccuentacon, ccuentasob"
                               " FROM bactasbanc WHERE cctabancar = ?"),
                {account.trimmed()}, &r))
        return false;
    *out = AccountBalances{};
    // An unknown account still returns true, with default balances and empty accounts; false is
    // kept for a failed query.
    if (r.isEmpty()) return true;
    auto t = [&](int i) { return r.value(0, i).toString().trimmed(); };
    // checkAmount() measures withdrawals against these two, so they are held to two decimals; the
    // next two pass on as read.
    out->nsaldactu = r.value(0, 0).toDecimal().rounded(2);
    out->nmontosobr = r.value(0, 1).toDecimal().rounded(2);
    out->nsaldtran = r.value(0, 2).toDecimal();
    out->nmontotran = r.value(0, 3).toDecimal();
    out->csobregira = t(4), out->ccuentacon = t(5), out->ccuentasob = t(6);
    return true;
}

AmountCheck checkAmount(const AmountInput& in, const AccountBalances& b) {
    AmountCheck r;
    r.amount = in.amount;
    const QString type = in.type.trimmed();
    if (in.amount < Decimal()) {
        r.messages.push_back(stop(QStringLiteral("El monto del movimiento debe ser mayor a cero"), QStringLiteral("Mensaje de Inconsistencia")));
        r.keepFocus = true;
        return r;
    }
    // What the document draws on the balance: the whole amount of a new one, the increase
    // of a modified one (its old amount already left the balance).
    auto drawn = [&] { return r.amount - in.amountAtStart; };
    auto accountFor = [&](bool tell) {
        if (drawn() <= b.nsaldactu) return b.ccuentacon;
        if (b.ccuentasob.isEmpty() && tell) {
            r.messages.push_back(stop(QStringLiteral("Estimado usuario: no está parametrizada la cuenta contable de sobregiro para la cuenta de banco No: ") +
                                          in.account.trimmed(),
                                      kInconsistency));
            r.amount = Decimal();
        }
        return b.ccuentasob;
    };
    if (isWithdrawal(type)) {
        // Balance plus overdraft is the limit. With 1,000 and 500, raising a document from 200 to
        // 1,900 draws 1,700 and is refused; the amount becomes 0, so the tests below see -200 and
        // add no message.
        if (drawn() > b.nsaldactu + b.nmontosobr) {
            r.messages.push_back(stop(QStringLiteral("Saldo de la Cuenta no posee contenido para el monto ingresado"), kInconsistency));
            r.amount = Decimal();
        }
        r.lineAccount = accountFor(true);
        // With the same balances a new cheque of 1,300 is within the limit but above the balance,
        // so it needs the permission to overdraw. Without it the amount returns to its starting
        // value, 0 for a new document.
        if (!in.mayOverdraw && drawn() > b.nsaldactu) {
            r.messages.push_back(stop(QStringLiteral("No se permite sobregirar la cuenta de bancos"), kInconsistency));
            r.amount = in.amountAtStart;
            r.keepFocus = true;
            // Nothing is drawn now, so the normal account comes back unless the balance is below
            // zero. The false avoids telling about a missing overdraft account a second time.
            r.lineAccount = accountFor(false);
        }
    } else {
        r.lineAccount = b.ccuentacon;
    }
    r.line = bankLineAmounts(type, r.amount);
    return r;
}

}  // namespace movements
