#include "LiquidationCredits.h"

#include "formas/members/liquidation/MemberItems.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "formas/members/liquidation/totals/LiquidationTotals.h"
#include "formas/members/liquidation/totals/ResignationCharge.h"
#include "formas/members/liquidation/posting/LoanSettlement.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/InlineRows.h"
#include "services/loans/ArrearsRefresh.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanCharges.h"

#include <QSet>

#include <algorithm>

#include <optional>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The loans of the member a liquidation can settle, with what the list takes of their
// line, payroll type and the liquidation line's receivable accounts, all named before the
// loan's columns (%3, the names below): where the loan has a column of the same name (its
// own currency, entry type, revolving mark), the line's is the one the list takes, as a
// repeated name takes its first column.
const char* const kCandidates =
    "SELECT %3, t.cnombtipop,"
    " CASE WHEN p.ctipodocum = ? THEN l.ccuentadxc ELSE l.ccuentacxc END AS ccuentacon, l.ccuentinte AS ccuentacoi,"
    " %2 q.ccuentacxc AS cliqcxc, q.ccuentadxc AS cliqdxc, %4"
    " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
    " JOIN astipoplan t ON t.ctipoplani = p.cfrecupago"
    " LEFT JOIN crcodlinea q ON q.ccodigolin = l.clineliqui"
    " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND l.comiteliqu = ? AND l.ccodmoneda %1 ?"
    " ORDER BY l.nprioridad, p.nsaldocred, p.dfechaform";

// The line's columns the list takes; with them, the names of the read's own that the list
// takes before the loan's columns.
const QStringList kLineColumns = {
    QStringLiteral("cdetalleli"), QStringLiteral("nddiasbase"), QStringLiteral("cusarparam"), QStringLiteral("ccodmoneda"),
    QStringLiteral("cpermliqui"), QStringLiteral("clineliqui"), QStringLiteral("nincreliqu"), QStringLiteral("cmodcalcin"),
    QStringLiteral("ctasarefer"), QStringLiteral("ctipasient"), QStringLiteral("nprioridad"), QStringLiteral("cajustarev"),
    QStringLiteral("ccuentmora"), QStringLiteral("ccrerevolu")};
const QStringList kBeforeTheLoan = kLineColumns + QStringList{QStringLiteral("cnombtipop"), QStringLiteral("ccuentacon"),
                                                              QStringLiteral("ccuentacoi"), QStringLiteral("cliqcxc"),
                                                              QStringLiteral("cliqdxc")};

const QString& lineColumnsSql() {
    static const QString sql = [] {
        QStringList named;
        for (const QString& c : kLineColumns) named << QStringLiteral("l.") + c;
        return named.join(QStringLiteral(", "));
    }();
    return sql;
}

// The loan's own columns the list reads: those of the loan's record that the line's
// columns above do not stand for (a repeated name takes its first column, so the loan's
// copy of those would be read for nothing), and the revolving interest the interest takes;
// each only where the installation's table has it, as `p.*` would bring it. Every other
// column of the loan (about a fifth of them) is read by nobody. Where the table's columns
// cannot be told, every column is read.
QString loanColumnsOf(const QStringList& table) {
    if (table.isEmpty()) return s("p.*");
    QSet<QString> wanted{s("ninterevol")};
    for (const auto& column : loanColumns()) wanted.insert(QString::fromLatin1(column.name));
    for (const QString& before : kBeforeTheLoan) wanted.remove(before);
    QString sql;
    for (const QString& column : table) {
        if (!wanted.contains(column)) continue;
        if (!sql.isEmpty()) sql += s(", ");
        sql += s("p.") + column;
    }
    return sql.isEmpty() ? s("p.*") : sql;
}

// The list's statement for the table's columns and the line's marks: built once while they
// stay the same (every load of a session reads the same table), not again for each member.
QString candidatesSql(const QStringList& table, const QString& marks) {
    struct Built {
        QStringList table;
        QString marks, sql;
    };
    thread_local std::optional<Built> built;
    if (!built || built->table != table || built->marks != marks)
        built = Built{table, marks, s(kCandidates).arg(s("="), marks, lineColumnsSql(), loanColumnsOf(table))};
    return built->sql;
}

// The member's credits of the same lines in another currency, which this option cannot
// settle: counted beside the list or alone.
const char* const kForeign =
    "SELECT COUNT(*) FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
    " JOIN astipoplan t ON t.ctipoplani = p.cfrecupago"
    " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND l.comiteliqu = ? AND l.ccodmoneda <> ?";

}  // namespace

LiquidationCredits::LiquidationCredits(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                       QDate workingDate)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate) {}

