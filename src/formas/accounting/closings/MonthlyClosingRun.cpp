/*
 * Runs the monthly accounting closing as one database transaction: the closing steps and the
 * procedures reserved for certain clients either all commit or are rolled back together. A step
 * that fails puts its text in the shared Result and returns false, which stops the chain; run()
 * then picks the headline and ends the transaction. Step order matters because the period closing
 * may move the current month in coparametr, so values needed from before that move are read
 * earlier and kept. Follow-up procedures run only after a successful commit, so their failure adds
 * a warning and leaves the closing in place.
 */
#include "MonthlyClosingRun.h"

#include "formas/accounting/posting/AstoMonExt.h"
#include "BudgetClosing.h"
#include "RecurringEntries.h"
#include "ResultAccount.h"
#include "PeriodClosing.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/CommitOutcome.h"
#include "services/AccountingPeriod.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace {

// When a procedure runs decides what its failure costs: the adjustment, the foreign rebuild and
// the period check are called before the commit and undo the closing, while the history rebuild
// and the invoice log are called after it and can only add a warning.
const char* const kAdjustProcedure = "Usp_UPD_CO_Ajusta_cierre_conta";
const char* const kRebuildForeignProcedure = "USP_Gen_Conta_ReconsBalMonExt_Filter";
const char* const kPeriodCheckProcedure = "Usp_Gen_Conta_CierreMensPerCo_Filter";
const char* const kHistoryRebuildProcedure = "Usp_Gen_Conta_ReconHistoConta_Filter";
const char* const kInvoiceLogProcedure = "USP_DEL_CONTA_EliminarBitacoraAsientoFactu_FILTER";

// Dates reach the procedures as text, day first: 5 March 2024 at 14:30 becomes "05/03/2024" here
// and "05/03/2024 14:30:00" in dayTimeText.
QString dayText(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
QString dayTimeText(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Rolls the transaction back on every early return unless it was ended on purpose.
class OpenTransaction {
public:
    // The transaction begins in the constructor, so ok() must be asked before any work; when begin
    // fails, m_open stays false and the destructor has nothing to roll back.
    explicit OpenTransaction(Connection& c) : m_c(c), m_open(c.begin()) {}
    ~OpenTransaction() { if (m_open) m_c.rollback(); }
    bool ok() const { return m_open; }
    bool commit() {
        // Cleared before the attempt, so that the destructor does not roll back a second time
        // whatever the commit answers.
        m_open = false;
        if (m_c.commit()) return true;
        // A failed commit can leave the transaction open on the connection; it is ended here,
        // since the destructor no longer will.
        if (m_c.inTransaction()) m_c.rollback();
        return false;
    }
    bool rollback() {
        m_open = false;
        return m_c.rollback();
    }
private:
    Connection& m_c;
    bool m_open;
};

}  // namespace

// Gives the first and last moment of the period being closed. Kind 1 takes them from the calendar
// month of in.periodo; other kinds read the row of codetaperi that matches the year and month in
// coparametr, provided the year also exists in coperiodos. On false, r.cmensaje holds the reason
// and the two dates must not be used. For kind 1 the end is 23:59:59.999 of the last day, so
// entries made during that day still count as inside the period.
bool MonthlyClosingRun::periodBounds(const Input& in, QDateTime* start, QDateTime* end, Result& r) {
    if (in.periodKind == 1) {
        AccountingPeriod period;
        if (period.load(m_c) != AccountingPeriod::Load::Ok) {
            r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
            return false;
        }
        const QDate first = period.monthStart(in.periodo);
        const QDate last = period.monthEnd(in.periodo);
        if (!first.isValid() || !last.isValid()) {
            r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
            return false;
        }
        *start = QDateTime(first, QTime(0, 0));
        *end = QDateTime(last, QTime(23, 59, 59, 999));
        return true;
    }
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT d.dfechainic, d.dfechafina FROM codetaperi d"
                                 " JOIN coparametr p ON d.nano = CAST(p.ciniperiod AS INTEGER) AND d.cperiodo = p.cmesconact"
                                 " JOIN coperiodos y ON y.nano = d.nano"),
                  {}, &row)) {
        r.cmensaje = QStringLiteral("No fue posible consultar los períodos contables definidos en el sistema.\n\n") +
                     sqlErrorMessage(m_c);
        return false;
    }
    // A query that succeeds without rows means the current period is not defined; there is no
    // database error to quote, so the text says so itself.
    if (row.rowCount() == 0) {
        r.cmensaje = QStringLiteral("No fue posible consultar los períodos contables definidos en el sistema.\n\n") +
                     QStringLiteral("No se encontró el período contable definido para el cierre.");
        return false;
    }
    *start = row.value(0, 0).toDateTime();
    *end = row.value(0, 1).toDateTime();
    return true;
}

