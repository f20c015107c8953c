/*
 * Carries out the payroll projection for the chosen employers, one after the other, each in its
 * own transaction. After the checks for the whole run, every employer goes through reads and
 * questions with no transaction open, then through the writes under a claim on its row, then
 * through the commit or rollback and its messages. The state m_s is shared by all these steps and
 * carried from one employer to the next, so its employer fields are set again each time. A failure
 * or a stop ends the loop, but employers already committed stay committed.
 */
#include "PayrollRun.h"

#include "DraftAnnulment.h"
#include "EarlierPayrolls.h"
#include "LoanInterestStep.h"
#include "PayrollRunQuestions.h"
#include "PayrollSummary.h"
#include "RunPhases.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "services/Audit.h"
#include "services/CommitOutcome.h"
#include "services/ErrorLog.h"
#include "services/Installation.h"
#include "services/PayrollCutOffStore.h"
#include "services/SqlErrors.h"

#include <deque>

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");
const QString kRunTitle = QStringLiteral("Cálculo de Intereses de la Proyección de Movimientos");
const QString kProvider = QStringLiteral("Por favor contacte con su Proveedor");

// Inside an employer's transaction nothing waits on the user: plain messages are kept
// and shown once the transaction is committed or rolled back.
class DeferredQuestions : public PayrollRunQuestions {
public:
    explicit DeferredQuestions(PayrollRunQuestions& to) : m_to(to) {}
    int show(const Dialogs::Message& m) override {
        // Only a message with a single OK button can wait, since its answer is known beforehand.
        // Anything with a choice goes straight to the user, because the caller acts on the answer.
        if (m.buttons == Dialogs::Ok) {
            m_kept.push_back(m);
            return Dialogs::Ok;
        }
        return m_to.show(m);
    }
    std::optional<QDate> firstCutOff(const cutoff::Rules& r, const QDate& t, const QString& n) override {
        return m_to.firstCutOff(r, t, n);
    }
    void showCalculated(const Cursor& loans) override { m_to.showCalculated(loans); }
    void flush() {
        for (const auto& m : m_kept) m_to.show(m);
        m_kept.clear();
    }
    // For an attempt that was rolled back to be run again: the second attempt raises its own
    // messages, and keeping these would show them twice.
    void discard() { m_kept.clear(); }

private:
    PayrollRunQuestions& m_to;
    std::deque<Dialogs::Message> m_kept;
};

// The column of a slot number: 2 gives dFecCorte2.
QString slotColumn(int n) { return QStringLiteral("dFecCorte%1").arg(n); }

}  // namespace

// Reads the switches that stay the same for the whole run. An empty parameter table is a failure
// like a failed read, and in both cases *out is left untouched. prp_tienerevo is not set here and
// keeps the caller's value.
bool RunSwitches::probe(Connection& c, const QString& clientCode, RunSwitches* out, QString* error) {
    Cursor p;
    if (!c.exec(QStringLiteral("SELECT cFCorteAde FROM plparametr"), {}, &p) || p.isEmpty()) {
        if (error) *error = c.lastError();
        return false;
    }
    out->ctipofecha = p.value(0, 0).toString().trimmed();
    // The current installation with the client code replaced, so that the switch is worked out for
    // the client of the run.
    Installation in = Installation::current();
    in.clientCode = clientCode;
    out->prp_cambfec = cutoff::cutOffChangeSwitch(in);
    out->prp_cdiashabil = c.columnExists(QStringLiteral("crparametr"), QStringLiteral("cDiasHabil")) ? QStringLiteral("S")
                                                                                                      : QStringLiteral("N");
    return true;
}

// m_steps is never null: without steps given, the object's own m_noSteps is used. Steps passed in
// are kept as a bare pointer, so they must live as long as the run does.
PayrollRun::PayrollRun(Connection& c, PayrollRunQuestions& q, PayrollItemSteps* steps)
    : m_c(c), m_q(q), m_steps(steps ? steps : &m_noSteps) {}

QString PayrollRun::reversalLine() { return QStringLiteral("                 [ EL CALCULO DE INTERESES FUE REVERTIDO ]"); }

QString PayrollRun::claimRefusal(const QString& employerName) {
    return QStringLiteral("La institución %1 está siendo procesada en otra estación o su fecha de corte cambió; no se"
                          " realizó ningún cambio.")
        .arg(employerName);
}

