/*
 * Closes the fiscal year: it builds an entry that brings the income, expense and cost accounts to
 * zero against the account ccuentauti, posts it together with the month's unposted entries, closes
 * the period and then runs the year-end steps. prepare() only reads, and returns the planned lines
 * or the reason for refusing. run() takes that plan, opens the one transaction that the steps
 * share, and reads everything again before it writes; lines that differ from the plan stop the
 * closing. Each step reports through the shared Result and returns false on failure, which makes
 * run() roll everything back.
 */
#include "FiscalClosing.h"

#include "formas/accounting/posting/AstoMonExt.h"
#include "formas/accounting/posting/EntryPosting.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "PeriodClosing.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/AccountingPeriod.h"
#include "services/SqlErrors.h"
#include "services/Probes.h"

#include <algorithm>
#include <map>

namespace {

// Sums are rounded to this many decimals before they are compared or tested for zero, so a
// remainder such as 0.004 counts as nothing.
constexpr int kAmountDecimals = 2;
const QString kDebit = QStringLiteral("DB");
const QString kCredit = QStringLiteral("CR");
const QString kDayMonthYear = QStringLiteral("dd/MM/yyyy");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The unposted entries of the closing month with their debits and credits.
const char* const kPendingEntries =
    "SELECT a.ctipasient, a.cnumasient,"
    " COALESCE(SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END), 0),"
    " COALESCE(SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END), 0)"
    " FROM coasientos a LEFT JOIN codesgnoapli l ON l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient"
    " WHERE a.cstatusasi = 'N' AND a.dfechaasie >= ? AND a.dfechaasie < ?"
    " GROUP BY a.ctipasient, a.cnumasient";

// Only accounts that already have previous debits or credits come from here; one that moves only
// in the pending entries is added by readLines. The account test must stay the same as in
// toClose(), or the two sources would close different sets of accounts.
const char* const kAccountsToClose =
    "SELECT ccuentacon, crangocont, ndebmesant, ncremesant FROM cocatalogo"
    " WHERE cauxiliarc = 'S' AND SUBSTR(crangocont, 1, 1) IN ('I', 'G', 'K')"
    " AND (ndebmesant <> 0 OR ncremesant <> 0)";

// What posting the unposted entries of the closing month adds to each line account: the
// debit lines to its debits, every other line to its credits, as the posting does.
const char* const kPendingMovements =
    "SELECT l.ccuentacon, c.crangocont, c.cauxiliarc,"
    " COALESCE(SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END), 0),"
    " COALESCE(SUM(CASE WHEN l.ctipomovim = 'DB' THEN 0 ELSE l.nmontomovi END), 0)"
    " FROM coasientos a JOIN codesgnoapli l ON l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient"
    " JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    " WHERE a.cstatusasi = 'N' AND a.dfechaasie >= ? AND a.dfechaasie < ?"
    " GROUP BY l.ccuentacon, c.crangocont, c.cauxiliarc";

// The C++ twin of the account condition in kAccountsToClose, applied to accounts that readLines
// meets in the pending movements. An empty range code is refused before its first character is
// read.
bool toClose(const QString& cauxiliarc, const QString& crangocont) {
    if (cauxiliarc != QLatin1String("S") || crangocont.isEmpty()) return false;
    const QChar kind = crangocont.at(0);
    return kind == QLatin1Char('I') || kind == QLatin1Char('G') || kind == QLatin1Char('K');
}

// Compares position by position, which works because both lists come out of closingLines in its
// fixed order. Only account, side and amount count; the reference and detail texts are not looked
// at.
bool sameLines(const std::vector<EntryLine>& a, const std::vector<EntryLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ccuentacon != b[i].ccuentacon || a[i].ctipomovim != b[i].ctipomovim ||
            a[i].nmontomovi != b[i].nmontomovi)
            return false;
    return true;
}

}  // namespace