// Carries out the closing steps in order and stops at the first failure. It neither commits nor
// rolls back: the caller must have opened the transaction and must undo it on false, because
// earlier steps may already have written. The reason is left in r.cmensaje or, for the result
// account and the recurring entries, in r.stepMessage.
bool MonthlyClosingRun::met_ejecciemens(const Input& in, Result& r) {
    // The month the screen opened in must still be the current one, and the one closing
    // date must lie in it: every step below works with that date.
    const Value current = m_c.scalar(QStringLiteral("SELECT cmesconact FROM coparametr"));
    if (current.isNull()) {
        r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
        return false;
    }
    // Stops a second closing from a stale screen: if it opened on month 03 and another session has
    // since moved coparametr to 04, the run ends here before anything is written.
    if (current.toString().trimmed() != in.periodo.trimmed()) {
        r.cmensaje = QStringLiteral("El mes contable cambió desde que se abrió la pantalla, el proceso no se puede ejecutar.");
        return false;
    }
    QDateTime start, end;
    if (!periodBounds(in, &start, &end, r)) return false;
    // Kind 1 drops the time of day, so the closing is midnight of the chosen date; other kinds
    // keep the time they were given, which the comparison with the period's end then takes into
    // account.
    const QDateTime closing = in.periodKind == 1 ? QDateTime(in.closing.date(), QTime(0, 0)) : in.closing;
    // The start is compared by its date alone. With a period starting 01/03 at 08:00, a closing of
    // 01/03 00:00 is still accepted.
    if (!closing.isValid() || closing < QDateTime(start.date(), QTime(0, 0)) || closing > end) {
        r.cmensaje = QStringLiteral("La fecha del cierre mensual debe estar dentro del período contable actual.");
        return false;
    }

    // 1. Unposted entries of the period.
    Cursor found;
    // The search covers the whole period, not just the days up to the closing date: with a closing
    // of 15/03 in a period ending 31/03, an unposted entry of 20/03 also blocks it. One row is
    // enough to refuse.
    if (!m_c.exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE cstatusasi = ? AND dfechaasie >= ? AND dfechaasie <= ?"
                                 " LIMIT 1"),
                  {QStringLiteral("N"), start, end}, &found)) {
        r.cmensaje = sqlFailure(QStringLiteral("Se produjo una inconsistencia al seleccionar los asientos no aplicados"), m_c);
        return false;
    }
    if (found.rowCount() > 0) {
        r.cmensaje = QStringLiteral("Existen asientos no aplicados en el periodo que se deben cerrar");
        return false;
    }
    // 2. Posted lines.
    if (!m_c.exec(QStringLiteral("SELECT cnumasient FROM codesgaplic LIMIT 1"), {}, &found)) {
        r.cmensaje = sqlFailure(QStringLiteral("Se produjo una inconsistencia al seleccionar los asientos aplicados"), m_c);
        return false;
    }
    if (found.rowCount() == 0) {
        r.cmensaje = QStringLiteral("No se puede realizar el cierre ya que no existen asientos aplicados");
        return false;
    }
    // 3. Parameters.
    Cursor par;
    const bool parRead = m_c.exec(QStringLiteral("SELECT cciemonext, cbanmescie, cmesconact FROM coparametr"), {}, &par);
    if (!parRead || par.rowCount() == 0) {
        const QString failed = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
        // The database error is added only when the query itself failed; an empty coparametr has
        // none to report.
        r.cmensaje = parRead ? failed : sqlFailure(failed, m_c);
        return false;
    }
    const QString cciemonext = par.value(0, 0).toString().trimmed();
    const QString cbanmescie = par.value(0, 1).toString().trimmed();
    // Kept from before the period closing, because step 8 needs the month that was closed and
    // coparametr may by then name the next one.
    const QString monthRead = par.value(0, 2).toString().trimmed();
    // 4. The foreign-currency ledger.
    if (cciemonext == QStringLiteral("S")) {
        std::unique_ptr<AstoMonExt> foreign = AstoMonExt::create();
        if (!foreign) {
            r.cmensaje = QStringLiteral("No fue posible cargar el objeto de mayorización en moneda extranjera.");
            return false;
        }
        status(QStringLiteral("Realizando cierre en moneda extranjera..."));
        const bool ok = foreign->cerrar_contabilidad();
        // Cleared before the result is looked at, so a failure does not leave the progress text
        // standing.
        status(QString());
        if (!ok) {
            r.cmensaje = foreign->cmensaje;
            return false;
        }
    }
    // The parameters as they stand before the closing moves the month.
    AccountingPeriod opened;
    // This copy must be loaded before step 6: the result account and the budget closing both work
    // from it, and the budget closing runs after the month may have moved.
    if (opened.load(m_c) != AccountingPeriod::Load::Ok) {
        r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
        return false;
    }
    // 5. The result account.
    if (m_resultAccount) {
        // A function set by the caller replaces the built-in step, here and in steps 9 and 10; it
        // gets the same connection, so its writes belong to the same transaction.
        if (!m_resultAccount(m_c, &r.stepMessage)) return false;
    } else {
        const ResultAccount::Result ra = ResultAccount(m_c).rewrite(opened.parameters().ccuentapyg);
        if (!ra.ok) {
            r.stepMessage = ra.message;
            r.stepWarning = true;
            return false;
        }
    }
    // 6. The period closing: figures and entries to history, the month moved on; only
    //    while the banks flag is "N".
    if (cbanmescie != QStringLiteral("S")) {
        // Loaded into its own object, so that "opened" keeps the earlier parameters for step 10.
        AccountingPeriod period;
        if (period.load(m_c) != AccountingPeriod::Load::Ok) {
            r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
            return false;
        }
        const PeriodClosing::Result closed = PeriodClosing(m_c).close(period, closing, m_progress);
        if (!closed.ok) {
            r.cmensaje = closed.message;
            return false;
        }
    }
    // 7. The installation's check of the closed period (user-defined periods).
    if (in.periodKind != 1 && fnc_existeusp(QString::fromLatin1(kPeriodCheckProcedure)) == QStringLiteral("S")) {
        const Value again = m_c.scalar(QStringLiteral("SELECT cmesconact FROM coparametr"));
        if (again.isNull()) {
            r.cmensaje = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
            return false;
        }
        // The procedure is asked only while coparametr still names the month being closed; if step
        // 6 moved it from 03 to 04, the check is passed over.
        if (again.toString().trimmed() == in.periodo.trimmed()) {
            Cursor answer;
            if (!ServerCatalog::instance().call(m_c, QString::fromLatin1(kPeriodCheckProcedure),
                                                {in.periodo, dayTimeText(start), dayTimeText(closing)}, &answer)) {
                r.cmensaje = QStringLiteral("Se produjo una inconsistencia al verificar el cierre aplicado.");
                return false;
            }
            // The procedure refuses the closing by answering "S" in its first row, with its own
            // text for the user; an empty answer counts as agreement.
            if (answer.rowCount() > 0 && answer.value(0, QStringLiteral("cprodujoin")).toString().trimmed() == QStringLiteral("S")) {
                r.cmensaje = answer.value(0, QStringLiteral("cmensajeus")).toString();
                return false;
            }
        }
    }
    // 8. The banks flag.
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET cbanmescie = ?"),
                  {monthRead == QStringLiteral("13") ? QStringLiteral("S") : QStringLiteral("N")})) {
        r.cmensaje = sqlFailure(
            QStringLiteral("Se produjo una inconsistencia al actualizar el parametro de bancos en parametros de contabilidad"), m_c);
        return false;
    }
    // 9. The recurring entries due next month.
    if (m_recurringEntries) {
        if (!m_recurringEntries(m_c, &r.stepMessage)) return false;
    } else {
        RecurringEntries::Input rin;
        rin.closingDate = closing.date();
        rin.ntipoperio = in.periodKind;
        const RecurringEntries::Result re = RecurringEntries(m_c).apply(rin);
        if (!re.ok) {
            r.stepMessage = re.message;
            return false;
        }
    }
    // 10. The monthly budget closing; it may leave a note for the success message.
    if (in.periodKind == 1) {
        QString note;
        bool ok;
        if (m_budgetClosing) {
            ok = m_budgetClosing(m_c, &note);
        } else {
            const BudgetClosing::Result b =
                BudgetClosing(m_c).closeMonth(BudgetClosing::monthInput(opened.parameters(), closing.date()));
            ok = b.ok;
            note = b.message;
        }
        // Set on success as well as on failure: after a good closing the note travels on to the
        // user, and afterCommit() appends to it instead of replacing it.
        r.cmensaje = note;
        if (!ok) return false;
    }
    // 11. The preliminary posting no longer applies.
    if (!m_c.exec(QStringLiteral("DELETE FROM copreliminar"))) {
        r.cmensaje =
            sqlFailure(QStringLiteral("Se produjo una inconsistencia al actualizar los asientos aplicados preliminarmente..."), m_c);
        return false;
    }
    return true;
}

