/*
 * Builds the member's product list in curdededucaso01 and then the charges on it in
 * curdecodcargo01. Candidate rows come from one statement, which may travel in a shared round trip
 * with the charges and a later step's reads. readCandidates drops the rows the selection rules
 * refuse and fixes each balance, and met_traeproductos then restores ticks, marks custody rows and
 * fills the list. met_traecargos has to run after it, because it looks at the ticks of the listed
 * rows and takes the charges left waiting in m_chargesAhead. Answers read ahead are used once and
 * only when their parameters still match the member or box value.
 */
#include "LiquidationProducts.h"

#include "LiquidationSurplus.h"
#include "ProductSelection.h"

#include "formas/members/liquidation/custody/CustodyProducts.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <set>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The member's instances with their product, not frozen; the other rules of the list
// (priority, currency, balance, term savings) are decided over the rows read.
// On PostgreSQL the member's row and his plan type are read first, once, as a materialised
// one-row table (both joins are by a primary key, so the rows are the same): with the
// statistics of tables analysed while empty the planner took the member's instances for one
// row and scanned the member table and the products once an instance (0.26 ms against 0.09);
// after the load's statistics both forms take the same time.
QString candidatesSql(bool postgres, bool termColumn, bool liquidatesTermColumn) {
    // The alias t stands for the plan type table in the plain form and for the one-row table of
    // the PostgreSQL form, so t.cnombtipop is valid in both. The optional columns are added at the
    // end, and only where the catalogue has them, since naming an absent column would fail the
    // whole statement.
    QString sql = s(
        "SELECT d.cidasociad, d.ccoddeducc, d.cnumdeducc, d.nmtoprinci, d.nmtointere, d.nmtoporcen, d.nmtocuotas,"
        " d.nmtopendie, d.nmtotransi, d.ncuotatran, d.ncargoactu, d.ncargopend, d.nplazodedu, d.cnombusuar, d.dfechainic,"
        " d.dfecultcap, d.dfechafina, d.dfecactman, d.dfecactpla, d.dfecultenv, d.cnombalias, d.cprodconge, d.dfechconge,"
        " d.dfechdesco, d.cdescripci, d.ccodigoges, d.cpagocuota, d.cnumepagos, d.ninteracum, k.cutilcajas, k.cdesdeducc,"
        " k.ccuentacon, k.ccuentacoi, k.ccodmoneda, k.ccalcinter, k.cprioridad, k.cnoliqinte, t.cnombtipop");
    if (termColumn) sql += s(", k.cahorplazo");
    if (liquidatesTermColumn) sql += s(", k.cliqproaso");
    // The member's placeholder comes first and the frozen mark's second in this form as in the
    // other one, so candidatesRead can bind the same two parameters to either. A new placeholder
    // must keep that order in both branches.
    if (postgres)
        sql = s("WITH t AS MATERIALIZED (SELECT m.cidasociad, p.cnombtipop FROM asmaestras m"
                " LEFT JOIN astipoplan p ON p.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?) ")
              + sql + s(" FROM t JOIN dededucaso d ON d.cidasociad = t.cidasociad JOIN decdeducci k ON k.ccoddeducc = d.ccoddeducc WHERE");
    else
        sql += s(" FROM dededucaso d JOIN asmaestras m ON m.cidasociad = d.cidasociad"
                 " JOIN decdeducci k ON k.ccoddeducc = d.ccoddeducc"
                 " LEFT JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                 " WHERE d.cidasociad = ? AND");
    sql += s(" NOT EXISTS (SELECT 1 FROM deprodcong f WHERE f.cidasociad = d.cidasociad"
             " AND f.ccoddeducc = d.ccoddeducc AND f.cnumdeducc = d.cnumdeducc AND f.cproconged = ?)"
             " ORDER BY d.ccoddeducc, d.cnumdeducc");
    return sql;
}

// The charges every instance of the member with a balance allows, on its balance or its interest.
const char* const kChargesSql =
    "SELECT c.ccodcargos, c.cdescripci, k.cdesdeducc AS cahorro, c.coperadore, c.cutilporce, c.nmtoporcen, c.nmontomtos,"
    " c.caplisaldo, c.capliinter, c.ccalculiqu, c.ccuentacon, d.ccoddeducc AS codigo, d.ccoddeducc, d.cnumdeducc,"
    " d.nmtoprinci AS nprincipal, d.nmtointere AS ninteres"
    " FROM dededucaso d JOIN decdeducci k ON k.ccoddeducc = d.ccoddeducc"
    " JOIN dederecarg r ON r.ccoddeducc = d.ccoddeducc JOIN decargosdec c ON c.ccodcargos = r.ccodcargos"
    " WHERE d.cidasociad = ? AND d.nmtoprinci + d.nmtointere > 0 AND (c.caplisaldo = ? OR c.capliinter = ?)"
    " ORDER BY d.ccoddeducc, d.cnumdeducc, c.ccodcargos";

}  // namespace