QString FiscalClosing::mismatchText(const QString& ccuentapyg) {
    const QString line = QLatin1Char('\n') + blanks(50) + QLatin1Char('\n');
    return QStringLiteral("El saldo de la Cuenta: ") + ccuentapyg + QStringLiteral(" de Perdidas y Ganancias") + blanks(9) +
           line + QStringLiteral("es diferente al saldo de cierre cálculado de las utilidades x Distribuir") + blanks(17) +
           line + QStringLiteral("Se produjo una inconsistencia en la aplicación del Asiento de Cierre");
}

// The general text that run() falls back on when a failed step or commit left no message of its
// own.
QString FiscalClosing::failureText() {
    return QStringLiteral("Se produjo una inconsistencia al realizar el proceso del cierre fiscal. El proceso será revertido.");
}

// Gives each account a line on the side opposite to its balance, then one line on ccuentauti that
// balances the entry. Example: an income account with credits 1000 has balance -1000 and gets DB
// 1000, so r is 1000; an expense account with debits 600 gets CR 600, so r drops to 400. The last
// line is CR 400, and both sides total 1000. A negative r, a loss, puts that line on the debit
// side.
std::vector<EntryLine> FiscalClosing::closingLines(std::vector<Balance> balances, const QString& ccuentauti,
                                                   Decimal* result) {
    // Range code descending, then account ascending; compared in C++ so that both engines
    // give the same order whatever the server's collation.
    std::sort(balances.begin(), balances.end(), [](const Balance& a, const Balance& b) {
        // Descending range codes put the K accounts first, then I, then G.
        if (a.crangocont != b.crangocont) return a.crangocont > b.crangocont;
        return a.ccuentacon < b.ccuentacon;
    });
    std::vector<EntryLine> lines;
    Decimal r;
    for (const Balance& b : balances) {
        // Rounded before the zero test, so an account whose difference is below half a cent gets
        // no line.
        const Decimal balance = (b.debits - b.credits).rounded(kAmountDecimals);
        if (balance.isZero()) continue;
        EntryLine l;
        l.ccuentacon = b.ccuentacon;
        l.ctipomovim = balance > Decimal() ? kCredit : kDebit;
        l.nmontomovi = balance > Decimal() ? balance : -balance;
        r += balance > Decimal() ? -l.nmontomovi : l.nmontomovi;
        lines.push_back(l);
    }
    // No account lines means no entry at all, and callers test the empty list for that. When
    // income and expense cancel out exactly, the lines exist and the ccuentauti line is still
    // added, as a credit of 0.
    if (!lines.empty()) {
        EntryLine surplus;
        surplus.ccuentacon = ccuentauti;
        surplus.ctipomovim = r >= Decimal() ? kCredit : kDebit;
        surplus.nmontomovi = r >= Decimal() ? r : -r;
        lines.push_back(surplus);
    }
    if (result) *result = r;
    return lines;
}

// The range is half open, from <= date < to, so an entry at any time of the last day is inside.
// For kind 1 a closing on 15 September gives 1 September to 1 October; for the other kinds only
// the closing day itself is covered. The check, the line building and the posting all use this
// range, so they see the same entries.
void FiscalClosing::entryRange(const Input& in, QDateTime* from, QDateTime* to) const {
    const QDate day = in.closing.date();
    if (in.periodKind == 1) {
        const QDate first(day.year(), day.month(), 1);
        *from = QDateTime(first, QTime(0, 0));
        *to = QDateTime(first.addMonths(1), QTime(0, 0));
    } else {
        *from = QDateTime(day, QTime(0, 0));
        *to = QDateTime(day.addDays(1), QTime(0, 0));
    }
}