// Runs a procedure that must succeed for the closing to stand. On false the caller just returns,
// and the destructor of its OpenTransaction rolls everything back. r.cmensaje is cleared because
// it may still hold the budget note of a closing that is now being undone.
bool MonthlyClosingRun::callInsideTransaction(const QString& procedure, const Params& args, const QString& failure,
                                              Result& r) {
    if (ServerCatalog::instance().call(m_c, procedure, args)) return true;
    r.headline = failure;
    r.cmensaje.clear();
    return false;
}

void MonthlyClosingRun::afterCommit(const Input& in, Result& r) {
    const QString rebuild = QString::fromLatin1(kHistoryRebuildProcedure);
    if (fnc_existeusp(rebuild) == QStringLiteral("S") && in.periodKind == 1) {
        const QDate d = in.closing.date();
        // The month goes as two digits and the year in full: a closing in March 2024 passes "03"
        // and "2024".
        if (!ServerCatalog::instance().call(m_c, rebuild,
                                            {QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')),
                                             QString::number(d.year())}))
            r.warnings << rebuild;
    }
    const QString invoiceLog = QString::fromLatin1(kInvoiceLogProcedure);
    if (in.validaBitacoraAsientos && !ServerCatalog::instance().call(m_c, invoiceLog, {dayText(in.closing)}))
        r.warnings << invoiceLog;
    if (!r.warnings.isEmpty()) {
        QString note = QStringLiteral("El cierre quedó aplicado, pero no se completó el paso posterior: ") +
                       r.warnings.join(QStringLiteral(", "));
        r.cmensaje = r.cmensaje.isEmpty() ? note : r.cmensaje + QLatin1Char('\n') + note;
    }
}