LiquidationProducts::LiquidationProducts(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                         QDate workingDate, QString memberWord)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_memberWord(std::move(memberWord)) {}

void LiquidationProducts::surplusOf0004() {
    LiquidationSurplus surplus(m_conn, m_ctx, m_questions, m_today);
    surplus.met_calculaexedentes();
    // The count keeps a member without the school-savings product away from met_calcexeahoescolar,
    // which would otherwise stop the load with a message that he has no such records. The answer
    // of met_calculaexedentes is not looked at: the school surplus is worked out even when the
    // first one was cancelled or refused.
    const Value held = m_conn.scalar(s("SELECT COUNT(*) FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"),
                                     {member(), m_ctx.values.vpbc_codtmpded});
    if (held.toInt() > 0) surplus.met_calcexeahoescolar();
}

// One set of codes serves the selection rules, the custody mark of each row and the grid's filter,
// so the three agree on what a custody product is. The labour condition "03" counts only for
// client 0100 and only while a single custody pair is in use.
CustodyCodes LiquidationProducts::custodyCodes() const {
    const LiquidationValues& v = m_ctx.values;
    CustodyCodes c;
    c.origin = v.vpbc_cprocusori;
    c.destination = v.vpbc_cprocusdes;
    c.origins = v.vpbc_cprocusor;
    c.destinations = v.vpbc_cprocusde;
    c.multi = m_ctx.switches.multiCustody();
    c.labourCondition03Of0100 = !c.multi && m_in.isClient({"0100"}) && v.vpbc_ccodcon1.trimmed() == u"03";
    c.toAccount = v.vpbc_ccambliqut == u"S";
    c.liquidated = m_ctx.curasmaestras.value(0, s("cestasocio")).toString().trimmed() == u"L";
    return c;
}

int LiquidationProducts::failed(const QString& text, const Connection::Statement* st) {
    // A statement sent in a shared round trip carries its own error, which need not be the
    // connection's last one. It is put on the connection here because sqlFailure below takes the
    // engine's text from there. Without a statement the connection's last error already belongs to
    // the failed read.
    if (st) {
        errorlog::record(kScreen, st->sql, st->error);
        m_conn.setLastError(st->error, st->errorIsOurs);
    } else {
        errorlog::recordLast(kScreen, m_conn);
    }
    m_ctx.curdededucaso01.clear();
    m_questions.refuse(sqlFailure(text, m_conn), kSystem, Dialogs::Icon::Stop);
    return -1;
}

// The shortcut holds for one posting only: productsAsLoaded is cleared whichever way the answer
// was reached, even if met_traeproductos has just set it again. So a first projection for member
// 0012, loaded as 0012, answers 1 without a read, and the next call builds the list anew. A
// different member or any projection number other than 1 also forces the rebuild.
int LiquidationProducts::reloadForPosting() {
    const bool standing = m_ctx.values.vpbn_proyeccion == 1 && !member().isEmpty() && m_ctx.productsAsLoaded == member();
    const int answer = standing ? 1 : met_traeproductos();
    m_ctx.productsAsLoaded.clear();
    return answer;
}