// The month's debit and credit columns, each summed over the whole catalogue, must both be zero at
// two decimals before the fiscal closing may go on. A query that fails or returns no row also
// refuses.
bool FiscalClosing::monthClosed(QString* message) {
    Cursor sums;
    if (!m_c.exec(QStringLiteral("SELECT COALESCE(SUM(nmtodebito), 0), COALESCE(SUM(nmtocredit), 0) FROM cocatalogo"), {},
                  &sums) ||
        sums.isEmpty()) {
        *message = QStringLiteral("Se produjo una inconsistencia al seleccionar los saldos del mes");
        return false;
    }
    if (!sums.value(0, 0).toDecimal().rounded(kAmountDecimals).isZero() ||
        !sums.value(0, 1).toDecimal().rounded(kAmountDecimals).isZero()) {
        *message = QStringLiteral("Existen saldos en el Mes");
        return false;
    }
    return true;
}

// Every unposted entry of the closing month is posted with the closing entry, marked or
// not; an unbalanced one would unbalance the ledger, so it refuses the closing by name.
bool FiscalClosing::pendingEntriesSound(const Input& in, QString* message) {
    QDateTime from, to;
    entryRange(in, &from, &to);
    Cursor pending;
    if (!m_c.exec(QString::fromLatin1(kPendingEntries), {from, to}, &pending)) {
        *message = QStringLiteral("Se produjo una inconsistencia al seleccionar el asiento a aplicar");
        return false;
    }
    // Keyed by type and number, so the message lists the refused entries in a stable order.
    std::map<std::pair<QString, QString>, bool> refused;
    for (int r = 0; r < pending.rowCount(); ++r) {
        // An entry without lines comes through the left join with 0 on both sides and counts as
        // balanced.
        const bool balanced = pending.value(r, 2).toDecimal().rounded(kAmountDecimals) ==
                              pending.value(r, 3).toDecimal().rounded(kAmountDecimals);
        if (!balanced)
            refused[{pending.value(r, 0).toString().trimmed(), pending.value(r, 1).toString().trimmed()}] = true;
    }
    if (refused.empty()) return true;
    QString text = QStringLiteral("Existen asientos sin aplicar en el mes de cierre que están descuadrados; "
                                  "el cierre fiscal no se puede realizar hasta corregirlos:");
    for (const auto& entry : refused)
        text += QStringLiteral("\nTipo %1 Asiento %2: descuadrado").arg(entry.first.first, entry.first.second);
    *message = text;
    return false;
}