// Entry point: opens the transaction, runs the steps, commits and then does the follow-up work.
// r.ok is set to true only after a confirmed commit; the other exits leave a headline that says
// which stage failed.
MonthlyClosingRun::Result MonthlyClosingRun::run(const Input& in) {
    Result r;
    const GlobalState& g = globals();
    // Recorded before the transaction opens, so rolling back the closing does not cover it.
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kClosingRun, g.vpbcnomfor);
    if (m_progress) m_progress(0);

    OpenTransaction tx(m_c);
    if (!tx.ok()) {
        r.headline = QStringLiteral("No pudo iniciarse la Transacción para Procesar el Cierre Contable Mensual\n"
                                    "Por favor contacte con su Proveedor");
        r.cmensaje = sqlErrorMessage(m_c);
        return r;
    }
    if (!met_ejecciemens(in, r)) {
        // Rolled back explicitly instead of through the destructor, because the headline depends
        // on whether the rollback worked; the step's own message is already in r.
        r.headline = tx.rollback() ? failureText()
                                   : QStringLiteral("No pudo revertirse la Transacción para Procesar el Cierre Contable Mensual\n"
                                                    "Por favor contacte con su Proveedor");
        return r;
    }
    // The call is the last operand, so the procedure runs only for these clients; for the others
    // the condition ends early and the closing goes on.
    if (fnc_eselcliente(QStringList{QStringLiteral("E002"), QStringLiteral("0148")}) &&
        !callInsideTransaction(QString::fromLatin1(kAdjustProcedure), {},
                               QStringLiteral("No pudo cerrarse la Transacción para Procesar el Cierre Contable Mensual\n"
                                              "EL PROCESO:Usp_UPD_CO_Ajusta_cierre_conta, Por favor contacte con su Proveedor"),
                               r))
        return r;
    if (fnc_eselcliente(QStringList{QStringLiteral("E031"), QStringLiteral("0417")}) &&
        in.creconsbal.trimmed() == QStringLiteral("S") &&
        !callInsideTransaction(QString::fromLatin1(kRebuildForeignProcedure), {dayText(in.closing)},
                               QStringLiteral("Se produjo una inconsistencia al realizar la reconstrucción "
                                              " en moneda extranjera del cierre contable mensual. \n"
                                              "EL proceso:USP_Gen_Conta_ReconsBalMonExt_Filter. Por favor verifique."),
                               r))
        return r;
    if (!tx.commit()) {
        // When the connection cannot tell whether the commit took effect, neither success nor
        // failure is claimed: the user is told to look whether the month shows as closed, and the
        // follow-up procedures are not run.
        if (m_c.commitOutcomeUnknown()) {
            r.headline = unknownCommitMessage(m_c, QStringLiteral("el cierre contable del mes"),
                                              QStringLiteral("si el mes figura como cerrado en los parámetros contables"));
            r.cmensaje.clear();
            return r;
        }
        r.headline = QStringLiteral("No pudo cerrarse la Transacción para Procesar el Cierre Contable Mensual\n"
                                    "Por favor contacte con su Proveedor");
        // The commit's own failure says why (a full disk, a lost connection).
        r.cmensaje = sqlErrorMessage(m_c);
        return r;
    }
    r.ok = true;
    r.headline = successText();
    afterCommit(in, r);
    return r;
}