int LiquidationCredits::failed(const QString& text) {
    errorlog::recordLast(kScreen, m_conn);
    m_questions.refuse(text, kSystem, Dialogs::Icon::Stop);
    return -1;
}

Connection::Statement LiquidationCredits::candidatesRead(bool countingForeign, Cursor* out) const {
    // Client 0362's marks of the line, where the line has them.
    QString marks;
    for (const char* column : {"ccuoperdev", "ccuodevdes"})
        if (m_in.hasColumn(s("crcodlinea"), s(column))) marks += s("l.%1 AS linea_%1, ").arg(s(column));
    const QString currency = m_ctx.values.vpbc_cmonelocal.trimmed();
    Params params{s("D")};
    if (countingForeign) {
        // A subquery of its own (its aliases hidden from the outer ones): evaluated once.
        marks += u'(' + s(kForeign) + s(") AS n_foreign, ");
        params.insert(params.end(), {member(), s("N"), currency});
    }
    params.insert(params.end(), {member(), s("N"), currency});
    return {candidatesSql(m_conn.tableColumns(s("crprestamo")), marks), std::move(params), out};
}

int LiquidationCredits::foreignCredits(const Cursor& candidates) {
    if (!candidates.isEmpty()) return candidates.value(0, QStringLiteral("n_foreign")).toInt();
    Cursor foreign;
    if (!m_conn.exec(s(kForeign), {member(), s("N"), m_ctx.values.vpbc_cmonelocal.trimmed()}, &foreign)) return -1;
    return foreign.value(0, 0).toInt();
}

void LiquidationCredits::makeListReads() {
    m_listRows = Cursor();
    m_instalmentRows = Cursor();
    m_items = Cursor();
    m_charges = Cursor();
    m_lineRules = Cursor();
    m_listReads = {candidatesRead(true, &m_listRows),
                   {s("SELECT cnumoperac, cstatuspla, dfechacort, nmtointere, nmtomorato, nmtoamorti FROM plenvitran"
                      " WHERE cidasociad = ? AND caplicareg = ?"),
                    {member(), s("S")}, &m_instalmentRows},
                   {memberItemsSql(m_conn, false), {member()}, &m_items}};
    // The screen's load also reads what the projection's loans' pass reads at its start,
    // the member's charges with a balance and the rate-increment rules in force, in the
    // same round trip: the projection that follows takes them with the items
    // (LiquidationContext::loadedItems). Not inside a transaction (a firm run's reload).
    if (holdsArrears && !m_conn.inTransaction()) {
        const QDateTime day(m_today, QTime(0, 0));
        m_listReads.push_back({memberChargesSql(false), {member()}, &m_charges});
        m_listReads.push_back({lineRulesInForceSql(), {day, day}, &m_lineRules});
    }
    // The items (and the rest) are wanted for the listed loans only.
    for (size_t k = 2; k < m_listReads.size(); ++k) m_listReads[k].needsRowsOf = 0;
}

std::optional<std::map<QString, LiquidationContext::ProjectedLineRule>> LiquidationCredits::lineRulesRead() const {
    if (!m_lineRulesRead) return std::nullopt;
    // Each origin line (as stored: a read of one line compares it as bound) takes its
    // first rule in the read's order, as a read of that line alone does.
    std::map<QString, LiquidationContext::ProjectedLineRule> rules;
    for (int r = 0; r < m_lineRules.rowCount(); ++r) {
        const Value origin = m_lineRules.value(r, 0);
        if (!origin.isText()) continue;
        rules.try_emplace(origin.textView().toString(),
                          LiquidationContext::ProjectedLineRule{m_lineRules.value(r, 1).toString().trimmed(), m_lineRules.value(r, 2).toDecimal()});
    }
    return rules;
}

std::vector<Connection::Statement>& LiquidationCredits::listReadsAhead() {
    listReadsAnswered = false;
    makeListReads();
    return m_listReads;
}