// The lines are built from the balances as they stand once the month's pending entries are
// posted with the closing entry: each candidate account's previous debits and credits plus
// what those entries move on it, so that their income, expense and cost amounts are closed
// too. The profit-and-loss balance is taken the same way.
bool FiscalClosing::readLines(const Input& in, Plan& plan) {
    const QString failure = QStringLiteral("Se produjo una inconsistencia al seleccionar los saldos de ingresos y gastos del mes");
    Cursor accounts;
    if (!m_c.exec(QString::fromLatin1(kAccountsToClose), {}, &accounts)) {
        plan.message = failure;
        return false;
    }
    // Keyed by the trimmed account code, so that the pending movements read below land on the same
    // account.
    std::map<QString, Balance> byAccount;
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const QString code = accounts.value(r, 0).toString().trimmed();
        byAccount[code] = {code, accounts.value(r, 1).toString().trimmed(), accounts.value(r, 2).toDecimal(),
                           accounts.value(r, 3).toDecimal()};
    }

    QDateTime from, to;
    entryRange(in, &from, &to);
    Cursor pending;
    if (!m_c.exec(QString::fromLatin1(kPendingMovements), {from, to}, &pending)) {
        plan.message = failure;
        return false;
    }
    const QString ccuentapyg = in.ccuentapyg.trimmed();
    Decimal pygDebits, pygCredits;
    for (int r = 0; r < pending.rowCount(); ++r) {
        const QString code = pending.value(r, 0).toString().trimmed();
        const Decimal debits = pending.value(r, 3).toDecimal().rounded(kAmountDecimals);
        const Decimal credits = pending.value(r, 4).toDecimal().rounded(kAmountDecimals);
        // Collected before the toClose() filter, because the profit-and-loss account need not be
        // in one of the ranges being closed.
        if (code == ccuentapyg) {
            pygDebits += debits;
            pygCredits += credits;
        }
        const QString range = pending.value(r, 1).toString().trimmed();
        if (!toClose(pending.value(r, 2).toString().trimmed(), range)) continue;
        // An account with no previous balance starts here from zero; one already read keeps its
        // amounts and the movements are added. Previous debits of 100 and a pending debit of 50
        // give 150 to close.
        auto [it, added] = byAccount.try_emplace(code, Balance{code, range, Decimal(), Decimal()});
        it->second.debits += debits;
        it->second.credits += credits;
    }

    std::vector<Balance> balances;
    balances.reserve(byAccount.size());
    for (auto& [code, b] : byAccount) balances.push_back(std::move(b));
    plan.lines = closingLines(std::move(balances), in.ccuentauti.trimmed(), &plan.result);
    // Nothing to close is a success: the profit-and-loss account is not read and
    // plan.profitAndLoss keeps its initial value.
    if (plan.lines.empty()) return true;

    Cursor pyg;
    if (!m_c.exec(QStringLiteral("SELECT ndebmesant, ncremesant FROM cocatalogo WHERE ccuentacon = ?"), {ccuentapyg}, &pyg)) {
        plan.message = QStringLiteral("Se produjo una inconsistencia al seleccionar la cuenta de perdidas y ganancias");
        return false;
    }
    const Decimal debits = (pyg.isEmpty() ? Decimal() : pyg.value(0, 0).toDecimal()) + pygDebits;
    const Decimal credits = (pyg.isEmpty() ? Decimal() : pyg.value(0, 1).toDecimal()) + pygCredits;
    // Credits minus debits, the same sign as plan.result: positive for a surplus, negative for a
    // loss.
    plan.profitAndLoss = (credits - debits).rounded(kAmountDecimals);
    return true;
}

// The checks stop at the first that fails, leaving its message and ok unset. It opens no
// transaction, so the balances can still change before run(), which is why run() repeats the
// checks. A plan that is ok but has no lines means there is no closing entry to write.
FiscalClosing::Plan FiscalClosing::prepare(const Input& in) {
    Plan plan;
    if (!monthClosed(&plan.message) || !pendingEntriesSound(in, &plan.message) || !readLines(in, plan)) return plan;
    plan.ok = true;
    return plan;
}

// Returns false every time, so a step can record its message and leave in one statement.
bool FiscalClosing::fail(Result& r, const QString& message) const {
    r.ok = false;
    r.message = message;
    return false;
}

// Owns the transaction: the steps below neither commit nor roll back, they only return false. ok
// becomes true only after the commit has succeeded.
FiscalClosing::Result FiscalClosing::run(const Input& in, const Plan& plan) {
    Result r;
    Transaction tx(m_c);
    if (!tx.ok()) {
        r.message = m_c.lastError();
        return r;
    }
    if (!met_asiencierre(in, plan, r)) {
        tx.rollback();
        if (r.message.isEmpty()) r.message = failureText();
        // The entry and the posted count describe rows that the rollback has just undone, so they
        // must not reach the caller.
        r.entry = {};
        r.posted = 0;
        return r;
    }
    if (!tx.commit()) {
        r.ok = false;
        r.message = m_c.lastError().isEmpty() ? failureText() : m_c.lastError();
        r.entry = {};
        return r;
    }
    r.ok = true;
    return r;
}