// Reports first and asks about a cancel afterwards; false means that the user cancelled. Without
// an isCancelled callback the answer is always true.
bool PayrollRun::progress(Phase p, int done, int total) {
    if (onProgress) onProgress(p, done, total);
    return !(isCancelled && isCancelled());
}

// Settles what concerns the whole run before any employer is touched: the user's right, the
// confirmations, the payroll type and the parameters. It also fills m_s with the period days, the
// calendar switch and the parameter row that the employers' runs use, so it must come after run()
// has reset the state.
bool PayrollRun::checksBeforeLoop(const PayrollRunInputs& in) {
    const QString system = QStringLiteral("Mensaje del Sistema");
    const RightCheck right = checkRight(in.user, in.option, rights::kProcess);
    // A right that could not be read is kept apart from a right not held: the first shows the
    // read's own text and is not logged as a denial.
    if (right.readFailed()) {
        m_q.tell(right.failure, system, Dialogs::Icon::Stop);
        return false;
    }
    if (!right.held) {
        logRightDenied(kScreen, rights::kProcess);
        m_q.tell(QStringLiteral("No posee derechos de Ejecutar el proceso de cálculo y envío de la proyección"),
                 QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        return false;
    }
    // Only the presence of a row counts here; the two values are not used.
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT cmodfeasdv, dfechadeve FROM plparametr"), {}, &row) || row.isEmpty()) {
        m_q.tell(QStringLiteral("Problemas al consultar la base de datos"), system, Dialogs::Icon::Information);
        return false;
    }
    // No answer at all ends the run. An answer of true makes the closing date of the historic
    // balances compulsory.
    const auto historic = validccarsobhis(m_c, m_q);
    if (!historic) return false;
    if (*historic && in.historicClosing.trimmed().isEmpty()) {
        m_q.tell(QStringLiteral("Debe seleccionar la fecha de cierre para el cálculo de cargos sobre saldos historicos"), system);
        return false;
    }
    if (m_q.ask(QStringLiteral("¿ESTA SEGURO DE INICIAR EL PROCESO DE CALCULO Y ENVIO DE LA PROYECCION?"),
                QStringLiteral("Preguntas del Sistema:"), Dialogs::YesNo, Dialogs::No) != Dialogs::Yes)
        return false;
    if (in.chkEnviaP &&
        m_q.ask(QStringLiteral("Usted ha elegido enviar a cobrar los pendientes;\nesto podría provocar que el rebajo de algunos\n"
                               "clientes/asociados sea muy alto y en consecuencia\nno reciban salario alguno.Desea Continuar ?"),
                QStringLiteral("ATENCION !!!!!!! "), Dialogs::YesNo, Dialogs::No) != Dialogs::Yes)
        return false;
    if (in.payrollType.trimmed().isEmpty()) {
        m_q.tell(QStringLiteral("Debe seleccionar el Tipo de Proyección para Calcular los Intereses de la Proyección"), kRunTitle);
        return false;
    }
    // Credit lines with cusafeform "S" take their cut-off from the formalisation date, which
    // requires a monthly payroll type. One such line is enough to demand nnumerdias = 30: a type
    // of 15 days is refused, and so is a type without a row. Without such lines the type is not
    // read.
    Cursor lines;
    if (!m_c.exec(QStringLiteral("SELECT ccodigolin FROM crcodlinea WHERE cusafeform = 'S' ORDER BY ccodigolin"), {}, &lines)) {
        m_q.tell(sqlErrorMessage(m_c) + QStringLiteral("\nSe produjo una inconsistencia consultando líneas de crédito.\n") +
                     m_c.lastStatement(),
                 QStringLiteral("Procesar"));
        return false;
    }
    if (!lines.isEmpty()) {
        Cursor type;
        if (!m_c.exec(QStringLiteral("SELECT nnumerdias FROM astipoplan WHERE ctipoplani = ?"), {in.payrollType}, &type)) {
            m_q.tell(sqlErrorMessage(m_c) +
                         QStringLiteral("\nSe produjo una inconsistencia consultando los datos de la frecuencia de pago.\n") +
                         m_c.lastStatement(),
                     QStringLiteral("Procesar"));
            return false;
        }
        if (type.isEmpty() || type.value(0, 0).toInt() != 30) {
            m_q.tell(QStringLiteral("Para utilizar el cálculo de la fecha de corte basada en la fecha de formalización, es"
                                    " necesario que la frecuencia de pago sea mensual. Favor verificar los parámetros de las"
                                    " líneas de crédito"),
                     system);
            return false;
        }
    }
    m_s.vlondias_calculo = in.periodDays;
    m_s.vlocccalcperio = in.calendarSwitch;
    if (!m_c.exec(QStringLiteral("SELECT * FROM plparametr"), {}, &m_s.PL_Parametros) || m_s.PL_Parametros.isEmpty()) {
        m_q.tell(QStringLiteral("IMPOSIBLE ACCESAR LA TABLA DE PARAMETROS DE PROYECCIÓN DE MOVIMIENTOS"),
                 QStringLiteral("Control del sistema:"));
        return false;
    }
    // Decides which date is stored at the end of each employer: the next cut-off with "S",
    // otherwise the cut-off just run.
    m_s.advance = m_s.parameter(QStringLiteral("cfcorteade")) == QLatin1String("S");
    if (in.employers.empty()) {
        m_q.tell(QStringLiteral("Debe seleccionar una Institución y Fecha de Corte para hacer la Proyección de Movimientos"),
                 kRunTitle);
        return false;
    }
    return true;
}