bool LiquidationCredits::readListAndInstalments(Cursor& candidates, QString& error) {
    m_instalments.clear();
    const bool answered = listReadsAnswered && m_listReads.size() >= 3;
    listReadsAnswered = false;
    if (!answered) {
        makeListReads();
        // None needs another's answer (the arrears refresh that follows writes none): one
        // round trip on PostgreSQL, inside a transaction as outside it; the first failure
        // of the list and the instalments is the one told, the items' at the refresh that
        // takes them.
        if (m_conn.inTransaction()) m_conn.execTogether(m_listReads);
        else m_conn.readTogether(m_listReads);
    }
    const std::vector<Connection::Statement> reads = std::move(m_listReads);
    m_listReads.clear();
    candidates = std::move(m_listRows);
    const Cursor rows = std::move(m_instalmentRows);
    // Read ahead, the connection's last error is made what reading them here leaves: the
    // last failure's of the list's three reads (the projection's reads that went with
    // them are read again by the projection when they failed, and told there).
    const bool aheadFailed = std::any_of(reads.begin() + 3, reads.end(), [](const auto& r) { return !r.ok && !r.skipped; });
    if (answered || aheadFailed)
        for (size_t k = 0; k < 3; ++k)
            if (!reads[k].ok && !reads[k].skipped) m_conn.setLastError(reads[k].error, reads[k].errorIsOurs);
    m_chargesRead = reads.size() > 3 && reads[3].ok && !reads[3].skipped;
    m_lineRulesRead = reads.size() > 4 && reads[4].ok && !reads[4].skipped;
    for (size_t k = 0; k < 2; ++k)
        if (!reads[k].ok) {
            error = reads[k].error;
            return false;
        }
    m_itemsError = reads[2].ok ? std::optional<QString>() : std::optional<QString>(reads[2].error);
    const int operationAt = rows.columnIndex(QStringLiteral("cnumoperac")),
              statusAt = rows.columnIndex(QStringLiteral("cstatuspla")),
              cutOffAt = rows.columnIndex(QStringLiteral("dfechacort")),
              interestAt = rows.columnIndex(QStringLiteral("nmtointere")),
              arrearsAt = rows.columnIndex(QStringLiteral("nmtomorato")),
              amortisationAt = rows.columnIndex(QStringLiteral("nmtoamorti"));
    for (int i = 0; i < rows.rowCount(); ++i)
        m_instalments[rows.value(i, operationAt).toString().trimmed()].push_back(
            {rows.value(i, statusAt).toString().trimmed(), rows.value(i, cutOffAt).toDateTime().date(),
             rows.value(i, interestAt).toDecimal(), rows.value(i, arrearsAt).toDecimal(),
             rows.value(i, amortisationAt).toDecimal()});
    return true;
}

Decimal LiquidationCredits::met_calcamortitra(const QString& operation) const {
    const auto found = m_instalments.find(operation.trimmed());
    if (found == m_instalments.end()) return {};
    const bool everyDate = m_in.isClient({"0147"});
    Decimal sum;
    for (const PayrollInstalment& r : found->second)
        if ((r.status == u"T" || r.status == u"P") && (everyDate || (r.cutOff.isValid() && r.cutOff < m_today)))
            sum += r.amortisation;
    return sum;
}

loans::ArrearsInputs LiquidationCredits::arrearsInputs() const {
    // The member's days as his load read them; a context loaded another way reads them.
    const std::optional<LiquidationContext::MemberDays> days = m_ctx.memberDays();
    return {.graceDays = days ? days->graceDays : loans::arrearsGraceDays(m_conn),
            .yearDays = days ? days->yearDays : loans::fun_diasbaseasoc(m_conn, member()),
            .tolerant = false};
}

bool LiquidationCredits::refreshArrears(Cursor& candidates, const loans::ArrearsInputs& known) {
    if (candidates.isEmpty()) return true;
    // The member's items are read once for all his loans and every loan's arrears written
    // by one statement. All or none: the loans are only being looked at, so a failure
    // must not leave some refreshed. Outside a transaction the refresh takes one of its
    // own; inside a caller's, the caller rolls back whole when the credits' load fails, so
    // no savepoint of its own is needed.
    const ListPlaces at = ListPlaces::of(candidates);
    QStringList operations;
    for (int i = 0; i < candidates.rowCount(); ++i) operations << candidates.value(i, at.operation).toString();
    // The items read with the list: their failure is the refresh's.
    if (m_itemsError) {
        m_conn.setLastError(*m_itemsError);
        return false;
    }
    std::map<QString, Decimal> written;
    if (holdsArrears && !m_conn.inTransaction()) {
        // The screen's load: worked out, kept for the firm run, written nowhere.
        if (!loans::arrearsOfLoans(m_conn, operations, member(), m_today, known, &written, &m_items)) return false;
        LiquidationContext::HeldArrears held{member(), {}, m_ctx.loadMark};
        const int storedAt = candidates.columnIndex(QStringLiteral("nintermora"));
        for (int i = 0; i < candidates.rowCount(); ++i) {
            const QString operation = candidates.value(i, at.operation).toString().trimmed();
            const Value stored = storedAt < 0 ? Value() : candidates.value(i, storedAt);
            held.loans.push_back({operation, written[operation], candidates.value(i, at.balance).toDecimal(),
                                  stored.isNull() ? std::nullopt : std::optional<Decimal>(stored.toDecimal())});
        }
        m_ctx.heldArrears = std::move(held);
    } else if (m_conn.inTransaction()) {
        if (!loans::proc_actucrsaltrOfLoans(m_conn, operations, member(), m_today, known, &written, &m_items)) return false;
    } else {
        Transaction tx(m_conn);
        if (!tx.ok() || !loans::proc_actucrsaltrOfLoans(m_conn, operations, member(), m_today, known, &written, &m_items) ||
            !tx.commit())
            return false;
    }
    // The list takes each loan's arrears as its column keeps them (rounded to its scale)
    // instead of being read again: the refresh changes nothing else of the rows.
    const auto& widths = m_conn.numericWidths(s("crprestamo"));
    const auto width = widths.constFind(s("nintermora"));
    for (int i = 0; i < candidates.rowCount(); ++i) {
        const auto found = written.find(candidates.value(i, at.operation).toString().trimmed());
        if (found == written.end()) continue;
        candidates.replace(i, s("nintermora"), width == widths.constEnd() ? found->second : found->second.rounded(width->scale));
    }
    return true;
}

