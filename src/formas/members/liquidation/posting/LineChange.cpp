/*
 * Moves a loan from one credit line to another in the course of a liquidation. met_cambiolinea
 * checks that the destination qualifies, gathers the facts of both lines and of the loan, and
 * passes them to planLineChange with copied settings and a set of server callbacks; the writing
 * starts only once the plan is accepted. The write then goes from the history to the loan, the
 * journal entry and the pending payroll rows, and the number drawn for the entry is put back into
 * the history. The steps share the liquidation context, whose consecutive ties the history rows to
 * this liquidation. No transaction is opened here, so undoing a write that fails halfway is left
 * to the caller.
 */
#include "LineChange.h"

#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/apply/loanupdate/ToleratedCall.h"
#include "formas/members/liquidation/edits/LiquidationEdits.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/loans/LineRate.h"

namespace members::liquidation {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("asfpliqaso.met_cambiolinea");

QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

QString LineChange::loanNotFoundMessage() {
    return s("No fue posible consultar los datos de la linea de creditos Destino o no está activa");
}

QString LineChange::entryDescription(const QString& operation, const QString& member, const QString& origin,
                                     const QString& destination) {
    return s("Crédito(") + operation.trimmed() + s(") Asociado(") + member.trimmed() + s(") ") +
           s("Cambio de Línea de Crédito....... ") + s(" Línea Cred. Origen(") + origin.trimmed() +
           s(")  -  Línea Cred. Destino(") + destination.trimmed() + s(")");
}

// Counts the loan's rows in status "T" or "P" over the lists given, passing over a null list. With
// rows "T", "P" and "X" for the loan and one "T" for another loan, the result is 2. Rows are not
// compared between lists, so an instalment present in two of them counts twice.
int LineChange::pendingItemsOf(const QString& operation,
                               std::initializer_list<const WorkList<CancelledInstalment>*> lists) {
    // Only the changed loan's rows: the lists still hold the rows of loans posted earlier
    // in the same run, which would shorten this loan's term.
    int n = 0;
    for (const WorkList<CancelledInstalment>* list : lists) {
        if (!list) continue;
        for (const CancelledInstalment& r : list->allRows())
            if (r.cnumoperac.trimmed() == operation.trimmed() && (r.cstatuspla == u"T" || r.cstatuspla == u"P")) ++n;
    }
    return n;
}

// Returns 0 when the destination line can take the loan and -1 otherwise, including when a read
// fails. `shown` is filled only when the loan itself cannot be read or found; a destination that
// does not qualify leaves it untouched, and the caller gives its own message for that.
int LineChange::met_validcamlin(const QString& operation, const QString& destination, QString* shown) {
    Cursor loan;
    // An installation whose loans carry the annulment mark leaves the annulled ones out.
    const QString notAnnulled = m_conn.columnExists(s("crprestamo"), s("coperaanul"))
                                    ? s(" AND COALESCE(p.coperaanul, 'N') <> 'S'")
                                    : QString();
    // The inner joins and the balance condition mean that a paid-off loan, or one whose member or
    // line row is missing, is treated as not found.
    const bool read = m_conn.exec(
        s("SELECT p.ccodigolin, l.cmodcalcin, l.ccuodevdes, l.cdesemprog, l.ccuotacrec FROM crprestamo p"
          " INNER JOIN asmaestras a ON a.cidasociad = p.cidasociad"
          " INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
          " WHERE p.cnumoperac = ? AND p.nsaldocred > 0") + notAnnulled,
        {operation.trimmed()}, &loan);
    if (!read) errorlog::recordLast(kScreen, m_conn);
    // A failed read and an empty one show the user the same text; only the failed read reaches the
    // error log.
    if (!read || loan.isEmpty()) {
        if (shown) *shown = loanNotFoundMessage();
        return -1;
    }
    const QString line = loan.value(0, s("ccodigolin")).toString().trimmed();
    QString mode = loan.value(0, s("cmodcalcin")).toString().trimmed();
    // When both the installation and the origin line have this switch at "S", the destination must
    // have mode "CN", whatever mode the origin line itself carries.
    if (m_ctx.switches.prp_ccuodevdes == u"S" && loan.value(0, s("ccuodevdes")).toString().trimmed() == u"S")
        mode = s("CN");
    Cursor qualifies;
    // The destination must be another line, still active, that agrees with the origin in
    // disbursement and instalment settings and has the mode worked out above. A null in those
    // three columns is compared as empty text, whereas a null cdesactlin leaves the line out
    // because it is not equal to 'N'.
    if (!m_conn.exec(s("SELECT COUNT(*) FROM crcodlinea WHERE ccodigolin = ? AND ccodigolin <> ?"
                       " AND COALESCE(cmodcalcin, '') = ? AND COALESCE(cdesemprog, '') = ?"
                       " AND COALESCE(ccuotacrec, '') = ? AND cdesactlin = 'N'"),
                     {destination.trimmed(), line, mode, loan.value(0, s("cdesemprog")).toString().trimmed(),
                      loan.value(0, s("ccuotacrec")).toString().trimmed()},
                     &qualifies)) {
        errorlog::recordLast(kScreen, m_conn);
        return -1;
    }
    return !qualifies.isEmpty() && qualifies.value(0, 0).toInt() > 0 ? 0 : -1;
}

// Bundles the server access that planLineChange needs, so the planning receives its database calls
// as functions. The lambdas hold the connection by reference and this object by pointer, so the
// bundle must not outlive the LineChange that built it.
LineChangeServer LineChange::server() {
    Connection& c = m_conn;
    LineChangeServer srv;
    srv.has = [](const QString& name) {
        return ServerCatalog::instance().hasProcedure(name) || ServerCatalog::instance().hasFunction(name);
    };
    // A failure is logged here and reported as false, which leaves the decision about it to the
    // plan.
    srv.call = [&c](const QString& name, const Params& args, Cursor* out) {
        if (ServerCatalog::instance().call(c, name, args, out)) return true;
        errorlog::recordLast(kScreen, c);
        return false;
    };
    srv.tolerated = [&c](const QString& name, const Params& args, Cursor* out) {
        return cashdesk::apply::loanupdate::callTolerated(c, kScreen, name, args, out);
    };
    srv.cambtasa = [&c](const QString& line, const Decimal& value) { return loans::fun_cambtasa(c, line, value); };
    srv.renewalTerm = [this](const QString& line) {
        return LiquidationEdits(m_conn, m_ctx, m_questions, m_in, m_today, QString(), m_user).met_getnplazorenu(line);
    };
    return srv;
}

// Copies the switches and values into a plain structure, so the plan works on a snapshot and does
// not reach into the context.
LineChangeSettings LineChange::settings() const {
    LineChangeSettings st;
    st.in = m_in;
    st.prp_ccuodevdes = m_ctx.switches.prp_ccuodevdes;
    st.prp_cmantplazo = m_ctx.switches.prp_cmantplazo;
    st.prp_cajusplazo = m_ctx.switches.prp_cajusplazo;
    st.prp_eplazorenu = m_ctx.switches.prp_eplazorenu;
    st.prp_ajustaplazo = m_ctx.switches.prp_ajustaplazo;
    st.prp_ccuocredes = m_ctx.properties.prp_ccuocredes;
    st.prp_ajustaplazo_grelvimunta = m_ctx.properties.prp_ajustaplazo_grelvimunta;
    st.cutidatcre = m_ctx.memberParameter(s("cutidatcre"));
    st.ccodcondls = m_ctx.values.vpbc_ccodcondls;
    // The payroll type keeps its default when the member's row is not loaded or the installation
    // has no such column; reading it unchecked would rely on both.
    if (!m_ctx.curasmaestras.isEmpty() && m_ctx.curasmaestras.hasColumn(s("ctipoplani")))
        st.ctipoplani = m_ctx.curasmaestras.value(0, s("ctipoplani")).toString().trimmed();
    st.consecutive = m_ctx.values.vpbc_cconsectut;
    st.user = m_user;
    st.today = m_today;
    return st;
}

// Gives nothing both for a failed read and for an unknown code, and logs only the first. Inactive
// lines are returned too, with their cdesactlin, since the check for an active destination belongs
// to met_validcamlin.
std::optional<ChangeLine> LineChange::readLine(const QString& code) {
    Cursor r;
    if (!m_conn.exec(s("SELECT ccodigolin, cmodcalcin, ccuodevdes, cdesemprog, ccuotacrec, cdesactlin, ccuentacxc,"
                       " ccuentadxc, cajustarev, nincreliqu FROM crcodlinea WHERE ccodigolin = ?"),
                     {code.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return std::nullopt;
    }
    if (r.isEmpty()) return std::nullopt;
    auto t = [&](const char* column) { return r.value(0, s(column)).toString().trimmed(); };
    // The values fill ChangeLine by position, so this order must follow the order of its fields;
    // two swapped text columns would still compile.
    return ChangeLine{t("ccodigolin"), t("cmodcalcin"), t("ccuodevdes"), t("cdesemprog"), t("ccuotacrec"),
                      t("cdesactlin"), t("ccuentacxc"), t("ccuentadxc"), t("cajustarev"),
                      r.value(0, s("nincreliqu")).toDecimal()};
}

// Both outputs are set only when the loan is found; on false they keep what they held.
bool LineChange::readLoan(const QString& operation, Decimal* approved, QString* rateCode) {
    Cursor r;
    if (!m_conn.exec(s("SELECT nmontoapro, ccoditaint FROM crprestamo WHERE cnumoperac = ?"), {operation.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return false;
    }
    if (r.isEmpty()) return false;
    *approved = r.value(0, s("nmontoapro")).toDecimal();
    *rateCode = r.value(0, s("ccoditaint")).isNull() ? QString() : r.value(0, s("ccoditaint")).toString().trimmed();
    return true;
}

// Validates, plans and writes the change of one loan. The outcome starts with the origin line as
// the posting line, so each early return leaves the loan posting where it was.
LineChangeOutcome LineChange::met_cambiolinea(const LineChangeLoan& loan, const std::optional<IncrementRule>& rule) {
    // Both flags are lowered before the checks so that the early returns below leave them down as
    // well.
    m_ctx.properties.prp_cambiacuota = false;
    m_ctx.properties.prp_validplazopomeli = false;
    LineChangeOutcome out;
    out.postingLine = loan.originLine.trimmed();
    // A rule's destination takes precedence over the one in the loan data, and the same rule later
    // supplies the rate increment.
    const QString destination = (rule ? rule->clineadest : loan.destinationLine).trimmed();
    if (met_validcamlin(loan.operation, destination, &out.plainBox) != 0) {
        out.answer = LoanStepAnswer::failed(linechange::notEqualMessage(), Dialogs::Icon::Exclamation);
        return out;
    }
    LineChangeFacts facts;
    // A missing origin line does not stop the change at this point: it travels to the plan as an
    // empty optional. A missing destination or loan does stop it.
    facts.origin = readLine(loan.originLine);
    const std::optional<ChangeLine> target = readLine(destination);
    if (!target || !readLoan(loan.operation, &facts.approved, &facts.rateCode)) {
        out.answer = LoanStepAnswer::failed();
        return out;
    }
    facts.destination = *target;
    if (rule) facts.ruleIncrement = rule->nincremtas;
    facts.pendingItems = pendingItemsOf(loan.operation, {&m_ctx.curplenvitran01});

    const LineChangePlan plan = planLineChange(loan, destination, settings(), facts, server());
    // The working flags hold only while the change runs.
    m_ctx.properties.prp_cambiacuota = false;
    m_ctx.properties.prp_validplazopomeli = false;
    // These two are copied before the plan's answer is checked, so a refused plan can still leave
    // its flag and message in the context. The flag is only raised here, and an empty message does
    // not erase an earlier one.
    if (plan.generacambiolinea) m_ctx.properties.prp_generacambiolinea = true;
    if (!plan.mensaje.isEmpty()) m_ctx.properties.prp_mensaje = plan.mensaje;
    if (!plan.answer.ok) {
        out.answer = plan.answer;
        out.untickSelectAll = plan.untickSelectAll;
        return out;
    }
    out.answer = write(loan, facts, plan, &out.entryNumber);
    // Posting moves to the destination line only if the writes succeeded and the plan marks the
    // change as deducted; otherwise the loan changes line but still posts under the origin.
    if (out.answer.ok && plan.deducted) out.postingLine = destination;
    return out;
}

// Writes two history rows, the move between lines in crcambline and the revision of terms in
// crhrevpres. The old figures come from `l`, not from the table. The entry's type and number are
// left out because the entry does not exist yet; write fills them in later.
bool LineChange::writeHistory(const LineChangeLoan& l, const LineChangeFacts& f, const LineChangePlan& p) {
    const QDateTime day = midnight(m_today);
    const QString& consecutive = m_ctx.values.vpbc_cconsectut;
    if (!m_conn.exec(s("INSERT INTO crcambline (cnumoperac, cidasociad, dfechamovi, clineaorig, clineadest, cctaorigen,"
                       " cctadestin, ntasaorige, ntasadesti, nsaldocred, cusuarcamb, nnumcuodes, nnumcuorig, nfrecupago,"
                       " ncuotdesti, ncuotorige, cconcepcam, cconsectut) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?, ?, 'LI', ?)"),
                     {l.operation.trimmed(), l.member.trimmed(), day, l.originLine.trimmed(), p.destination,
                      l.originAccount.trimmed(), p.newAccount, l.rate.rounded(2), p.rate.rounded(2), l.balance.rounded(2),
                      m_user, p.term, l.originTerm, p.frequency, p.instalment.rounded(2), l.instalment.rounded(2),
                      consecutive}))
        return false;
    // The line stored is already the destination, while the plain columns keep the old terms and
    // the nnueva ones the new. An instalment going from 100 to 90 is stored as ncuotapres 100 and
    // nnuevacuot 90.
    return m_conn.exec(s("INSERT INTO crhrevpres (cnumoperac, cidasociad, ccodigolin, ncuotapres, nnumcuotas, ntasainter,"
                         " npagosefec, nsaldocred, ccodigousu, dfecharevi, ccoditaint, nnuevatasa, nnuevoperi,"
                         " cajustarev, nnuevacuot, ctipoproce, cconsectut) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                         " ?, ?, ?, 'CC', ?)"),
                       {l.operation.trimmed(), l.member.trimmed(), p.destination, l.instalment.rounded(2), l.originTerm,
                        l.rate.rounded(2), l.paymentsMade, l.balance.rounded(2), m_user, day, f.rateCode,
                        p.rate.rounded(2), p.term, l.adjustKind.trimmed(), p.instalment.rounded(2), consecutive});
}

// Builds and writes the journal entry of the change. `number` is set only after the entry has been
// written, so a refusal before that leaves it as it was.
LoanStepAnswer LineChange::writeEntry(const LineChangeLoan& l, const LineChangePlan& p, QString* number) {
    // The change's own number, claimed past any number an entry holds: the liquidation's
    // entry draws from the same type's counter and may not have written its entry yet.
    JournalEntryWriter writer(m_conn);
    const JournalEntryWriter::Drawn drawn = writer.claimNumber(l.entryType.trimmed());
    if (!drawn.ok) return LoanStepAnswer::failed(drawn.message);
    NewEntry entry;
    entry.ctipasient = l.entryType.trimmed();
    entry.description = entryDescription(l.operation, l.member, l.originLine, p.destination);
    entry.dfechaasie = midnight(m_today);
    entry.dfechacrea = midnight(m_today);
    entry.cusuariosi = m_user;
    const QString detail = s("Cambio de Linea");
    const QString member = l.member.trimmed();
    const Decimal balance = l.balance.rounded(2);
    // The balance leaves the origin account and enters the new one for the same amount, which
    // keeps the entry balanced: a balance of 1000.00 gives CR 1000.00 and DB 1000.00. A balance
    // that rounds to zero adds no lines.
    if (balance > Decimal(0))
        entry.lines = {{l.originAccount.trimmed(), s("CR"), balance, {}, detail, Decimal(0), member, {}},
                       {p.newAccount, s("DB"), balance, {}, detail, Decimal(0), member, {}}};
    Cursor accrued;
    Decimal interest;
    // For this client the interest accrued between the two lines moves along with the balance. The
    // procedure supplies the amount and both accounts, and a failed call refuses the change before
    // the entry is written.
    if (m_in.isClient({"0220"})) {
        if (!ServerCatalog::instance().call(m_conn, linechange::kAccruedBetweenLines,
                                            {l.operation.trimmed(), l.originLine.trimmed(), p.destination}, &accrued)) {
            errorlog::recordLast(kScreen, m_conn);
            return LoanStepAnswer::failed();
        }
        if (!accrued.isEmpty()) interest = accrued.value(0, s("interes")).toDecimal().rounded(2);
        // The amount is already rounded when it is tested, so 0.004 becomes 0.00 and adds no
        // lines. Otherwise the pair follows the balance: debit on the destination account, credit
        // on the origin one.
        if (interest > Decimal(0)) {
            entry.lines.push_back({accrued.value(0, s("destino")).toString().trimmed(), s("DB"), interest, {}, detail,
                                   Decimal(0), member, {}});
            entry.lines.push_back({accrued.value(0, s("origen")).toString().trimmed(), s("CR"), interest, {}, detail,
                                   Decimal(0), member, {}});
        }
    }
    const JournalEntryWriter::Result written = writer.writeUnder(entry, drawn.number);
    if (!written.ok) return LoanStepAnswer::failed(written.message);
    *number = drawn.number;
    // This record carries the entry's number, so it can only follow the entry. It is skipped when
    // there is no interest or the procedure does not exist, but a failure of an existing one
    // refuses the change.
    if (interest > Decimal(0) && ServerCatalog::instance().hasProcedure(linechange::kAccruedEntry) &&
        !ServerCatalog::instance().call(m_conn, linechange::kAccruedEntry,
                                        {l.operation.trimmed(), drawn.number, l.entryType.trimmed(),
                                         accrued.value(0, s("origen")).toString().trimmed(),
                                         accrued.value(0, s("destino")).toString().trimmed(), interest})) {
        errorlog::recordLast(kScreen, m_conn);
        return LoanStepAnswer::failed();
    }
    return LoanStepAnswer::done();
}

// Carries out an accepted plan, stopping at the first step that fails. `entryNumber` has to be a
// valid pointer, since writeEntry fills it and the history update below reads it back.
LoanStepAnswer LineChange::write(const LineChangeLoan& l, const LineChangeFacts& f, const LineChangePlan& p,
                                 QString* entryNumber) {
    auto failed = [this] {
        errorlog::recordLast(kScreen, m_conn);
        return LoanStepAnswer::failed();
    };
    if (!writeHistory(l, f, p)) return failed();
    // Passes the old payments, instalment, term and rate next to the new ones, and runs before the
    // loan row is changed.
    if (m_in.isClient({"0071"}) && m_conn.columnExists(s("crhistcred"), s("cnumoperac")) &&
        ServerCatalog::instance().hasProcedure(linechange::kBackup) &&
        !ServerCatalog::instance().call(m_conn, linechange::kBackup,
                                        {l.operation.trimmed(), l.member.trimmed(), m_ctx.values.vpbc_cconsectut,
                                         midnight(m_today), p.destination, l.paymentsMade, l.instalment.rounded(2),
                                         l.originTerm, l.rate.rounded(2), p.instalment.rounded(2), p.term,
                                         p.rate.rounded(2)}))
        return failed();
    // The loan receives writtenInstalment, which the plan keeps apart from the instalment recorded
    // in the history. Resetting the payments adds only fixed text to the statement, so the bound
    // values stay the same in both forms.
    if (!m_conn.exec(s("UPDATE crprestamo SET ncuotapres = ?, nnumcuotas = ?, ntasainter = ?, ccodigolin = ?") +
                         (p.zeroPayments ? s(", npagosefec = 0") : QString()) + s(" WHERE cnumoperac = ?"),
                     {p.writtenInstalment.rounded(2), p.term, p.rate.rounded(2), p.destination, l.operation.trimmed()}))
        return failed();
    // The answer is passed on as it is, because it may carry the entry writer's own message, which
    // the general failure would lose.
    if (LoanStepAnswer a = writeEntry(l, p, entryNumber); !a.ok) return a;
    // Finds the row that writeHistory inserted by loan, consecutive and concept 'LI', and links it
    // to the entry. Those three values must stay the same in both places, or the UPDATE would
    // match no row and still succeed.
    if (!m_conn.exec(s("UPDATE crcambline SET ctipasient = ?, cnumasient = ? WHERE cnumoperac = ? AND cconsectut = ?"
                       " AND cconcepcam = 'LI'"),
                     {l.entryType.trimmed(), *entryNumber, l.operation.trimmed(), m_ctx.values.vpbc_cconsectut}))
        return failed();
    // Only payroll rows in status 'P' or 'T' follow the loan to its new line, the same statuses
    // that pendingItemsOf counts; rows in any other status keep the line they were recorded under.
    if (!m_conn.exec(s("UPDATE plenvitran SET ccodigolin = ?, ccodigener = ? WHERE cnumoperac = ?"
                       " AND cstatuspla IN ('P', 'T')"),
                     {p.destination, p.destination, l.operation.trimmed()}))
        return failed();
    return LoanStepAnswer::done();
}

}  // namespace members::liquidation