PayrollRunResult PayrollRun::run(const PayrollRunInputs& in) {
    PayrollRunResult result;
    // A fresh state, so that nothing from an earlier run on the same object remains.
    m_s = PayrollRunState();
    m_s.clientCode = in.clientCode;
    m_s.today = in.today;
    m_s.user = in.user;
    m_s.timer = in.timer;
    m_s.ctipofecha = in.switches.ctipofecha;
    m_s.prp_cambfec = in.switches.prp_cambfec;
    m_s.prp_tienerevo = in.switches.prp_tienerevo;
    m_s.prp_cdiashabil = in.switches.prp_cdiashabil;
    m_s.chkEnviaP = in.chkEnviaP;
    m_s.historicClosing = in.historicClosing.left(10);
    m_s.vloccodplanilla = in.payrollType.trimmed();
    m_s.cur_cuotxadel.reset({QStringLiteral("cnumoperac"), QStringLiteral("dfepagreal"), QStringLiteral("dfeproxabo")});
    // Every employer gets its entry beforehand, so those that the loop does not reach are still in
    // the result with their code and name.
    for (const RunEmployer& e : in.employers) result.employers.push_back({e.code, e.name});
    if (!checksBeforeLoop(in)) return result;
    result.started = true;
    const bool single = in.employers.size() == 1;
    bool failed = false;
    // A skipped employer does not end the loop; a failed or stopped one does. With employers A, B
    // and C, where A is run and B fails, A stays committed and C keeps the entry made above.
    for (size_t k = 0; k < in.employers.size(); ++k) {
        bool stopRun = false;
        result.employers[k] = runEmployer(in, in.employers[k], single, &stopRun);
        const auto o = result.employers[k].outcome;
        if (o == EmployerResult::Outcome::Failed) failed = true;
        if (stopRun || o == EmployerResult::Outcome::Failed || o == EmployerResult::Outcome::Stopped) break;
    }
    const bool stopped = std::any_of(result.employers.begin(), result.employers.end(), [](const EmployerResult& e) {
        return e.outcome == EmployerResult::Outcome::Stopped;
    });
    // A run of one employer gets its closing message from runEmployer instead.
    if (!failed && !stopped && in.employers.size() > 1)
        m_q.tell(QStringLiteral("El proceso de cálculo y envio de las compañias seleccionadas \nfue realizado satisfactoriamente. "),
                 kRunTitle);
    return result;
}