bool LiquidationCredits::readAccrued() {
    m_accrued.clear();
    if (m_ctx.values.vpbc_devengo != u"S") return true;
    if (m_ctx.switches.prp_uspdevengo == u"S") {
        for (const auto& [operation, rows] : m_instalments) {
            Cursor answer;
            if (!ServerCatalog::instance().call(m_conn, s("Usp_Sel_General_CalcInteDevengo_Filter"),
                                                {member(), operation, s("N"), QString()}, &answer))
                return false;
            m_accrued[operation] = answer.sum(s("nintdevliq"));
        }
        return true;
    }
    // Each pending or in-transit instalment (counted once per operation, cut-off and interest
    // taken): the daily interest of its cut-off less what it has already taken.
    Cursor rows;
    if (!m_conn.exec(s("SELECT DISTINCT p.cnumoperac, p.dfechacort, p.nintdeveng,"
                       " (SELECT SUM(d.nmtointere) FROM crinterdia d WHERE d.cnumoperac = p.cnumoperac"
                       " AND d.dfechacort = p.dfechacort) AS ndiario"
                       " FROM plenvitran p WHERE p.cidasociad = ? AND p.cstatuspla IN (?, ?)"),
                     {member(), s("T"), s("P")}, &rows))
        return false;
    for (int i = 0; i < rows.rowCount(); ++i)
        m_accrued[rows.value(i, QStringLiteral("cnumoperac")).toString().trimmed()] +=
            rows.value(i, QStringLiteral("ndiario")).toDecimal() - rows.value(i, QStringLiteral("nintdeveng")).toDecimal();
    return true;
}

void LiquidationCredits::serverAnswers(const Cursor& c, int i, const QString& operation, InterestInputs& x) const {
    auto text = [](const Cursor& a, const char* column) -> std::optional<QString> {
        if (a.columnIndex(s(column)) < 0) return std::nullopt;
        return a.value(0, s(column)).toString();
    };
    auto number = [](const Cursor& a, const char* column) -> std::optional<Decimal> {
        if (a.columnIndex(s(column)) < 0) return std::nullopt;
        return a.value(0, s(column)).toDecimal();
    };
    if (m_ctx.switches.prp_cactu13404 == u"S") {
        x.serverDate = true;
        Cursor a;
        if (ServerCatalog::instance().call(m_conn, s("Usp_Sel_Asociados_GetFecCalcInLiq_Filter"), {operation, x.balance.rounded(2)},
                                           &a) &&
            !a.isEmpty()) {
            ServerInterestDate d{text(a, "cIntCorLiq"), text(a, "cCalPlTran"), text(a, "cManTraLiq"), text(a, "cprodujoin"),
                                 text(a, "cmensajein"), std::nullopt, number(a, "nmtointere"), number(a, "nfrecupago"),
                                 std::nullopt};
            if (a.columnIndex(s("dfechainte")) >= 0) d.dfechainte = a.value(0, QStringLiteral("dfechainte")).toDateTime().date();
            if (a.columnIndex(s("dFechaCort")) >= 0) d.dFechaCort = a.value(0, QStringLiteral("dFechaCort")).toDateTime();
            x.serverDateAnswer = d;
        }
    }
    struct Ask {
        bool asked;
        const char* procedure;
        const char* flag;
        bool InterestInputs::*askedField;
        std::optional<ServerReturnedInterest> InterestInputs::*answer;
    };
    for (const Ask& k : {Ask{m_ctx.switches.prp_ccuoperdev == u"S" &&
                                 c.value(i, QStringLiteral("linea_ccuoperdev")).toString().trimmed() == u"S",
                             "Usp_Sel_General_GetInteDeveCred_Filter", "ccuoperdev", &InterestInputs::returnedAsked,
                             &InterestInputs::returned},
                         Ask{m_ctx.switches.prp_ccuodevdes == u"S" &&
                                 c.value(i, QStringLiteral("linea_ccuodevdes")).toString().trimmed() == u"S",
                             "Usp_Sel_General_GetIntDevDescCr_Filter", "ccuodevdes", &InterestInputs::descendingAsked,
                             &InterestInputs::descending}}) {
        if (!k.asked) continue;
        x.*k.askedField = true;
        Cursor a;
        if (ServerCatalog::instance().call(m_conn, s(k.procedure), {member(), operation}, &a) && !a.isEmpty())
            x.*k.answer = ServerReturnedInterest{text(a, k.flag).value_or(QString()), number(a, "nmtointere").value_or(Decimal()),
                                                 text(a, "cprodujoin").value_or(QString()), text(a, "cmensajein").value_or(QString())};
    }
}