// The order matters: the period of closing is registered and the balances are checked again before
// the entry is written, and the entry must exist before closePeriodAndYear posts it.
bool FiscalClosing::met_asiencierre(const Input& in, const Plan& plan, Result& r) {
    progress(0);
    if (in.cciemonext.trimmed() == QLatin1String("S")) {
        std::unique_ptr<AstoMonExt> foreign = AstoMonExt::create();
        if (!foreign)
            return fail(r, QStringLiteral("No fue posible cargar el objeto de mayorización en moneda extranjera."));
        status(QStringLiteral("Realizando cierre fiscal en moneda extranjera..."));
        const bool ok = foreign->cierre_fiscal();
        // The status text is cleared before the outcome is tested, so it does not stay on after a
        // failure.
        status(QString());
        if (!ok) return fail(r, foreign->cmensaje);
    }
    // Kind 1 closes inside a calendar month and needs no period of its own; the other kinds
    // register one first.
    if (in.periodKind != 1 && !closingPeriod(in, r)) return false;

    // The checks of prepare() again, now that the rows are this transaction's.
    QString message;
    if (!monthClosed(&message) || !pendingEntriesSound(in, &message)) return fail(r, message);
    Plan now;
    if (!readLines(in, now)) return fail(r, now.message);
    // The plan was made outside this transaction. If an account moved since then, for example
    // through a posting at another workstation, the entry would no longer be the one that was
    // prepared, so the closing stops instead of writing different amounts.
    if (!sameLines(now.lines, plan.lines))
        return fail(r, QStringLiteral("Los saldos de las cuentas de ingresos, gastos y costos cambiaron desde la "
                                      "verificación del cierre; el proceso será revertido."));
    // Even with no entry to write, the month's pending entries are posted and the period is
    // closed.
    if (now.lines.empty()) return closePeriodAndYear(in, r, false);

    // Kept for met_distconres, which runs later under the same client test and sends this amount
    // to its procedure.
    if (fnc_eselcliente(QStringLiteral("E039"))) r.nmtoexcdis = now.result;

    const QDateTime clock = m_c.serverNow();
    NewEntry entry;
    entry.ctipasient = in.ctipasient.trimmed();
    entry.cnumasient = in.cnumasient;
    entry.description = in.description;
    // The closing date with the server's time of day. This keeps the entry inside entryRange,
    // whichever kind of closing it is.
    entry.dfechaasie = QDateTime(in.closing.date(), clock.time());
    entry.cmarcadoas = QStringLiteral("N");
    entry.casieforan = QStringLiteral("N");
    entry.cusuariosi = in.user;
    entry.dfechacrea = QDateTime(in.workingDate.isValid() ? in.workingDate : clock.date(), clock.time());
    entry.lines = now.lines;
    for (EntryLine& l : entry.lines) {
        l.cdocurefer = QStringLiteral(" ");
        l.cdetalleli = QStringLiteral(" ");
    }
    const JournalEntryWriter::Result written = JournalEntryWriter(m_c).write(entry);
    if (!written.ok) {
        const QString what = written.step == JournalEntryWriter::Step::Lines
                                 ? QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable")
                                 : QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del asiento contable");
        return fail(r, what + QLatin1Char('\n') + written.message);
    }
    // The number is taken from the writer's result, not from the input, so that the posting and
    // the later procedures refer to the entry actually written.
    r.entry = {entry.ctipasient, written.number};
    return closePeriodAndYear(in, r, true);
}

// Registers the closing period as one day from 00:00 to 20:00 and still open ("N"), through the
// server's procedure when it exists and otherwise by a direct insert. Both ways must give the same
// hours, since closePeriodAndYear derives its closing moment to fit them.
bool FiscalClosing::closingPeriod(const Input& in, Result& r) {
    const QString failure = QStringLiteral("Problema al registrar el periodo de cierre fiscal");
    const QString procedure = QStringLiteral("Usp_Gen_Conta_CierreFiscalPer_Filter");
    // Tested first, because an invalid date would turn into an empty text in the procedure's
    // arguments.
    if (!in.lastPeriodDay.isValid()) return fail(r, failure);
    if (fnc_existeusp(procedure) == QLatin1String("S")) {
        const QString day = in.lastPeriodDay.toString(QStringLiteral("yyyyMMdd"));
        if (!ServerCatalog::instance().call(m_c, procedure,
                                            {in.periodYear, day + QStringLiteral(" 00:00:00.000"),
                                             day + QStringLiteral(" 20:00:00.000"), QStringLiteral("N")}))
            return fail(r, failure);
        return true;
    }
    if (!m_c.exec(QStringLiteral("INSERT INTO codetaperi (nano, cperiodo, cnombre, dfechainic, dfechafina, ccerrado)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"),
                  {in.periodYear, QStringLiteral("14"), QStringLiteral("PERIODO DE CIERRE"),
                   QDateTime(in.lastPeriodDay, QTime(0, 0)), QDateTime(in.lastPeriodDay, QTime(20, 0)),
                   QStringLiteral("N")}))
        return fail(r, failure + QLatin1Char('\n') + sqlErrorMessage(m_c));
    return true;
}