// Works in three parts: reads and questions without a transaction, the writes in inTransaction,
// and the outcome with its messages and audit entry. *stopRun is set when the employers after this
// one must not be run either.
EmployerResult PayrollRun::runEmployer(const PayrollRunInputs& in, const RunEmployer& e, bool single, bool* stopRun) {
    EmployerResult r{e.code, e.name};
    m_s.startEmployer();
    m_s.vlolaplicaok = true;
    m_s.vlocerrordescrip = QStringLiteral(" ");
    m_s.cancelled = false;
    m_s.vlocinsti = e.code.trimmed();
    m_s.vlonnombi = e.name.trimmed();
    m_s.prp_cinstuasoc = m_s.vlocinsti;
    m_s.prp_ctipoplani = m_s.vloccodplanilla;
    m_s.singleEmployer = single;
    if (onEmployer) onEmployer(e);
    // Puts each phase back to 0 of 0 for the new employer. The answer is ignored here, so a cancel
    // takes effect at a later progress call.
    for (Phase p : {Phase::Interest, Phase::Items, Phase::Summary}) progress(p, 0, 0);

    // The run fails for this employer before anything was written.
    // A claim refused is our own sentence only; any other failure ends, as a failure
    // inside the transaction does, with the error text over the reversal line.
    auto failBefore = [&](const QString& shown, const QString& title, bool claim = false) {
        // With an empty text the first message is left out, and the result takes its message from
        // vlocerrordescrip, which the failed check may have filled.
        if (!shown.isEmpty()) m_q.tell(shown, title);
        if (!claim) m_q.tell(m_s.vlocerrordescrip + u'\n' + reversalLine(), QStringLiteral("Control de Proceso:"));
        r.outcome = EmployerResult::Outcome::Failed;
        r.message = shown.isEmpty() ? m_s.vlocerrordescrip.trimmed() : shown;
        const bool audited = !claim;
        // A claim refused touched nothing (and on SQLite another workstation is writing).
        if (audited)
            pro_bitacora(QString(), QStringLiteral("Proyección de movimientos no realizada: %1 %2").arg(e.code, r.message),
                     audit::kProcessRun, kScreen);
        return r;
    };
    // Ends this employer only; the loop goes on with the next one.
    auto skip = [&](const QString& message) {
        r.outcome = EmployerResult::Outcome::Skipped;
        r.message = message;
        return r;
    };
    // Ends the whole run without counting it as a failure, for conditions that call for a
    // correction before going on.
    auto stop = [&](const QString& message) {
        r.outcome = EmployerResult::Outcome::Stopped;
        r.message = message;
        *stopRun = true;
        return r;
    };

    if (m_s.prp_cambfec) {
        Cursor change;
        if (!m_c.exec(QStringLiteral("SELECT ccambiofec, dfeincamfe FROM asinttrab WHERE cinstasoc = ?"), {m_s.vlocinsti},
                      &change))
            return failBefore(sqlErrorMessage(m_c) +
                                  QStringLiteral("\nInconsistencia al consultar los parámetros de cambio de fecha de corte."),
                              QStringLiteral("Botonprocesa1.Click"));
        m_s.cur_paramcambfec = cutoff::cutOffChangeOf(m_c, m_s.vlocinsti);
        // Null when the employer has no row.
        m_s.changeDate = change.isEmpty() ? QDate() : change.value(0, 1).toDate();
    }
    // Concept and movement, with the employer's switches.
    Cursor conceptRow;
    // The inner join needs both the employer and its movement for this payroll type. If either is
    // missing the answer is empty, and the employer is skipped rather than failed.
    if (!m_c.exec(QStringLiteral("SELECT m.cCodConcep, m.cCodMovimi, t.cTranTraPe, t.cenviddcon FROM ASInstiMov m JOIN"
                                 " asinttrab t ON t.cinstasoc = m.cInstAsoc WHERE m.cInstAsoc = ? AND m.ctipoplani = ?"),
                  {m_s.vlocinsti, m_s.vloccodplanilla}, &conceptRow))
        return failBefore(sqlErrorMessage(m_c), QStringLiteral("Atención:"));
    if (conceptRow.isEmpty()) {
        const QString m = QStringLiteral("EL TIPO DE PROYECCION DE ESTA INSTITUCION NO TIENE DEFINIDO EL TIPO DE CONCEPTO NI"
                                         " EL TIPO DE MOVIMIENTO");
        m_q.tell(m, QStringLiteral("Atención:"));
        return skip(m);
    }
    m_s.prp_ccodconcep = conceptRow.value(0, 0).toString().trimmed();
    m_s.prp_ccodmovimi = conceptRow.value(0, 1).toString().trimmed();
    m_s.cTranTraPe = conceptRow.value(0, 2).toString().trimmed();
    m_s.cenviddcon = conceptRow.value(0, 3).toString().trimmed();
    // Budget items.
    Cursor budget;
    if (!m_c.exec(QStringLiteral("SELECT cCodPresup FROM plcodpresu WHERE cinstuasoc = ?"), {m_s.vlocinsti}, &budget))
        return failBefore(sqlErrorMessage(m_c), QStringLiteral("Atención:"));
    if (budget.isEmpty()) {
        const QString m = QStringLiteral("NO SE HAN DEFINIDO LAS PARTIDAS PRESUPUESTARIAS PARA ESTA INSTITUCION.");
        m_q.tell(m, QStringLiteral("Atención:"));
        return skip(m);
    }
    // One blank budget code is enough. Client 0035 cannot go on and the whole run stops; for other
    // clients the user decides, and any answer but Yes skips just this employer.
    if (budget.count([](const Cursor& b, int i) { return b.value(i, 0).toString().trimmed().isEmpty(); }) > 0) {
        if (m_s.isClient(QStringLiteral("0035"))) {
            const QString m = QStringLiteral("Existen partidas presupuestarias sin definir, no podrá continuar el proceso hasta"
                                             " definirlas en el mantenimiento de Instituciones de Trabajo. Gracias.");
            m_q.tell(m, QStringLiteral("Control"));
            return stop(m);
        }
        if (m_q.ask(QStringLiteral("EXISTEN PARTIDAS PRESUPUESTARIAS NO DEFINIDAS, DESEA CONTINUAR?."),
                    QStringLiteral("Atención:"), Dialogs::YesNo, Dialogs::No) != Dialogs::Yes)
            return skip(QStringLiteral("EXISTEN PARTIDAS PRESUPUESTARIAS NO DEFINIDAS"));
    }
    // The stored cut-off of the slot.
    const cutoff::Slot slot = cutoff::slotOfType(m_c, m_s.vlocinsti, m_s.vloccodplanilla);
    // Slot 0 is refused like a failed read: the number names the dFecCorte column that is claimed
    // and written further on, so nothing can follow without it.
    if (!slot.ok || slot.number == 0)
        return failBefore(QStringLiteral("Hubo problemas para recuperar los datos de la Proyección de Movimientos de la Base de"
                                         " Datos\nSi no vió un mensaje anterior a este, es posible que no exista el registro\n") +
                              kProvider,
                          QStringLiteral("Cálculo de Intereses"));
    m_s.slot = slot.number;
    if (!met_validarrevolutivo(m_c, m_s, in.today, slot.stored, m_q)) return failBefore({}, {});
    // The cut-off of the run.
    m_s.vlcd_fechainicio = slot.stored;
    const cutoff::Rules rules = m_s.cutOffRules();
    const bool firstStored = !slot.stored.isValid();
    if (firstStored) {
        const auto chosen = m_q.firstCutOff(rules, in.today, m_s.vlonnombi);
        // Giving no date fails the employer, since every later step depends on the cut-off.
        if (!chosen) return failBefore(QStringLiteral("No se indicó la fecha de corte actual de la institución."), kRunTitle);
        m_s.vlodfecha_corte = *chosen;
    } else {
        // With "N" the stored date is the last cut-off run, so this run takes the one after it;
        // otherwise the stored date is itself the cut-off to run. If D1 is stored and D2 follows
        // it, "N" runs D2 and "S" runs D1. See the end of inTransaction for the date stored
        // afterwards.
        m_s.vlodfecha_corte = m_s.ctipofecha == QLatin1String("N") ? cutoff::nextCutOff(rules, slot.stored) : slot.stored;
    }
    r.cutOff = m_s.vlodfecha_corte;
    // Of the answers, only 2 ends the employer here.
    if (met_estatusplanillaanterior(m_c, m_s, m_q) == 2) return failBefore({}, {});
    if (!verificacarper(m_c, m_q)) return stop(QStringLiteral("Existen cargos periódicos desactivados"));
    // The credit switches and the loans, for the questions on those already calculated.
    if (onNotice) onNotice(QStringLiteral("Consultando los Créditos Activos, un momento por favor..."));
    Cursor sw;
    if (!m_c.exec(QStringLiteral("SELECT cgenerarpr, cgenerarid FROM crparametr"), {}, &sw))
        return failBefore(sqlErrorMessage(m_c), QStringLiteral("Cálculo de Intereses"));
    // An empty table is not a failure; the two switches then keep what the state held.
    if (!sw.isEmpty()) {
        m_s.vlcc_interede = sw.value(0, 0).toString().trimmed();
        m_s.vlcc_interedi = sw.value(0, 1).toString().trimmed();
    }
    if (m_s.isClient(QStringLiteral("0020")))
        m_s.prp_exreinfutu = m_c.columnExists(QStringLiteral("crcodlinea"), QStringLiteral("ccreinfutu")) ? QStringLiteral("S")
                                                                                                           : QStringLiteral("N");
    // With "N" this lies one cut-off beyond the run's own; otherwise both are the same date.
    m_s.vlodfechafinal = m_s.ctipofecha == QLatin1String("N") ? cutoff::nextCutOff(rules, m_s.vlodfecha_corte)
                                                              : m_s.vlodfecha_corte;
    // This read serves the notice and the questions only. inTransaction reads the loans again,
    // once the items left by an earlier run have been dealt with.
    Cursor preview;
    QString why;
    // A read that failed says nothing of the loans: its failure is told, not "no loans".
    if (!selectLoans(m_c, m_s, false, &preview, &why))
        return failBefore(sqlErrorMessage(why), QStringLiteral("Cálculo de Intereses"));
    // Having no loans does not end the employer: the interest step is passed over and the item
    // steps still run.
    if (preview.isEmpty())
        m_q.tell(QStringLiteral("NO HAY CREDITOS QUE PROCESAR EN ") + m_s.vlonnombi +
                     QStringLiteral("\nEL CALCULO DE INTERES NO SE REALIZARA."),
                 QStringLiteral("Cálculo de Intereses"));
    else if (!calculatedLoans(preview, m_s.vlodfecha_corte).isEmpty())
        m_s.retainCalculated = askAboutCalculated(preview, m_s, m_q, &vlolskip);

    // One transaction for every write of the employer. When the summary finds nothing to
    // send, the employer is rolled back before the user is asked, and run again when the
    // user goes on: no question waits with the transaction open.
    const PayrollRunState before = m_s;
    DeferredQuestions deferred(m_q);
    bool ok = false;
    // Normally one round. A second one follows only when the summary was left unanswered and the
    // user chose to go on; goOnWithoutSummary is then set, and the loop ends after that round.
    for (;;) {
        Cursor claimed;
        // Claims the employer's row inside a new transaction and brings back the slot's date as it
        // stands now. Each round claims again, because the rollback gave up the earlier claim.
        const rowclaim::Result claim = rowclaim::beginClaimed(m_c, QStringLiteral("asinttrab"), QStringLiteral("cinstasoc"),
                                                              m_s.vlocinsti, {slotColumn(m_s.slot)}, &claimed);
        if (claim.outcome == rowclaim::Outcome::Failed) return failBefore(sqlErrorMessage(claim.error), kRunTitle);
        // The claim alone is not enough: the slot must still hold the date from which the cut-off
        // was worked out. If another workstation has moved it from D1 to D2 meanwhile, going on
        // would run a cut-off already done. An empty slot is compared as a null date, so an
        // employer's first run passes as long as the slot is still empty.
        if (claim.outcome != rowclaim::Outcome::Claimed ||
            claimed.value(0, 0).toDate() != (slot.stored.isValid() ? slot.stored : QDate())) {
            // Only a claim that was granted leaves a transaction to close here.
            if (claim.outcome == rowclaim::Outcome::Claimed) m_c.rollback();
            return failBefore(claimRefusal(m_s.vlonnombi), kRunTitle, true);
        }
        ok = inTransaction(in, single, firstStored, deferred);
        if (ok || !m_s.summaryUnanswered || m_s.goOnWithoutSummary) break;
        if (m_c.inTransaction()) m_c.rollback();
        // Asked after the rollback, so the row is not held while the user thinks.
        const bool goOn = m_q.show(noSummaryQuestion()) == Dialogs::Yes;
        if (!goOn) {
            m_s.goOnWithoutSummary = false;
            break;
        }
        deferred.discard();
        // The attempt changed the state along with the database. As its rows are gone, its kept
        // items, amounts and flags must go too, or the second round would start from results that
        // no longer exist.
        m_s = before;
        m_s.goOnWithoutSummary = true;
    }
    // The commit is the last operand, so it is tried only when the steps succeeded and none of
    // them cleared vlolaplicaok. Inside this branch the changes are final.
    if (ok && m_s.vlolaplicaok && m_c.commit()) {
        r.outcome = EmployerResult::Outcome::Run;
        // Recorded after the commit, so that the audit does not report a run that was later rolled
        // back.
        pro_bitacora(QString(),
                     QStringLiteral("Proyección de movimientos %1 %2 corte %3")
                         .arg(m_s.vlocinsti, m_s.vloccodplanilla, m_s.vlodfecha_corte.toString(QStringLiteral("dd/MM/yyyy"))),
                     audit::kProcessRun, kScreen);
        // The messages kept during the transaction come before the one that closes the employer.
        deferred.flush();
        if (single)
            m_q.tell(QStringLiteral("El Proceso de Cálculo de Intereses de la Proyección de Movimientos fue realizado"
                                    " satisfactoriamente."),
                     m_s.vlonnombi);
        if (single && m_s.risingInstalments && onRisingInstalments)
            onRisingInstalments(m_s.vlocinsti, m_s.vloccodplanilla, m_s.vlodfecha_corte);
        if (!m_s.keptOperations.isEmpty() || !m_s.keptInstances.isEmpty()) {
            QStringList kept = QStringList(m_s.keptOperations.begin(), m_s.keptOperations.end());
            kept += QStringList(m_s.keptInstances.begin(), m_s.keptInstances.end());
            // The sets have no fixed order, so the list is sorted to read the same each time.
            kept.sort();
            m_q.tell(QStringLiteral("No se generaron de nuevo, por tener movimientos de este corte ya aplicados, pendientes o"
                                    " abonados: ") +
                         kept.join(QStringLiteral(", ")),
                     kRunTitle);
        }
        return r;
    }
    if (ok && m_s.vlolaplicaok && m_c.commitOutcomeUnknown()) {
        // Not reverted, maybe: where it landed, the employer's cut-off moved on, which the
        // list of employers shows.
        deferred.flush();
        r.outcome = EmployerResult::Outcome::Failed;
        r.message = unknownCommitMessage(m_c, QStringLiteral("el cálculo de intereses de ") + m_s.vlonnombi.trimmed(),
                                         QStringLiteral("la fecha de corte de la institución en la lista de instituciones"));
        m_q.tell(r.message, QStringLiteral("Control de Proceso:"));
        return r;
    }
    // The transaction may already have ended, for instance by the rollback before the summary
    // question, hence the test.
    if (m_c.inTransaction()) m_c.rollback();
    deferred.flush();
    // A cancel is a stop and not a failure, although both were rolled back. It also ends the run
    // for the employers that remain.
    if (m_s.cancelled) {
        r.outcome = EmployerResult::Outcome::Stopped;
        r.message = QStringLiteral("Proceso cancelado por el usuario.");
        *stopRun = true;
        m_q.tell(r.message + u'\n' + reversalLine(), QStringLiteral("Control de Proceso:"));
    } else {
        r.outcome = EmployerResult::Outcome::Failed;
        r.message = m_s.vlocerrordescrip.trimmed();
        m_q.tell(m_s.vlocerrordescrip + u'\n' + reversalLine(), QStringLiteral("Control de Proceso:"));
    }
    // Written after the rollback, which would otherwise take this entry away with the rest.
    pro_bitacora(QString(), QStringLiteral("Proyección de movimientos revertida: %1 %2").arg(e.code, r.message),
                 audit::kProcessRun, kScreen);
    return r;
}