LiquidationCredits::ListPlaces LiquidationCredits::ListPlaces::of(const Cursor& list) {
    const auto at = [&list](const char* column) { return list.columnIndex(QString::fromLatin1(column)); };
    return {at("cnumoperac"), at("ccodigolin"), at("nsaldocred"), at("ccrerevolu"), at("ninterevol"),
            at("dfepagreal"), at("ntasainter"), at("cliqcxc"), at("cliqdxc")};
}

InterestInputs LiquidationCredits::interestInputs(const Cursor& c, const ListPlaces& at, int i, bool credoninte) const {
    InterestInputs x;
    x.in = m_in;
    x.today = m_today;
    x.resignation = m_ctx.values.vpbd_dfecharenu;
    x.caplfecren = m_ctx.properties.prp_caplfecren;
    x.transitProjected = m_ctx.chkccaplatran;
    x.credoninte = credoninte;
    x.accruedMode = m_ctx.values.vpbc_devengo == u"S";
    const QString operation = c.value(i, at.operation).toString().trimmed();
    const auto found = m_instalments.find(operation);
    if (found != m_instalments.end()) x.instalments = found->second;
    x.revolving = c.value(i, at.revolving).toString().trimmed() == u"S";
    const Value revolving = c.value(i, at.revolvingInterest);
    if (!revolving.isNull()) x.ninterevol = revolving.toDecimal();
    x.realPayment = c.value(i, at.realPayment).toDateTime().date();
    x.rate = c.value(i, at.rate).toDecimal();
    x.balance = c.value(i, at.balance).toDecimal();
    x.dayBase = m_dayBase;
    if (const auto accrued = m_accrued.find(operation); accrued != m_accrued.end()) x.accrued = accrued->second;
    serverAnswers(c, i, operation, x);
    if (m_in.isClient({"0090"})) {
        const PendingInterest any = met_validarinteresescredito(x.instalments, m_today, x.rate, x.balance);
        x.pending0090 = any.pending;
        x.saldmenoram0090 = any.saldmenoram;
        x.pendingOverdue0090 = met_validarinteresescredito(x.instalments, m_today, x.rate, x.balance, true).pending;
    }
    return x;
}