// Posting of the month's entries (with the closing entry when one was written), the period
// closing and the bank flag; after a closing entry also the budget year, the
// installation's own steps and the closing date.
bool FiscalClosing::closePeriodAndYear(const Input& in, Result& r, bool withEntry) {
    QDateTime from, to;
    entryRange(in, &from, &to);
    Cursor selected;
    if (!m_c.exec(QStringLiteral("SELECT ctipasient, cnumasient FROM coasientos WHERE cstatusasi = 'N'"
                                 " AND dfechaasie >= ? AND dfechaasie < ?"),
                  {from, to}, &selected))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al seleccionar el asiento a aplicar"));
    std::vector<EntryKey> entries;
    // The closing entry goes first in the list handed to the posting.
    if (withEntry) entries.push_back(r.entry);
    for (int i = 0; i < selected.rowCount(); ++i) {
        const EntryKey key{selected.value(i, 0).toString().trimmed(), selected.value(i, 1).toString().trimmed()};
        // The closing entry is dated inside the range, so the query can return it as well;
        // skipping it here keeps it from being handed over twice.
        if (!(key == r.entry)) entries.push_back(key);
    }
    if (!entries.empty()) {
        const EntryPosting::Result posted = EntryPosting(m_c).post(entries, in.user, m_progress);
        if (!posted.ok)
            return fail(r, QStringLiteral("Se produjo una inconsistencia al aplicar el asiento") + QLatin1Char('\n') +
                               posted.message);
        r.posted = posted.posted;
    }

    progress(0);
    // 14399 seconds are 3 h 59 min 59 s, so a closing at 23:59:59 becomes 20:00:00, the end that
    // closingPeriod gives the period. Kind 1 uses the start of the closing day instead.
    const QDateTime closing =
        in.periodKind == 1 ? QDateTime(in.closing.date(), QTime(0, 0)) : in.closing.addSecs(-14399);
    // The closing routine fun_procecierre, on this process's connection and transaction.
    AccountingPeriod period;
    const QString periodFailure = QStringLiteral("Se produjo una inconsistencia al realizar el proceso de cierre");
    // Loaded only now, after the posting and inside the transaction, so the period closing works
    // on the parameters as they stand at this point.
    if (period.load(m_c) != AccountingPeriod::Load::Ok) return fail(r, periodFailure);
    const PeriodClosing::Result closed = PeriodClosing(m_c).close(period, closing, m_progress);
    if (!closed.ok) return fail(r, periodFailure + QLatin1Char('\n') + closed.message);

    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET cbanmescie = ?"), {QStringLiteral("N")}))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar el parámetro de cierre de bancos"));

    // With no closing entry the closing ends here: the budget year and the closing date
    // belong to a closing that wrote one.
    if (!withEntry) {
        progress(100);
        return true;
    }
    if (in.caplciepre.trimmed() != QLatin1String("S")) {
        // closeYear may already have written rows when it reports a failure; passing the failure
        // up lets run() undo them with the rest.
        const BudgetClosing::Result budget = BudgetClosing(m_c).closeYear(in.budget);
        if (!budget.ok) return fail(r, budget.message);
    }
    if (fnc_eselcliente(QStringLiteral("E039")) && !met_distconres(in, r)) return false;

    const QString dayText = in.closing.date().toString(kDayMonthYear);
    if (fnc_eselcliente(QStringList{QStringLiteral("E031"), QStringLiteral("0417")}) &&
        in.creconsbal.trimmed() == QLatin1String("S") &&
        !callProcedure(QStringLiteral("USP_Gen_Conta_ReconsBalMonExt_Filter"), {dayText},
                       QStringLiteral("Se produjo una inconsistencia al realizar la reconstrucción  en moneda extranjera del "
                                      "cierre contable fiscal. \nEL proceso: USP_Gen_Conta_ReconsBalMonExt_Filter. Por favor "
                                      "verifique."),
                       r))
        return false;
    const QString yearStart = QStringLiteral("Usp_Gen_Conta_ActCierreFiscal_Flter");
    // An optional step: a server without the procedure skips it without a message. The year
    // arguments come from in.budget, as read before the closing, so they name the fiscal period
    // being closed and not the new one.
    if (fnc_existeusp(yearStart) == QLatin1String("S") &&
        !callProcedure(yearStart, {dayText, in.budget.cmescierre, in.budget.ciniperiod, in.budget.cfinperiod},
                       QStringLiteral("Se produjo una inconsistencia al realizar la actualización  del año de inicio del "
                                      "cierre contable fiscal. \nEL proceso: Usp_Gen_Conta_ActCierreFiscal_Flter. Por favor "
                                      "verifique."),
                       r))
        return false;

    // Written as the last step, at midnight of the closing day, so the date changes only when
    // everything before it has succeeded.
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET dultcierre = ?"), {QDateTime(in.closing.date(), QTime(0, 0))}))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar la fecha de cierre fiscal"));
    progress(100);
    return true;
}