// Does the writes of one employer in a fixed order: earlier items cleared, interest, freezes
// lifted, items, summary, phases and, last, the new cut-off. It never commits or rolls back; false
// leaves the rollback to runEmployer, which reads the reason from the state.
bool PayrollRun::inTransaction(const PayrollRunInputs& in, bool single, bool firstStored, PayrollRunQuestions& q) {
    (void)in;
    PayrollRunState& s = m_s;
    // Writes a date into the employer's slot, for the first cut-off and for the closing one. The
    // server's error, when there is one, takes the place of the plain message.
    auto stored = [&](const QDate& date) {
        const cutoff::StoreResult put = cutoff::putfechacorte(m_c, s.clientCode, date, s.vlocinsti, s.slot);
        if (!put.ok) s.fail(put.serverError.isEmpty() ? put.message : sqlErrorMessage(put.serverError));
        return put.ok;
    };
    if (s.isClient(QStringLiteral("0020"))) {
        // A callback set by the caller replaces the annulment below and, unlike it, can fail the
        // employer.
        if (annulDrafts) {
            if (!annulDrafts(m_c, s)) return false;
        } else {
            // A draft that cannot be annulled is left as it was and reported after the
            // commit; it never fails the employer.
            Installation installation = Installation::current();
            installation.clientCode = s.clientCode;
            const DraftAnnulmentResult drafts = annulPendingDrafts(m_c, s.vlocinsti, installation, kScreen);
            for (const Dialogs::Message& m : drafts.messages) q.show(m);
        }
    }
    // Written inside the transaction, so a run that fails leaves the slot empty again and the next
    // one asks for the date once more.
    if (firstStored && !stored(s.vlodfecha_corte)) return false;
    // What an earlier run of this cut-off left untouched goes first, so that the interest
    // does not count it in transit.
    if (!verificaexiste(m_c, s, vlolskip, q, onNotice)) return false;
    s.prp_vlolskip = vlolskip;
    Cursor curCreditos;
    QString why;
    // The preview read before the transaction no longer serves, as verificaexiste may have changed
    // what the loans have in transit.
    if (!selectLoans(m_c, s, true, &curCreditos, &why)) {
        s.fail(sqlErrorMessage(why));
        return false;
    }
    if (!curCreditos.isEmpty()) {
        const bool bexund = s.isClient(QStringLiteral("0449"));
        // The callback passes a cancel on: once progress answers false, the step can end early.
        if (!calculeinteres(m_c, s, curCreditos, q, [this](int d, int t) { return progress(Phase::Interest, d, t); }, bexund))
            return false;
    }
    // Expired temporary freezes are lifted.
    if (onNotice) onNotice(QStringLiteral("Un momento por favor..."));
    // Midnight of the run's day, compared with a strict "less than": on 15 March a freeze with
    // limit 14 March is lifted, while one with limit 15 March holds until the 16th. Neither update
    // is limited to the employer, so expired freezes of all employers are lifted. The items are
    // formed afterwards and find them already lifted.
    const QDateTime today(s.today, QTime(0, 0));
    if (!m_c.exec(QStringLiteral("UPDATE dededucaso SET cProdConge = 'N', dFechDesco = ? WHERE cProdConge = 'S' AND"
                                 " cTipoConge = 'T' AND dFechLimit < ?"),
                  {today, today}) ||
        !m_c.exec(QStringLiteral("UPDATE crprestamo SET cBloqPlani = 'N', dFechDesco = ? WHERE cBloqPlani = 'S' AND"
                                 " cTipoConge = 'T' AND dFechLimit < ?"),
                  {today, today})) {
        errorlog::record(kScreen, m_c.lastStatement(), m_c.lastError());
        s.fail(sqlErrorMessage(m_c));
        return false;
    }
    // Emptied with its columns defined before the items are formed: the product step adds its rows
    // here and actualizaprod takes them up afterwards. Rows of an earlier employer would be
    // counted twice.
    s.curupdprod.reset(productItemColumns());
    if (!envioplanilla(m_c, s, *m_steps, q, [this](int d, int t) { return progress(Phase::Items, d, t); })) return false;
    if (!actualizaprod(m_c, s)) return false;
    // The summary step can answer true and still have cleared vlolaplicaok, so both are tested.
    if (!m_steps->genera_plenviados(m_c, s, s.vlodfecha_corte.toString(QStringLiteral("yyyyMMdd"))) || !s.vlolaplicaok)
        return false;
    // The last point at which this method heeds a cancel; the steps below are given no progress
    // callback. The cancelled flag makes runEmployer report a stop instead of a failure.
    if (!progress(Phase::Summary, 1, 1)) {
        s.cancelled = true;
        s.fail();
        return false;
    }
    if (s.cTranTraPe == QLatin1String("S") && !met_cambiarestatusplanilla(m_c, s, q)) return false;
    if (!controlfases(m_c, s, q)) return false;
    // Comes before the new date is stored, so the adjustments still find the slot as it was during
    // the run.
    if (single && !m_steps->adjustSingleEmployer(m_c, s, q)) return false;
    // Completes the choice made in runEmployer, so that both settings end on the same date. If D1
    // was stored, "S" has run D1 and stores D2 now; "N" has run D2 and stores that same D2.
    const QDate next = s.advance ? cutoff::nextCutOff(s.cutOffRules(), s.vlodfecha_corte) : s.vlodfecha_corte;
    // Storing an invalid date would lose the employer's place in the calendar, so the whole
    // employer is failed instead.
    if (!next.isValid()) {
        const QString m = QStringLiteral("La Nueva Fecha de Corte no puede ser Nula ni estar Vacía\n") + kProvider;
        q.tell(m, QStringLiteral("Cálculo de Intereses de la Proyección de Movimientos"));
        s.fail(m);
        return false;
    }
    // The last write of the transaction: the cut-off moves on only together with everything
    // written above, and a rollback takes it back with the rest.
    return stored(next) && s.vlolaplicaok;
}

}  // namespace payroll::run