int LiquidationCredits::met_traecreditos() {
    LiquidationValues& v = m_ctx.values;
    v.vpbn_totalcreditos = Decimal();
    // A new list of the screen's: what an earlier load held and a projection found goes.
    if (holdsArrears) {
        m_ctx.heldArrears.reset();
        m_ctx.listedLoans.reset();
        m_ctx.listedProducts.reset();
        m_ctx.projectedPayroll.reset();
        m_ctx.loadedItems.reset();
    }
    Cursor candidates;
    QString readError;
    if (!readListAndInstalments(candidates, readError)) return failed(sqlErrorMessage(readError));

    if (m_ctx.switches.prp_cmantplazo == u"S") {
        Cursor payrolls;
        if (!ServerCatalog::instance().call(m_conn, s("Usp_Sel_Asociados_GetDatoPlaniAso_Filter"), {member()}, &payrolls))
            m_questions.refuse(s("Se produjo una inconsistencia consultando las planillas pendientes y en tránsito del asociado."),
                               kSystem, Dialogs::Icon::Stop);
    }
    const int foreign = foreignCredits(candidates);
    if (foreign < 0) return failed(sqlErrorMessage(m_conn));
    if (foreign > 0)
        m_questions.refuse(s("Existen créditos de éste asociado en otras monedas que no pueden ser liquidados mediante ésta opción."),
                           s("met_traecreditos"), Dialogs::Icon::Information);

    const loans::ArrearsInputs days = candidates.isEmpty() ? loans::ArrearsInputs{} : arrearsInputs();
    if (!refreshArrears(candidates, days))
        return failed(s("No se pudieron actualizar los saldos de los créditos del asociado.\n") + sqlErrorMessage(m_conn));
    // The screen's load: the projection that follows settles the loans' items from the
    // rows their arrears were worked out from.
    if (holdsArrears && !m_conn.inTransaction() && !candidates.isEmpty())
        m_ctx.loadedItems = LiquidationContext::LoadedItems{member(), m_items, m_chargesRead ? std::optional(m_charges) : std::nullopt,
                                                            m_today, lineRulesRead()};
    if (!readAccrued())
        return failed(s("Se produjo una inconsistencia calculando el interés devengado. ") + sqlErrorMessage(m_conn));
    // Each credit's interest takes the member's year days.
    if (days.yearDays) m_dayBase = *days.yearDays;
    // Client 0020: the charges of the period of every credit, the line's charges read once.
    m_periodCharges.clear();
    m_payrollOfMember.reset();
    if (m_in.isClient({"0020"}) && !loans::fun_cargosperiodoOfLoans(m_conn, candidates, &m_periodCharges))
        errorlog::recordLast(kScreen, m_conn);

    // The amounts to cancel survive a reload only in the firm run, matched by operation and line.
    std::map<std::pair<QString, QString>, Decimal> before;
    if (v.vpbn_proyeccion == 0)
        for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows())
            before[{l.cnumoperac.trimmed(), l.ccodigolin.trimmed()}] = l.nmtocancel;

    std::vector<LiquidationLoan> copied = records::copyByName(loanColumns(), candidates, kBeforeTheLoan);
    const ListPlaces at = ListPlaces::of(candidates);
    m_ctx.curcrprestamo01.clear();
    // Each listed line's revolving flag, for the loans' settlement.
    m_ctx.loadedLines = {member(), std::nullopt, {}};
    for (int i = 0; i < candidates.rowCount(); ++i)
        m_ctx.loadedLines.revolvingLines[candidates.value(i, at.line).toString().trimmed()] =
            candidates.value(i, at.revolving).toString().trimmed() == u"S";
    if (m_ctx.cur_cargosnoplani) m_ctx.cur_cargosnoplani->clear();
    const bool of0032 = m_in.isClient({"0032"});
    // The payroll parameters' rounding of the interest, the same for every credit.
    const bool credoninte = m_ctx.Cur_Plparametr.value(0, QStringLiteral("credoninte")).toString().trimmed() == u"S";
    bool interestFailed = false;
    for (int i = 0; i < candidates.rowCount(); ++i) {
        // Completed where the copy made it and moved once into the list.
        LiquidationLoan& l = copied[size_t(i)];
        const bool revolving = candidates.value(i, at.revolving).toString().trimmed() == u"S";
        if (m_in.isClient({"0186"}) || (m_in.isClient({"0020"}) && revolving)) l.nprincapro = l.nmontoapro;
        const auto kept = before.find({l.cnumoperac.trimmed(), l.ccodigolin.trimmed()});
        l.nmtocancel = kept == before.end() ? Decimal() : kept->second;
        l.ntransito = met_calcamortitra(l.cnumoperac);
        const InterestResult interest = met_calcinterliqui(interestInputs(candidates, at, i, credoninte));
        for (const InterestMessage& m : interest.messages) m_questions.refuse(m.text, m.title, m.icon);
        interestFailed = interestFailed || interest.failed;
        l.ninteres = interest.interest.rounded(2);
        if (m_in.isClient({"0020"})) {
            const Decimal period = chargesOfThePeriod(l.cnumoperac);
            if (l.ncargotran.isZero()) l.ncargotran = period;
        }
        l.ninteremor = Decimal();
        l.ninteretra = Decimal();
        l.dfechaform02 = l.dfechaform ? std::optional<QDate>(l.dfechaform->date()) : std::nullopt;
        l.dfeculabon02 = l.dfeculabon ? std::optional<QDate>(l.dfeculabon->date()) : std::nullopt;
        l.lcplatraref = interest.ccplatraref || (m_in.isClient({"0147"}) && m_ctx.chkccaplatran);
        m_ctx.properties.prp_cplatraref = l.lcplatraref;
        m_ctx.properties.prp_ccplatraref = interest.ccplatraref;
        m_ctx.properties.prp_cmantraliq = interest.cmantraliq;
        if (interest.amormaysald) m_ctx.properties.prp_amormaysald = *interest.amormaysald;
        if (interest.saldmenoram) m_ctx.properties.prp_saldmenoram = *interest.saldmenoram;
        const Decimal remainingDays = (l.nnumcuotas - l.npagosefec) * l.nfrecupago;
        l.ccuenuelin = candidates.value(i, remainingDays < Decimal(360) ? at.receivableShort : at.receivableLong).toString().trimmed();
        // A credit whose whole balance is in transit, projected, is not settled here.
        if (l.lcplatraref && !of0032 && l.ntransito == l.nsaldocred) continue;
        m_ctx.curcrprestamo01.append(std::move(l));
    }
    if (of0032 && m_ctx.properties.prp_cplatraref) {
        std::vector<LiquidationLoan> kept;
        for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows())
            if (l.ntransito != l.nsaldocred) kept.push_back(l);
        m_ctx.curcrprestamo01.clear();
        for (LiquidationLoan& l : kept) m_ctx.curcrprestamo01.append(l);
    }
    // The total counts the listed credits only.
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) {
        v.vpbn_totalcreditos += l.nmtocancel;
        if (l.nintereact.isZero() && l.nintermora > Decimal()) v.vpbn_totalcreditos += l.nintermora;
    }
    m_ctx.creditsShownFromCopy = false;
    if (v.vpbn_proyeccion == 1) met_calculacancelacion(m_ctx, m_in);
    if (m_in.isClient({"0414"})) creditsOf0414();
    return interestFailed ? -1 : 1;
}