// On failure the caller's fixed text becomes the message; the server's own error is not added to
// it.
bool FiscalClosing::callProcedure(const QString& name, const Params& args, const QString& failure, Result& r) {
    if (ServerCatalog::instance().call(m_c, name, args)) return true;
    return fail(r, failure);
}

// Distributes the result kept in r.nmtoexcdis, so it depends on the closing entry having been
// written and on its key in r.entry. Without the column ccodigrupo the step does not apply and
// counts as done; with the column but without the procedure the whole closing fails.
bool FiscalClosing::met_distconres(const Input& in, Result& r) {
    if (fnc_existecampotabla(QStringLiteral("coregresex"), QStringLiteral("ccodigrupo")) != QLatin1String("S")) return true;
    const QString procedure = QStringLiteral("USP_Gen_Conta_DistConResExced_Filter");
    if (fnc_existeusp(procedure) != QLatin1String("S"))
        return fail(r, QStringLiteral("Estimado Cliente: \n\nPor favor verifique los procedimientos almacenados del canje 5483, "
                                      "debido a que el sistema no esta completamente actualizado. \n\n"
                                      "Debe ejecutar el siguiente procedimiento almacenado: \n\n"
                                      "1. USP_Gen_Conta_DistConResExced_Filter.sql \n\n Por favor verifique. "));
    QString date = in.closing.date().toString(kDayMonthYear);
    // For kinds other than 1 the time of the closing goes along with the date.
    if (in.periodKind != 1) date += in.closing.time().toString(QStringLiteral(" HH:mm:ss"));
    // The procedure takes the description in two parts, divided by the journal writer's own
    // function.
    const auto [part1, part2] = JournalEntryWriter::splitDescription(in.description);
    return callProcedure(procedure,
                         {r.nmtoexcdis.rounded(kAmountDecimals), r.entry.ctipasient, r.entry.cnumasient, date, part1, part2,
                          in.user},
                         QStringLiteral("Estimado Cliente: \n\nSe produjo una inconsistencia al generar los asientos de "
                                        "distribución de contribuciones y reservas sobre Excedentes."),
                         r);
}