int LiquidationProducts::met_traeproductos() {
    // Cleared before anything can fail, so that an early return never leaves the list marked as
    // fit for reuse by reloadForPosting.
    m_ctx.productsAsLoaded.clear();
    if (m_in.isClient({"0004"})) surplusOf0004();
    LiquidationValues& v = m_ctx.values;
    // Custody instances created below are not among the candidates read ahead.
    if (v.vpbc_ccustofirme == u"C") m_ahead.clear();
    v.vpbn_totalproducto = v.vpbn_nmtocusorip = v.vpbn_nmtocusdesp = Decimal();
    v.vpbn_nmtocusdes = {};

    if (v.vpbc_ccustofirme == u"C") {
        CustodyProducts custody(m_conn, m_ctx, m_questions, m_in, m_today, m_memberWord);
        const int made = m_ctx.switches.multiCustody()
                             ? custody.met_creaproductocustodi2({}, v.vpbc_cprocusor, {}, v.vpbc_cprocusde)
                             : custody.met_creaproductocustodia(v.vpbc_cprocusori, v.vpbc_cprocusdes);
        if (made < 1) return -1;
    }

    std::vector<LiquidationProduct> rows;
    // A failure kept from an earlier call would otherwise be logged for this one. After
    // readCandidates it is filled only when the failing statement went in a shared round trip.
    m_failedCandidates.reset();
    if (!readCandidates(rows))
        return failed(s("No se pudieron leer los productos del") + m_memberWord.chopped(m_memberWord.endsWith(u' ') ? 1 : 0) + u'.',
                      m_failedCandidates ? &*m_failedCandidates : nullptr);

    // This has to come before the rows are classified, because the custody origins' total below
    // adds the interest that may be zeroed here. A catalogue that cannot be read is logged and the
    // load goes on with the interest as read.
    if (m_in.isClient({"0233"}) && m_ctx.switches.prp_noliquidainter) met_nopagarinteresesproducto(rows);
    // The marks of the last list carry over to the same instances of the same member only.
    const bool sameMember = m_ctx.markedMember == member();
    if (sameMember) {
        // The ticks are gathered from all the old rows, hidden ones included, and must be taken
        // before the list is cleared further down. The new rows arrive unticked, so only instances
        // found in both lists end up ticked: with 0001/1 and 0005/2 ticked before and 0005/2 gone,
        // only 0001/1 is ticked again.
        std::set<std::pair<QString, QString>> marked;
        for (const LiquidationProduct& before : m_ctx.curdededucaso01.allRows())
            if (before.naplica == 1) marked.insert({before.ccoddeducc, before.cnumdeducc});
        if (!marked.empty())
            for (LiquidationProduct& now : rows)
                if (marked.count({now.ccoddeducc, now.cnumdeducc})) now.naplica = 1;
    }
    m_ctx.markedMember = member();

    const CustodyCodes codes = custodyCodes();
    const std::optional<SurplusInstance>& prepared = m_ctx.preparedSurplus();
    auto isPrepared = [&](const LiquidationProduct& p) {
        return prepared && prepared->member == p.cidasociad && prepared->product == p.ccoddeducc &&
               prepared->instance == p.cnumdeducc;
    };
    // The filter takes its own copy of the codes because it stays with the list after this method
    // ends. Hidden rows remain reachable through allRows, which is how the custody steps can still
    // find them.
    m_ctx.curdededucaso01.setFilter(
        [codes, isPrepared](const LiquidationProduct& p) { return !hiddenFromGrid(p.ccoddeducc, codes) && !isPrepared(p); });

    m_ctx.curdededucaso01.clear();
    std::vector<LiquidationProduct> origins;
    bool originFound = false, destinationFound = false;
    for (LiquidationProduct& p : rows) {
        if (p.ccoddeducc.trimmed().isEmpty()) continue;
        p.ccustodia = custodyMark(p.ccoddeducc, codes);
        if (isPrepared(p)) p.naplica = 0;
        if (p.ccustodia == u"ORI") {
            // A custody row must not be collected as an ordinary product, so a tick carried over
            // from the last list is dropped here. Its principal and interest go into the custody
            // total instead: 800.00 and 25.50 add 825.50 to vpbn_nmtocusdesp.
            p.naplica = 0;
            v.vpbn_nmtocusdesp += p.nmtoprinci + p.nmtointere;
            originFound = true;
            // The copy for the snapshot has to be taken before the row is moved into the list at
            // the end of the loop.
            if (codes.multi) origins.push_back(p);
        } else if (p.ccustodia == u"DES") {
            p.naplica = 0;
            destinationFound = true;
        }
        m_ctx.curdededucaso01.append(std::move(p));   // the read's row is not looked at again
    }
    if (codes.multi && !writeSnapshot(origins)) {
        m_ctx.curdededucaso01.clear();
        errorlog::recordLast(kScreen, m_conn);
        m_questions.refuse(s("Se produjo una inconsistencia al guardar los saldos de los productos custodia.\n") + sqlErrorMessage(m_conn),
                           kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    // Firm custody needs at least one origin and one destination among the rows read, even though
    // the creation step above already answered that it succeeded. One side alone is refused.
    if (v.vpbc_ccustofirme == u"C" && (!originFound || !destinationFound)) {
        m_questions.refuse(s("El ") + m_memberWord + s(" no cuenta con productos para custodias"), kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    // A reload of this list would read the same rows and do nothing else.
    if (v.vpbc_ccustofirme != u"C" && !codes.multi && !originFound && !destinationFound && !m_in.isClient({"0004"}))
        m_ctx.productsAsLoaded = member();
    return 1;
}

bool LiquidationProducts::appendAhead(std::vector<Connection::Statement>& reads, int needs) {
    m_ahead.clear();
    // These conditions mirror the ones readCandidates sets for its own shared trip, with client
    // 0004 shut out as well, because its surplus dialogs must run before the candidates are
    // judged. The old answers are dropped first, so a false here leaves nothing stale behind.
    if (!chargesFor || !chargesByStatement() || m_conn.inTransaction() || m_in.isClient({"0004"})) return false;
    m_aheadAt = reads.size();
    m_aheadRows = Cursor();
    // The statements keep pointers to cursors that are members of this object, so it must stay
    // alive and in place until the caller has run the reads.
    reads.push_back(candidatesRead(&m_aheadRows));
    reads.push_back(chargesRead(*chargesFor, &m_chargesRows));
    // This must precede the loop below, while the last element is still the charges' statement.
    // Elements are reached by position and not by a kept reference, since adding more may move the
    // vector's storage.
    reads[m_aheadAt].needsRowsOf = reads.back().needsRowsOf = needs;
    if (alongside)
        for (Connection::Statement& st : *alongside) {
            // A dependency inside `alongside` counts from that list's own start and is shifted to
            // its place in `reads`. With three reads already there, the candidates take 3, the
            // charges 4 and the first of `alongside` 5, so a dependency on 0 becomes 5. A
            // statement without one waits for `needs`.
            st.needsRowsOf = st.needsRowsOf >= 0 ? st.needsRowsOf + int(m_aheadAt) + 2 : needs;
            reads.push_back(std::move(st));
        }
    return true;
}

// Undoes appendAhead on the same vector and relies on the position it stored, so it is to be
// called only after that answered true. The vector is cut back to its former length, leaving the
// caller's own reads as they were.
void LiquidationProducts::takeAhead(std::vector<Connection::Statement>& reads) {
    const size_t own = m_aheadAt + 2;
    if (reads.size() < own) return;
    m_ahead.assign(std::make_move_iterator(reads.begin() + std::ptrdiff_t(m_aheadAt)),
                   std::make_move_iterator(reads.begin() + std::ptrdiff_t(own)));
    // Skipped (no member): read again by their own steps, as if never sent.
    const bool answered = !m_ahead[0].skipped;
    if (alongside) {
        for (size_t k = 0; k < alongside->size() && own + k < reads.size(); ++k) {
            Connection::Statement& st = (*alongside)[k];
            st = std::move(reads[own + k]);
            // The shift is reversed: with the candidates at 3, `own` is 5 and a dependency on 5
            // goes back to 0. Anything below 5 was the caller's `needs`, set only for the trip,
            // and returns to -1, meaning no dependency.
            st.needsRowsOf = st.needsRowsOf > int(own) - 1 ? st.needsRowsOf - int(own) : -1;
        }
        alongsideAnswered = answered;
    }
    reads.resize(m_aheadAt);
    // With the answers dropped, readCandidates falls through to its own reads. alongsideAnswered
    // is false in this case too, so the later step's statements are sent again along with them.
    if (!answered) m_ahead.clear();
}

bool LiquidationProducts::readCandidates(std::vector<LiquidationProduct>& rows) {
    const bool termColumn = m_in.hasColumn(s("decdeducci"), s("cahorplazo"));
    const bool liquidatesTerm = termColumn && m_in.hasColumn(s("decdeducci"), s("cliqproaso"));
    Cursor read;
    m_chargesAhead.reset();
    // Taken out and emptied at once, so the same answers can never serve a second load.
    std::vector<Connection::Statement> ahead = std::move(m_ahead);
    m_ahead.clear();
    // The parameters tell whether the answers belong to the member now in the context. If he has
    // changed, they are ignored and the rows are read again by one of the branches below. This
    // comparison must be changed together with the parameters in candidatesRead.
    if (!ahead.empty() && ahead[0].params == Params{member(), s("S")}) {
        // Read in the load's first round trip.
        read = std::move(m_aheadRows);
        m_chargesAhead = std::move(ahead[1]);
        if (!ahead[0].ok) {
            m_failedCandidates = std::move(ahead[0]);
            return false;
        }
    } else if (chargesFor && chargesByStatement() && !m_conn.inTransaction()) {
        // The two own statements take positions 0 and 1, so a dependency inside `alongside` moves
        // up by 2 for the trip and down by 2 afterwards. The statements are moved out and back,
        // which leaves `alongside` holding its answers in the original order.
        std::vector<Connection::Statement> reads{candidatesRead(&read), chargesRead(*chargesFor, &m_chargesRows)};
        const size_t own = reads.size();
        if (alongside && !alongsideAnswered)
            for (Connection::Statement& st : *alongside) {
                if (st.needsRowsOf >= 0) st.needsRowsOf += int(own);
                reads.push_back(std::move(st));
            }
        m_conn.readTogether(reads);
        if (alongside && !alongsideAnswered) {
            for (size_t k = 0; k < alongside->size(); ++k) {
                (*alongside)[k] = std::move(reads[own + k]);
                if ((*alongside)[k].needsRowsOf >= 0) (*alongside)[k].needsRowsOf -= int(own);
            }
            alongsideAnswered = true;
        }
        // A failed charges read does not stop the products here. It is kept with its error, and
        // met_traecargos reports it when it takes the statement.
        m_chargesAhead = std::move(reads[1]);
        if (!reads[0].ok) {
            m_failedCandidates = std::move(reads[0]);
            return false;
        }
    } else if (const Connection::Statement st = candidatesRead(&read); !m_conn.exec(st.sql, st.params, &read)) {
        return false;
    }

    SelectionRules rules;
    rules.localCurrency = m_ctx.values.vpbc_cmonelocal;
    rules.custody = custodyCodes();
    rules.hasTermColumn = termColumn;
    rules.termSavingsOf015600 = liquidatesTerm && m_in.isClient({"015600"});
    // Row i of the copy must match row i of the cursor: the loop judges the cursor's row and then
    // moves the copy with the same index.
    std::vector<LiquidationProduct> copied = records::copyByName(productColumns(), read);
    rows.reserve(rows.size() + copied.size());
    const bool client0354 = m_in.isClient({"0354"});
    // The columns the rules read, found once for all the rows.
    const auto at = [&read](const char* column) { return read.columnIndex(s(column)); };
    const int codeAt = at("ccoddeducc"), instanceAt = at("cnumdeducc"), principalAt = at("nmtoprinci"),
              interestAt = at("nmtointere"), priorityAt = at("cprioridad"), currencyAt = at("ccodmoneda"),
              termAt = at("cahorplazo"), liquidatesTermAt = at("cliqproaso"), noInterestAt = at("cnoliqinte"),
              paymentsAt = at("cnumepagos"), accumulatedAt = at("ninteracum");
    for (int i = 0; i < read.rowCount(); ++i) {
        auto text = [&](int column) { return read.value(i, column).toString(); };
        ProductCandidate c{text(codeAt), read.value(i, principalAt).toDecimal(),
                           read.value(i, interestAt).toDecimal(), text(priorityAt), text(currencyAt),
                           termColumn ? text(termAt) : QString(), liquidatesTerm ? text(liquidatesTermAt) : QString()};
        // A balance computed at this load (client 0004's surplus) stands for the stored one.
        for (const ComputedBalance& b : m_ctx.computedBalances)
            if (b.member == member() && sameProductCode(b.product, c.code)) {
                // Only the half that was worked out replaces the stored one. A computed principal
                // of 1250.00 with no computed interest leaves the interest read from the table. It
                // is done before the listing rule, so a product stored with no balance is judged
                // on its new one.
                if (b.principal) c.principal = *b.principal;
                if (b.interest) c.interest = *b.interest;
            }
        // The surplus instance the firm run prepared stays listed though it is still empty:
        // the surplus posting takes it from the list.
        const std::optional<SurplusInstance>& prepared = m_ctx.preparedSurplus();
        const bool isPrepared = prepared && prepared->member.trimmed() == member() &&
                                sameProductCode(prepared->product, c.code) &&
                                prepared->instance.trimmed() == text(instanceAt).trimmed();
        if (!isPrepared && !listedAtLiquidation(c, rules)) continue;
        LiquidationProduct p = std::move(copied[size_t(i)]);
        p.naplica = 0;
        // The principal comes from the candidate and not from the copied row, so that a computed
        // balance reaches the list.
        p.nmtoprinci = c.principal;
        p.noInterestAtLiquidation = text(noInterestAt).trimmed();
        // Interest is paid only when the catalogue's mark is exactly "N" once trimmed. Any other
        // value, an empty one included, gives zero.
        p.nmtointere = *p.noInterestAtLiquidation == u"N" ? c.interest : Decimal();
        p.dfechainic02 = p.dfechainic.date();
        p.dfecultcap02 = p.dfecultcap.date();
        p.cnumepagos = nextPaymentNumber(text(paymentsAt));
        // Client 0354 pays its product 0009 as the interest accumulated on it.
        if (client0354 && sameProductCode(p.ccoddeducc, s("0009"))) p.nmtoprinci = read.value(i, accumulatedAt).toDecimal();
        rows.push_back(std::move(p));
    }
    return true;
}

// Replaces the member's snapshot inside one transaction, so a failed insert returns before the
// commit. Each origin is stored as principal plus interest, rounded to two decimals. The read that
// follows runs after the commit and fills the amounts of the custody pairs.
bool LiquidationProducts::writeSnapshot(const std::vector<LiquidationProduct>& origins) {
    LiquidationValues& v = m_ctx.values;
    {
        Transaction tx(m_conn);
        if (!tx.ok() || !m_conn.exec(s("DELETE FROM asprmtocus WHERE cidasociad = ?"), {member()})) return false;
        for (const LiquidationProduct& o : origins)
            if (!m_conn.exec(s("INSERT INTO asprmtocus (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci) VALUES (?, ?, ?, ?)"),
                             {member(), o.ccoddeducc, o.cnumdeducc, (o.nmtoprinci + o.nmtointere).rounded(2)}))
                return false;
        if (!tx.commit()) return false;
    }
    Cursor back;
    if (!m_conn.exec(s("SELECT ccoddeducc, nmtoprinci FROM asprmtocus WHERE cidasociad = ?"), {member()}, &back)) return false;
    // The amount found for the origin in position k becomes the destination amount in the same
    // position. If origin 1 was stored with 825.50, vpbn_nmtocusdes[1] becomes 825.50. Positions
    // whose origin has no row keep the zero that met_traeproductos gave them.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < back.rowCount(); ++i)
            if (sameProductCode(back.value(i, s("ccoddeducc")).toString(), v.vpbc_cprocusor[size_t(k)]))
                v.vpbn_nmtocusdes[size_t(k)] = back.value(i, s("nmtoprinci")).toDecimal();
    return true;
}

bool LiquidationProducts::met_nopagarinteresesproducto(std::vector<LiquidationProduct>& rows) {
    Cursor noInterest;
    if (!m_conn.exec(s("SELECT ccoddeducc FROM decdeducci WHERE cpagainliq = ?"), {s("S")}, &noInterest)) {
        errorlog::recordLast(kScreen, m_conn);
        return false;
    }
    for (LiquidationProduct& p : rows)
        for (int i = 0; i < noInterest.rowCount(); ++i)
            if (sameProductCode(p.ccoddeducc, noInterest.value(i, 0).toString())) p.nmtointere = Decimal();
    return true;
}

// Either switch is enough to send the charges through a stored procedure. In that case they cannot
// be read ahead, and both shared round trips are ruled out.
bool LiquidationProducts::chargesByStatement() const {
    return !m_ctx.switches.prp_ccargliqas && m_ctx.switches.prp_cexuspcarg != u"S";
}

Connection::Statement LiquidationProducts::candidatesRead(Cursor* out) const {
    const bool termColumn = m_in.hasColumn(s("decdeducci"), s("cahorplazo"));
    const bool liquidatesTerm = termColumn && m_in.hasColumn(s("decdeducci"), s("cliqproaso"));
    return {candidatesSql(m_conn.isPostgres(), termColumn, liquidatesTerm), {member(), s("S")}, out};
}

// The value is trimmed here, and met_traecargos builds its comparison through this same method, so
// a box value with blanks around it still matches the charges read ahead.
Connection::Statement LiquidationProducts::chargesRead(const QString& id, Cursor* out) const {
    return {s(kChargesSql), {id.trimmed(), s("S"), s("S")}, out};
}

int LiquidationProducts::met_traecargos(const QString& id) {
    LiquidationValues& v = m_ctx.values;
    v.vpbn_cargototal = Decimal();
    m_ctx.curdecodcargo01.clear();

    Cursor read;
    bool ran = false;
    QString failure;
    // The charges read with the candidates, when they were read for this value.
    std::optional<Connection::Statement> ahead = std::move(m_chargesAhead);
    m_chargesAhead.reset();
    // Charges read for another box value are discarded and read again. The charges were already
    // taken out of m_chargesAhead, so a second call in the same load reads them afresh with the
    // balances of that moment.
    if (ahead && ahead->params != chargesRead(id, nullptr).params) ahead.reset();
    if (!chargesByStatement()) {
        const QString procedure = m_ctx.switches.prp_ccargliqas ? s("Usp_Gen_Asociados_CalcCargoLiqAso_Filter")
                                                                 : s("Usp_Gen_Asociados_CalcCargosProdu_Filter");
        QString message;
        ran = ServerCatalog::instance().call(m_conn, procedure, {id, user}, &read, &message);
        if (!ran && !message.isEmpty()) failure = message;
    } else {
        if (ahead) {
            ran = ahead->ok;
            read = m_chargesRows;
        } else {
            const Connection::Statement st = chargesRead(id, &read);
            ran = m_conn.exec(st.sql, st.params, &read);
        }
        // The statement brings the charge's rule and the balances but no amount, so the column is
        // added and worked out row by row. From here on the rows are treated alike, whether they
        // came from the statement or from a procedure.
        if (ran) read.addColumn(s("nmontocargo"));
        if (ran)
            for (int i = 0; i < read.rowCount(); ++i) {
                auto text = [&](const char* column) { return read.value(i, s(column)).toString(); };
                const ChargeRule rule{text("ccalculiqu"), text("cutilporce"), text("caplisaldo"), text("capliinter"),
                                      read.value(i, s("nmtoporcen")).toDecimal(), read.value(i, s("nmontomtos")).toDecimal()};
                read.replace(i, s("nmontocargo"), chargeAmount(rule, read.value(i, s("nprincipal")).toDecimal(),
                                                               read.value(i, s("ninteres")).toDecimal()));
            }
    }
    if (!ran) {
        // Charges read ahead keep their own error, as later statements may have changed the
        // connection's last one. For a procedure its own message is preferred, and the
        // connection's text is used when there is none.
        if (ahead) {
            failure = ahead->error;
            errorlog::record(kScreen, ahead->sql, ahead->error);
        } else {
            if (failure.isEmpty()) failure = m_conn.lastError();
            errorlog::recordLast(kScreen, m_conn);
        }
        m_questions.refuse(s("No se pudieron calcular los cargos de los productos.\n") + failure, kSystem,
                           Dialogs::Icon::Stop);
        return -1;
    }
    std::vector<ProductCharge> charges = records::copyByName(productChargeColumns(), read);
    // The listed rows not ticked collect nothing; the custody rows keep their charges. The
    // list's rows are looked at where they stand (none copied), and only when a charge was read.
    if (!charges.empty()) {
        const std::vector<LiquidationProduct>& listed = m_ctx.curdededucaso01.allRows();
        for (const int i : m_ctx.curdededucaso01.visibleIndexes()) {
            const LiquidationProduct& p = listed[size_t(i)];
            if (p.naplica == 0)
                for (ProductCharge& c : charges)
                    if (c.ccoddeducc == p.ccoddeducc && c.cnumdeducc == p.cnumdeducc) c.nmontocargo = Decimal();
        }
    }
    for (ProductCharge& c : charges) {
        // Each charge is rounded before it is added, so the total equals the sum of the amounts
        // listed. Two charges of 10.004 give 10.00 each and a total of 20.00, where rounding only
        // the sum would give 20.01.
        c.nmontocargo = c.nmontocargo.rounded(2);
        v.vpbn_cargototal += c.nmontocargo;
        m_ctx.curdecodcargo01.append(c);
    }
    return 1;
}

}  // namespace members::liquidation