bool LiquidationCredits::writeHeldArrears(QString* problem) {
    if (!m_ctx.heldArrears || m_ctx.heldArrears->member.trimmed() != member()) return true;
    std::vector<LiquidationContext::HeldArrears::Loan> loans = m_ctx.heldArrears->loans;
    // On SQLite, where no row of the database was written since the marks taken before the
    // loans were read (nor a loan by this run since), every loan is still the member's with
    // the balance and arrears read: a loan whose arrears stay as stored is left out, since
    // its update would change nothing and its guard could only hold.
    if (const auto& mark = m_ctx.heldArrears->mark;
        mark && mark == m_ctx.loadMark && unchanged::tableAsRead(m_conn, m_ctx, member(), s("crprestamo")))
        std::erase_if(loans, [](const LiquidationContext::HeldArrears::Loan& l) { return l.stored == l.arrears; });
    const QString refused = s("No se pudieron actualizar los saldos de los créditos del asociado.\n");
    // A statement that failed: logged, and told after the refusal's line.
    const auto failed = [&] {
        errorlog::recordLast(kScreen, m_conn);
        *problem = refused + sqlErrorMessage(m_conn);
        return false;
    };
    // Parts of at most 200 loans (the engines' limit on bound values). Each loan is named
    // by its number and the balance the load listed it with: a part that writes as many
    // rows as it names wrote every one; otherwise a read of its loans names the first that
    // is gone or holds another balance (the rows are not asked back from the write: on
    // SQLite RETURNING runs as a trigger for each row).
    constexpr size_t kPart = 200;
    const QStringList names{s("s_op"), s("s_arrears"), s("s_balance")};
    for (size_t first = 0; first < loans.size(); first += kPart) {
        const size_t n = std::min(kPart, loans.size() - first);
        Params p;
        p.reserve(n * 3 + 1);
        for (size_t k = first; k < first + n; ++k) p.insert(p.end(), {loans[k].operation, loans[k].arrears, loans[k].balance});
        p.push_back(member());
        const QString listed = inlinerows::inlineRowsSql(names, n, s("t")) +
                               s(" WHERE crprestamo.cnumoperac = s_op AND crprestamo.cidasociad = ?");
        const QString matched = listed + s(" AND crprestamo.nsaldocred = s_balance");
        const QString write = s("UPDATE crprestamo SET nintermora = s_arrears FROM ") + matched;
        size_t found = 0;
        if (m_conn.isPostgres()) {
            // On PostgreSQL a row written with the values it holds is still a new version of
            // it, with its index entries: the named loans are locked and counted by one read,
            // and only those whose arrears differ are written, in the same round trip.
            Cursor counted;
            std::vector<Connection::Statement> both{
                {s("SELECT COUNT(*) FROM (SELECT 1 FROM crprestamo, ") + matched + s(" FOR UPDATE OF crprestamo) AS l"), p, &counted},
                {write + s(" AND crprestamo.nintermora IS DISTINCT FROM s_arrears"), p}};
            if (!m_conn.execTogether(both)) return failed();
            found = counted.isEmpty() ? 0 : size_t(counted.value(0, 0).toInt());
        } else {
            if (!m_conn.exec(write, p)) return failed();
            found = size_t(m_conn.rowsAffected());
        }
        if (found == n) continue;
        Cursor now;
        if (!m_conn.exec(s("SELECT crprestamo.cnumoperac, crprestamo.nsaldocred FROM crprestamo, ") + listed, p, &now)) return failed();
        std::map<QString, Decimal> stored;
        for (int r = 0; r < now.rowCount(); ++r) stored[now.value(r, 0).toString().trimmed()] = now.value(r, 1).toDecimal();
        for (size_t k = first; k < first + n; ++k) {
            const auto found = stored.find(loans[k].operation);
            if (found == stored.end()) {
                *problem = refused + s("La operación ") + loans[k].operation + s(" no se encontró.");
                return false;
            }
            if (found->second != loans[k].balance) {
                *problem = loanBalanceChangedMessage(loans[k].operation, found->second, loans[k].balance);
                return false;
            }
        }
        // Every loan is there with its balance: one named twice was written once.
    }
    return true;
}

bool LiquidationCredits::takeListedLoans() {
    if (!m_ctx.listedLoans || m_ctx.listedLoans->member.trimmed() != member()) return false;
    std::map<std::pair<QString, QString>, Decimal> now;
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) now[{l.cnumoperac.trimmed(), l.ccodigolin.trimmed()}] = l.nmtocancel;
    m_ctx.curcrprestamo01.clear();
    LiquidationValues& v = m_ctx.values;
    v.vpbn_totalcreditos = Decimal();
    for (LiquidationLoan l : m_ctx.listedLoans->rows) {
        const auto kept = now.find({l.cnumoperac.trimmed(), l.ccodigolin.trimmed()});
        l.nmtocancel = kept == now.end() ? Decimal() : kept->second;
        v.vpbn_totalcreditos += l.nmtocancel;
        if (l.nintereact.isZero() && l.nintermora > Decimal()) v.vpbn_totalcreditos += l.nintermora;
        m_ctx.curcrprestamo01.append(std::move(l));
    }
    return true;
}

Decimal LiquidationCredits::chargesOfThePeriod(const QString& operation) {
    const auto found = m_periodCharges.constFind(operation.trimmed());
    if (found == m_periodCharges.constEnd()) return {};
    const Cursor& period = *found;
    const Decimal sum = period.sum(s("nmtocargos"));
    if (period.isEmpty() || !m_ctx.cur_cargosnoplani || !m_in.hasProcedure(s("Usp_Ins_RegistroCargosAplicados_Filter"))) return sum;
    // The employer's first next cut-off of the member's payroll type, as the postings
    // register it; read once per load.
    if (!m_payrollOfMember) {
        m_payrollOfMember.emplace();
        if (!m_conn.exec(s("SELECT m.cinstuasoc, m.ctipoplani, t.dfeccorte1 FROM asmaestras m"
                           " LEFT JOIN asinttrab t ON t.cinstasoc = m.cinstuasoc AND t.ccodplani1 = m.ctipoplani"
                           " WHERE m.cidasociad = ?"),
                         {member()}, &*m_payrollOfMember))
            errorlog::recordLast(kScreen, m_conn);
    }
    const Cursor& where = *m_payrollOfMember;
    if (where.isEmpty()) return sum;
    const QDate cut = where.value(0, QStringLiteral("dfeccorte1")).toDateTime().date();
    for (int i = 0; i < period.rowCount(); ++i) {
        if (period.value(i, QStringLiteral("caplicable")).toString().trimmed() != u"P") continue;
        m_ctx.cur_cargosnoplani->append({member(), where.value(0, QStringLiteral("cinstuasoc")).toString(),
                                         where.value(0, QStringLiteral("ctipoplani")).toString(),
                                         cut.isValid() ? cut.toString(s("dd/MM/yyyy")) : QString(),
                                         period.value(i, QStringLiteral("ccodigocar")).toString(),
                                         period.value(i, QStringLiteral("cdetacargo")).toString(),
                                         period.value(i, QStringLiteral("nmtocargos")).toDecimal(), operation.trimmed()});
    }
    return sum;
}

void LiquidationCredits::creditsOf0414() {
    m_ctx.cur_credits.clear();
    const bool resigning = m_ctx.curasmaestras.value(0, QStringLiteral("ccondlabor")).toString().trimmed() == u"03";
    std::map<QString, ResignationChargeDefinition> charges;
    if (resigning) {
        QStringList lines;
        for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) lines << l.ccodigolin;
        charges = readResignationCharges(m_conn, lines);
    }
    for (LiquidationLoan l : m_ctx.curcrprestamo01.allRows()) {
        if (resigning) {
            const auto found = charges.find(l.ccodigolin.trimmed());
            l.ncargotran = resignationCharge(found == charges.end() ? std::nullopt : std::optional(found->second), l.ccodigolin,
                                             l.nnumcuotas.toLongLong(), l.npagosefec.toLongLong(), l.nsaldocred);
        }
        m_ctx.cur_credits.append(l);
    }
    m_ctx.properties.prp_marca = true;
    m_ctx.creditsShownFromCopy = true;
}

}  // namespace members::liquidation
