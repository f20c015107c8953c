/*
 * Works out and writes the payroll items that collect loans from one member per call: instalments
 * of loans with balance, interest of revolving loans without balance and shares paid by
 * guarantors. calculecreditos runs a Visit inside visitWithBatch. The first visit loads loans,
 * charges and item totals for the whole set of members into MemberReads, and later visits look
 * their rows up there. New items go to the ItemBatch, so a query that has to see them needs
 * flushed() first. A failure is put on the run state with s.fail and travels up as false. The
 * amounts come from loanItemAmortisation and loanItemAmounts, which touch no database.
 */
#include "LoanItems.h"

#include "EarlierPayrolls.h"
#include "ItemBatch.h"
#include "ItemRows.h"
#include "MemberReads.h"
#include "RunPhases.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/loans/LoanCharges.h"
#include "services/loans/RevolvingInterest.h"

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");

using namespace cells;
// Narrows to int, so it suits small counts such as grace instalments and frequency cycles, not
// amounts of money.
int whole(const Cursor& c, int r, const char* col) { return int(amount(c, r, col).toLongLong()); }

// One member's visit: the run's state, the member and the failure path.
class Visit {
public:
    // The cursor must stand on the member's row: the identifier and conditions are taken from it
    // here and trimmed. memberReads and itemBatch are dereferenced, so the run must have set both
    // before a visit is built.
    Visit(Connection& c, PayrollRunState& s, const Cursor& members)
        : c(c), s(s), reads(*s.memberReads), batch(*s.itemBatch),
          member(members.value(QStringLiteral("cidasociad")).toString().trimmed()),
          labour(members.value(QStringLiteral("ccondlabor")).toString().trimmed()),
          condition(members.value(QStringLiteral("ccondasoci")).toString().trimmed()),
          transitT(s.parameter(QStringLiteral("caplicintt")) == QLatin1String("S")),
          transitP(s.parameter(QStringLiteral("caplicintp")) == QLatin1String("S")),
          blockedNotSent(s.parameter(QStringLiteral("callcredit")) == QLatin1String("N")),
          byLabourOrCondition((s.parameter(QStringLiteral("cutilconla")) == QLatin1String("S") &&
                               labour == s.parameter(QStringLiteral("ccondlabor"))) ||
                              (s.parameter(QStringLiteral("cutilstatu")) == QLatin1String("S") &&
                               condition == s.parameter(QStringLiteral("ccondasoci")))) {}

    bool run();

private:
    Connection& c;
    PayrollRunState& s;
    MemberReads& reads;
    ItemBatch& batch;
    // Members are initialised in the order they are declared, and byLabourOrCondition is computed
    // from labour and condition, so these must stay declared before it.
    const QString member, labour, condition;
    // The run's parameters every loan's decisions compare with, read once per member:
    // the amortisation in transit ("T") and pending ("P") taken off the balance, a
    // blocked loan not sent, and the member's labour condition or condition not sent.
    const bool transitT, transitP, blockedNotSent, byLabourOrCondition;

    // What the run kept is written before a read that must see it.
    bool flushed() {
        // The batch hands back its own error text, so this path reports that text instead of going
        // through engineFailed(), which takes it from the connection.
        QString error;
        if (batch.flush(c, &error)) return true;
        errorlog::record(kScreen, c.lastStatement(), error);
        s.fail(sqlErrorMessage(error));
        return false;
    }

    // The engine failed: its text (logged with the statement) fails the employer.
    bool engineFailed() {
        // Must come before another statement runs on the connection, because the log takes the
        // last statement and last error from it. The false lets a caller fail and leave in one
        // return.
        errorlog::record(kScreen, c.lastStatement(), c.lastError());
        s.fail(sqlErrorMessage(c));
        return false;
    }
    // The given text is what the run reports; the engine's own error goes only to the log.
    bool failWith(const QString& text) {
        errorlog::record(kScreen, c.lastStatement(), c.lastError());
        s.fail(text);
        return false;
    }
    // A half-open range that matches a cut-off stored with a time of day: for 15 June it gives
    // from 15 June 00:00 up to, but not including, 16 June 00:00.
    Params cutDay() const { return {midnight(s.vlodfecha_corte), midnight(s.vlodfecha_corte.addDays(1))}; }
    // A count of the statement; none when it failed.
    std::optional<qint64> count(const QString& sql, const Params& p) {
        // An empty optional means the statement failed and 0 means nothing was counted, so callers
        // test the optional before they read the number.
        Cursor r;
        if (!c.exec(sql, p, &r)) return std::nullopt;
        return r.isEmpty() ? 0 : r.value(0, 0).toInt();
    }
    // A sum, null when no row matched; none when the read failed.
    std::optional<Value> sum(const QString& sql, const Params& p) {
        // Two levels of absence: an empty optional is a failed read, while an optional holding a
        // null Value is a read that matched no rows.
        Cursor r;
        if (!c.exec(sql, p, &r)) return std::nullopt;
        return r.isEmpty() ? Value() : r.value(0, 0);
    }
    // The commitment of an operation: its items of the employer and type with the given
    // statuses and caplicareg "S"; null (not zero) when none matched.
    std::optional<Value> commitment(const QString& op, const QString& statuses) {
        // The statuses are put into the text of the statement, not bound, so they must be a quoted
        // list written in the code, such as 'P', 'T'.
        return sum(QStringLiteral("SELECT SUM(nsaldoactu) FROM plenvitran WHERE cnumoperac = ? AND cinstuasoc = ? AND"
                                  " ctipoplani = ? AND cstatuspla IN (%1) AND caplicareg = 'S'")
                       .arg(statuses),
                   {op, s.vlocinsti, s.vloccodplanilla});
    }
    // A null sum is not zero. An operation with no matching items therefore takes the same path as
    // one with a commitment, and its guarantors pay their stored deduction.
    static bool isZero(const Value& v) { return !v.isNull() && v.toDecimal().isZero(); }

    // The second update runs only when the first succeeded. It is called after the item has been
    // handed to the batch, so a loan that gets no item keeps its position in the frequency.
    bool frequency(const QString& op, std::optional<int> next, int cycle) {
        if (!met_actualizarfrecuenciaenvio(c, s, member, op, next, cycle) ||
            !met_actualizarfrecuenciaenvio2(c, s, member, op, QString(), QString(), QString()))
            return engineFailed();
        return true;
    }
    // Member and debtor start as the visited member, and each guarantor path replaces one of them:
    // shares() sets the member to the guarantor, and guarantorSide() sets the debtor to the
    // borrower. Both end with the guarantor paying an item whose debtor is the borrower.
    NewItem baseItem(const QString& op, const QString& line) const {
        NewItem i;
        i.member = member;
        i.debtor = member;
        i.operation = op;
        i.line = line;
        i.generic = line;
        i.movement = s.prp_ccodconcep;
        return i;
    }
    // Success means that the batch took the item, not that a query can already find it; flushed()
    // has to come between the two.
    bool write(const NewItem& i) {
        QString error;
        if (batch.addItem(s, i, &error)) return true;
        errorlog::record(kScreen, c.lastStatement(), error);
        s.fail(sqlErrorMessage(error));
        return false;
    }

    bool loan(const Cursor& loans, int r);
    bool liveLoans(Cursor* loans);
    bool guarantorsCollect(const QString& op, const Cursor& loans, int r, bool* through);
    bool graceCounts(const QString& op, const Cursor& loans, int r, qint64 pending, qint64 applied, bool* inGrace);
    bool interestPeriod(const QString& op, const Cursor& loans, int r, const Decimal& interest, NewItem* item);
    bool shares(const QString& op, const Cursor& loans, int r, const NewItem& loanItem, const Decimal& total);
    bool revolvingItems();
    bool guarantorSide();
};

// The loans of the visit (of the members of `reads`, ordered by member and operation).
QString loanQuery(const PayrollRunState& s, const QString& members) {
    // The columns feed loan(), interestPeriod() and the calculation of the period's charges, so
    // dropping one affects all three. The left joins keep a loan that has no action code or no
    // frequency row, whose columns then come back null. A loan whose line is not in crcodlinea is
    // not read.
    QString sql = QStringLiteral(
        "SELECT p.cidasociad, p.cnumoperac, p.ncuotapres, p.nsaldocred, p.namortiact, p.nintereact, p.npolizactu,"
        " p.cbloqplani, p.npergracia, p.npagosefec, p.ccodigoges, p.ccodigolin, p.carregload, p.cformapago, p.cccuotacre,"
        " p.caplicafia AS cfiaperm, p.dfechaform, p.nprincapro, p.nmontoapro, p.dfepagreal, p.dfeproxabo, p.ninterevol, l.csolointer, l.cvarfecini,"
        " l.ccanceinte, l.ccrerevolu, g.caplicafia AS caplicafia, f.nPeriodici AS nperiodici, f.nEstatus AS nestatus"
        " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
        " LEFT JOIN crcodgesti g ON g.ccodigoges = p.ccodigoges"
        " LEFT JOIN PLFrecEnvi f ON f.cidasociad = p.cidasociad AND f.cnumoperac = p.cnumoperac"
        " WHERE p.cfrecupago = ? AND p.dfeprimabo < ? AND p.nsaldocred > 0 AND ");
    // Completes the trailing AND. The clauses added below carry no placeholders, so the parameters
    // of this condition stay the last ones.
    sql += members;
    if (s.isClient(QStringLiteral("0020")) && s.prp_exreinfutu == QLatin1String("S"))
        sql += QStringLiteral(" AND l.ccreinfutu = 'N'");
    // Without this clause the loans with payment form V are read as well, and loan() writes their
    // items marked as not sent.
    if (s.payrollPaidOnly()) sql += QStringLiteral(" AND p.cformapago <> 'V'");
    // Any value other than S leaves out the deactivated lines, whereas blockedNotSent looks for
    // exactly N. A line with a null mark counts as active.
    if (s.parameter(QStringLiteral("callcredit")) != QLatin1String("S"))
        sql += QStringLiteral(" AND COALESCE(l.cdesactlin, 'N') <> 'S'");
    // Client 0120: a loan whose loan items in transit and pending already cover its balance.
    if (s.isClient(QStringLiteral("0120")))
        sql += QStringLiteral(
            " AND NOT (EXISTS (SELECT 1 FROM plenvitran t WHERE t.cnumoperac = p.cnumoperac AND t.cstatuspla = 'T' AND"
            " t.corigdeduc = 'CR') AND (SELECT COALESCE(SUM(t.nmtoamorti), 0) FROM plenvitran t WHERE t.cnumoperac ="
            " p.cnumoperac AND t.corigdeduc = 'CR' AND t.cstatuspla IN ('T', 'P')) >= p.nsaldocred)");
    // A member's loans are later addressed as a range of consecutive rows, which works only while
    // the rows come sorted by member.
    sql += QStringLiteral(" ORDER BY p.cidasociad, p.cnumoperac");
    return sql;
}

Params loanParams(const PayrollRunState& s, const Params& members) {
    // Same order as the question marks in loanQuery: payroll type, day after the cut-off, then the
    // members. The strict comparison with the next midnight lets in a loan first due at any hour
    // of the cut-off day.
    Params p{s.vloccodplanilla, QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0))};
    p.insert(p.end(), members.begin(), members.end());
    return p;
}

// The bar keeps pairs apart: member 12 with operation 3 gives 12|3 and member 1 with operation 23
// gives 1|23, where plain joining would give 123 for both. Both parts must be trimmed, as they are
// when the map is filled.
QString key(const QString& a, const QString& b) { return a + u'|' + b; }

// The members (first column) a read names.
bool memberSet(Connection& c, const QString& sql, const Params& p, QSet<QString>* out) {
    Cursor r;
    if (!c.exec(sql, p, &r)) return false;
    // Trimmed because the visits look for their own trimmed identifier in the set.
    for (int k = 0; k < r.rowCount(); ++k) out->insert(r.value(k, 0).toString().trimmed());
    return true;
}

// The loans of the members read, their items by operation and the members who pay
// shares as guarantors or have revolving loans without balance: false with the
// engine's text (or the step's own message) in *error.
bool readLoans(Connection& c, const PayrollRunState& s, MemberReads& reads, QString* error) {
    // The flag is set only after the last read has succeeded, so a load that stopped halfway is
    // not taken for a finished one.
    if (reads.loansRead) return true;
    const Params& members = reads.memberParams();
    if (!c.exec(loanQuery(s, reads.members(QStringLiteral("p.cidasociad"))), loanParams(s, members), &reads.loans)) {
        *error = sqlErrorMessage(c);
        return false;
    }
    reads.loanRows = MemberReads::rowsByMember(reads.loans, QStringLiteral("cidasociad"));
    // The charges of the period of every loan read; when that read fails, each loan asks
    // for its own and fails with its message. The loans as they are now are the rows just
    // read (they carry the columns the charges are worked out on); those of a closing's
    // snapshot are read from it.
    s.lap(QStringLiteral("lecturas de créditos"));
    bool charged;
    if (s.historicClosing.trimmed().isEmpty()) {
        charged = loans::fun_cargosperiodoOfLoans(c, reads.loans, &reads.periodCharges);
    } else {
        QStringList operations;
        for (int r = 0; r < reads.loans.rowCount(); ++r)
            operations << reads.loans.value(r, QStringLiteral("cnumoperac")).toString().trimmed();
        charged = loans::fun_cargosperiodoMany(c, operations, &reads.periodCharges, s.historicClosing);
    }
    // With the map empty, the lookup in loan() finds nothing for any operation and falls back to
    // one read per loan. Leftovers of a failed read would be used as if they were complete.
    if (!charged) reads.periodCharges.clear();
    s.lap(QStringLiteral("cargos del período"));
    const Params day = dayOf(s.vlodfecha_corte);
    // The select list comes before the WHERE in the text, so its values go first: the two limits
    // of the cut-off day, then the payroll type and the cut-off's midnight for the MAX, and the
    // members at the end.
    Params p{day[0], day[1], s.vloccodplanilla, QDateTime(s.vlodfecha_corte, QTime(0, 0))};
    p.insert(p.end(), members.begin(), members.end());
    Cursor items;
    // One pass gathers the counts and sums that loan() and interestPeriod() need. It groups by
    // member as well as operation because a guarantor's share carries the borrower's operation.
    // The columns are read below by position, from 2 to 8, so a change of order here must be
    // repeated there.
    if (!c.exec(QStringLiteral("SELECT t.cnumoperac, t.cidasociad,"
                               " SUM(CASE WHEN t.dfechacort >= ? AND t.dfechacort < ? AND t.corigaplic NOT IN ('T', 'P')"
                               " THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN t.cstatuspla = 'T' THEN t.nmtoamorti END),"
                               " SUM(CASE WHEN t.cstatuspla = 'P' THEN t.nmtoamorti END),"
                               " SUM(CASE WHEN t.cstatuspla = 'P' THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN t.cstatuspla = 'P' AND t.caplicareg = 'S' THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN t.cstatuspla = 'A' AND t.nsaldoactu = 0 THEN 1 ELSE 0 END),"
                               " MAX(CASE WHEN t.ctipoplani = ? AND t.dfechacort < ? AND t.cstatuspla <> 'U' THEN"
                               " t.dfechacort END)"
                               " FROM plenvitran t WHERE t.cnumoperac IN (SELECT p.cnumoperac FROM crprestamo p WHERE ") +
                    reads.members(QStringLiteral("p.cidasociad")) +
                    QStringLiteral(" AND p.nsaldocred > 0) GROUP BY t.cnumoperac, t.cidasociad"),
                p, &items)) {
        *error = sqlErrorMessage(c);
        return false;
    }
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString op = items.value(r, 0).toString().trimmed();
        MemberReads::OperationItems& mine = reads.operationItems[key(items.value(r, 1).toString().trimmed(), op)];
        mine.otherOrigin = items.value(r, 2).toInt();
        mine.transitT = items.value(r, 3).toDecimal();
        mine.transitP = items.value(r, 4).toDecimal();
        mine.pending = items.value(r, 5).toInt();
        // The latest earlier cut-off of this payroll type, leaving out items with status U;
        // interestPeriod() starts the new period on the day after it.
        mine.earlier = items.value(r, 8).toDate();
        // Added up over the members of the operation, unlike the entry above, which belongs to one
        // member. If the borrower has 2 pending items that apply and a guarantor has 1,
        // pendingApplying ends at 3.
        MemberReads::OperationCounts& all = reads.operationCounts[op];
        all.pendingApplying += items.value(r, 6).toInt();
        all.appliedPaid += items.value(r, 7).toInt();
    }
    // Uses the conditions of the query in guarantorSide(). A member missing from this set never
    // gets there, so a change to one query must be made in the other.
    if (!memberSet(c,
                   QStringLiteral("SELECT DISTINCT g.cidasociad FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac ="
                                  " g.cnumoperac WHERE g.ctipofiado = 'I' AND g.ndeduccion > 0 AND g.cdeduccred = 'S' AND"
                                  " p.nsaldocred > 0 AND ") +
                       reads.members(QStringLiteral("g.cidasociad")),
                   members, &reads.guarantors)) {
        *error = sqlErrorMessage(c);
        return false;
    }
    // These are the conditions of revolvingItems() applied to the whole set of members, and only
    // those found here run that step. The two must stay alike. Without prp_tienerevo the set stays
    // empty and nothing is read.
    Params revolving{QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0))};
    revolving.insert(revolving.end(), members.begin(), members.end());
    if (s.prp_tienerevo &&
        !memberSet(c,
                   QStringLiteral("SELECT DISTINCT p.cidasociad FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin ="
                                  " p.ccodigolin WHERE l.ccrerevolu = 'S' AND COALESCE(l.cdesactlin, 'N') <> 'S' AND"
                                  " p.nsaldocred = 0 AND p.dfeprimabo < ? AND ") +
                       reads.members(QStringLiteral("p.cidasociad")),
                   revolving, &reads.revolvingMembers)) {
        *error = QStringLiteral("No fue posible consultar la tabla de Créditos Revolutivos.");
        return false;
    }
    reads.loansRead = true;
    return true;
}

bool Visit::liveLoans(Cursor* loans) {
    // Client 0120's filter counts the items of the operation, which earlier members'
    // shares may have added: read after they are written.
    if (!flushed()) return false;
    // The same query as the shared read, narrowed to one member, so the caller walks its cursor
    // from row 0 to the end.
    if (!c.exec(loanQuery(s, QStringLiteral("p.cidasociad = ?")), loanParams(s, {member}), loans)) return engineFailed();
    return true;
}

// Goes through the member's own loans, then the revolving ones without balance, then what the
// member owes as guarantor of others. The first false ends the visit, and the reason is already on
// the run state by then.
bool Visit::run() {
    if (!reads.loansRead) {
        // The first member's visit reads for all.
        s.lap(QStringLiteral("cuotas de productos"));
        QString error;
        if (!readLoans(c, s, reads, &error)) return failWith(error);
        s.lap(QStringLiteral("lecturas de créditos"));
    }
    Cursor own;
    const Cursor* loans = &reads.loans;
    MemberReads::Rows rows = MemberReads::rowsOf(reads.loanRows, member);
    // Only the loan rows are read afresh for this client. The item totals and the charges of the
    // period still come from the shared read, and an operation absent from the charges asks for
    // its own in loan().
    if (s.isClient(QStringLiteral("0120"))) {
        if (!liveLoans(&own)) return false;
        loans = &own;
        rows = {0, own.rowCount()};
    }
    for (int r = rows.first; r < rows.second; ++r)
        if (!loan(*loans, r)) return false;
    if (s.prp_tienerevo && reads.revolvingMembers.contains(member) && !revolvingItems()) return false;
    if (reads.guarantors.contains(member) && !guarantorSide()) return false;
    s.lap(QStringLiteral("cuotas de créditos"));
    return true;
}

// Returning true without writing is how a loan is skipped; false is kept for failures. The steps
// depend on each other: charges are summed before the amounts are worked out, the item is written
// before the frequency moves, and shares() comes last because it counts the item just written.
bool Visit::loan(const Cursor& loans, int r) {
    const QString op = text(loans, r, "cnumoperac");
    const QString line = text(loans, r, "ccodigolin");
    // What an earlier run of this cut-off left touched stays as it is.
    if (s.keptOperations.contains(op)) return true;
    // Instalments paid ahead (clients 0362, 0478, 0114) are asked of a server procedure
    // that this system does not have: that skip does not run.
    // Client 0040: formalised today with nothing calculated.
    if (s.isClient(QStringLiteral("0040")) && amount(loans, r, "namortiact").isZero() &&
        amount(loans, r, "nintereact").isZero() && loans.value(r, QStringLiteral("dfechaform")).toDate() == s.today)
        return true;
    // Client 0011 keeping the interest already calculated: the earlier loan item stays.
    if (s.isClient(QStringLiteral("0011")) && s.prp_vlolskip) {
        const Params day = cutDay();
        const auto kept = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND corigdeduc = 'CR' AND"
                                               " cnumoperac = ? AND dfechacort >= ? AND dfechacort < ?"),
                                {member, op, day[0], day[1]});
        if (!kept) return failWith(QStringLiteral("Hubo problemas para validar planillas"));
        if (*kept > 0) return true;
    }
    // Both entries show the table as the shared read found it, so items written since then are not
    // in them. An operation without items gets a default entry.
    const MemberReads::OperationItems mine = reads.operationItems.value(key(member, op));
    const MemberReads::OperationCounts all = reads.operationCounts.value(op);
    // An item of another origin (an instalment paid ahead at the cash desk) for this cut-off.
    if (mine.otherOrigin > 0) return true;
    // Amortisation in transit.
    Decimal transit;
    // Each status counts only if its parameter is S. With 200 in status T and 100 in status P, the
    // transit is 200 when only caplicintt is S, and 300 when both are.
    if (transitT) transit += mine.transitT;
    if (transitP) transit += mine.transitP;
    // The pending and applied counts of the operation, whoever the member.
    const qint64 pending = all.pendingApplying;
    const qint64 applied = all.appliedPaid;
    // The pending items' marks.
    const bool blocked = yes(loans, r, "cbloqplani");
    const bool atDesk = text(loans, r, "cformapago") == QLatin1String("V");
    const QString mark = blocked || atDesk ? QStringLiteral("N") : QStringLiteral("S");
    // Done before the balance is tested, so the earlier pending items get the loan's present mark
    // even when no new item follows. The count from the shared read spares the statement when
    // there is nothing pending.
    if (mine.pending > 0 &&
        !c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = ?, caplicareg = ? WHERE cidasociad = ? AND cnumoperac = ?"
                               " AND cstatuspla = 'P'"),
                {mark, mark, member, op}))
        return engineFailed();

    LoanItemInputs in;
    in.balance = amount(loans, r, "nsaldocred");
    in.instalment = amount(loans, r, "ncuotapres");
    in.amortisation = amount(loans, r, "namortiact");
    in.interest = amount(loans, r, "nintereact");
    in.policy = amount(loans, r, "npolizactu");
    in.transit = transit;
    in.interestOnly = yes(loans, r, "csolointer");
    // Nothing is left to collect once the items in transit cover the balance: a balance of 300
    // with 300 in transit writes no item.
    if (!(in.balance - in.transit > Decimal(0))) return true;
    bool through = false;
    if (!guarantorsCollect(op, loans, r, &through)) return false;
    if (!graceCounts(op, loans, r, pending, applied, &in.inGrace)) return false;
    // fun_interevol on the loan's row as read: a revolving line's interest, at most the
    // amortisation and interest when those are given.
    const Decimal formed = loanItemAmortisation(in);
    // A negative result tells loanItemAmounts that the loan has no revolving interest. The
    // amortisation passed in depends on the grace flag, so graceCounts() must already have run.
    in.revolving = loans::revolvingItemInterest(text(loans, r, "ccrerevolu"), amount(loans, r, "ninterevol"),
                                                formed + in.interest > Decimal(0), formed, in.interest);
    in.roundUpCharges = s.isClient(QStringLiteral("0044"));

    // The sending mark.
    const int cycle = whole(loans, r, "nperiodici");
    const Value storedPosition = loans.value(r, QStringLiteral("nestatus"));
    // A null position is passed on as none, not as 0, so that a loan without a frequency row is
    // told apart from one stored at position 0.
    const std::optional<int> next =
        nextFrequencyPosition(storedPosition.isNull() ? std::nullopt : std::optional<int>(storedPosition.toInt()), cycle);
    // With a cycle of 3, a next position of 2 holds the item back and 3 lets it go; an empty next
    // position does not hold it. A loan collected through its guarantors is held too, because
    // shares() writes what they pay.
    const bool notSent = (blocked && blockedNotSent) || byLabourOrCondition || through || (next && *next != cycle) || atDesk;

    // The charges of the period, each written as a row of the item.
    Cursor charges;
    const auto read = reads.periodCharges.constFind(op);
    const QString message = read != reads.periodCharges.constEnd()
                                ? QString()
                                : loans::fun_cargosperiodo(c, op, charges, false, false, s.historicClosing);
    if (read != reads.periodCharges.constEnd()) charges = *read;
    // An empty message stands for success, both for the fallback read and for charges found in the
    // map.
    if (!message.isEmpty()) {
        s.fail(message);
        return false;
    }
    for (int k = 0; k < charges.rowCount(); ++k) {
        const Decimal a = amount(charges, k, "nmtocargos");
        if (a.isZero()) continue;
        // For this client a charge marked as an exception waits until its start date is reached:
        // it gets no row and is left out of the total.
        if (s.isClient(QStringLiteral("0035")) && yes(charges, k, "cexcepcion") &&
            charges.value(k, QStringLiteral("dfechainic")).toDate() > s.vlodfecha_corte)
            continue;
        QString error;
        if (!batch.addCharge(s, member, QStringLiteral("CR"), op, op, text(charges, k, "ccodigocar"), a, &error)) {
            errorlog::record(kScreen, c.lastStatement(), error);
            s.fail(sqlErrorMessage(error));
            return false;
        }
        // Adds exactly the charges that got a row, and must finish before loanItemAmounts puts the
        // sum into the item's total.
        in.charges += a;
    }
    const LoanItemAmounts amounts = loanItemAmounts(in);

    NewItem item = baseItem(op, line);
    item.amortisation = amounts.amortisation;
    item.interest = amounts.interest;
    item.policy = in.policy;
    item.charges = amounts.charges;
    item.total = amounts.total;
    // Whether the item applies depends on the block alone, while sending depends on more. A loan
    // paid at the desk gets a new item that applies but is not sent.
    item.applies = blocked ? QStringLiteral("N") : QStringLiteral("S");
    item.sent = notSent ? QStringLiteral("N") : QStringLiteral("S");
    item.action = text(loans, r, "ccodigoges");
    item.arrangement = text(loans, r, "carregload").isEmpty() ? QStringLiteral("N") : text(loans, r, "carregload");
    if (!interestPeriod(op, loans, r, amounts.interest, &item)) return false;
    // A loan in its grace instalments on a line without commitments during grace is
    // written applied, every amount 0 (its charge rows keep theirs).
    const int grace = whole(loans, r, "npergracia");
    // With 3 grace instalments, 1 paid and 1 applied, 2 is below 3 and the item is emptied; with 2
    // applied the sum reaches 3 and the item keeps its amounts.
    if (yes(loans, r, "cvarfecini") && (text(loans, r, "ccanceinte") == QLatin1String("N") || s.isClient(QStringLiteral("0220"))) &&
        grace > 0 && whole(loans, r, "npagosefec") + applied < grace) {
        item.status = QStringLiteral("A");
        // Only the item is cleared. The worked-out amounts stay as they were, and shares()
        // receives their total further down.
        item.amortisation = item.interest = item.policy = item.charges = item.total = Decimal(0);
    }
    // Under the employer's control of the sending, every item of the loan (this one too)
    // takes the fortnight's mark.
    if (s.cenviddcon == QLatin1String("S")) item.sent = fortnightMark(s.vlodfecha_corte);
    if (!write(item)) return false;
    // Tests the item after the grace step, so an amortisation cleared there counts as zero, and so
    // does one such as 0.004 that rounds to 0.00.
    if (s.isClient(QStringLiteral("0035")) && yes(loans, r, "cccuotacre") && item.amortisation.rounded(2).isZero() &&
        !c.exec(QStringLiteral("UPDATE crprestamo SET ccontrolcc = 'S' WHERE cidasociad = ? AND cnumoperac = ?"), {member, op}))
        return engineFailed();
    if (!frequency(op, next, cycle)) return false;
    // Takes the worked-out total instead of the item's, which the grace step may have set to zero.
    if (through && !shares(op, loans, r, item, amounts.total)) return false;
    return true;
}

// The answer goes into through, and the return value only tells whether the reads worked. The
// action code or the loan itself must allow collection from guarantors; then one guarantor with a
// deduction is enough, or, except for client 0068, one agreed deduction.
bool Visit::guarantorsCollect(const QString& op, const Cursor& loans, int r, bool* through) {
    *through = false;
    if (!yes(loans, r, "caplicafia") && !yes(loans, r, "cfiaperm")) return true;
    const auto guarantors = count(QStringLiteral("SELECT COUNT(*) FROM crgarafidu WHERE cnumoperac = ? AND ctipofiado = 'I'"
                                                 " AND ndeduccion > 0"),
                                  {op});
    if (!guarantors) return engineFailed();
    if (*guarantors > 0) {
        *through = true;
        return true;
    }
    if (s.isClient(QStringLiteral("0068"))) return true;
    const auto agreed = count(QStringLiteral("SELECT COUNT(*) FROM crcuotadeu WHERE cnumoperac = ?"), {op});
    if (!agreed) return engineFailed();
    *through = *agreed > 0;
    return true;
}

// While inGrace is true, loanItemAmortisation gives 0 and the loan collects no principal. A loan
// without grace instalments is answered without a query.
bool Visit::graceCounts(const QString& op, const Cursor& loans, int r, qint64 pending, qint64 applied, bool* inGrace) {
    const int grace = whole(loans, r, "npergracia");
    *inGrace = false;
    if (grace <= 0) return true;
    if (s.isClient(QStringLiteral("0020"))) {
        // Counts the items of the operation in transit too, earlier members' shares among them.
        if (!flushed()) return false;
        const auto n = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cnumoperac = ? AND cstatuspla IN ('P', 'T',"
                                            " 'A') AND caplicareg = 'S'"),
                             {op});
        if (!n) return engineFailed();
        *inGrace = *n < grace;
        return true;
    }
    const qint64 paid = whole(loans, r, "npagosefec");
    *inGrace = paid + pending < grace && applied + pending < grace;
    // Both sums must stay below the grace. With a grace of 6, 4 paid, 3 applied and 1 pending, the
    // sums are 5 and 4 and the loan is in grace; a second pending item makes the first sum 6 and
    // ends it.
    return true;
}

// Start and end receive the same date here: after an earlier cut-off of 15 June, both are 16 June.
// With no earlier item, clients other than E012 take the loan's formation date.
bool Visit::interestPeriod(const QString& op, const Cursor& loans, int r, const Decimal& interest, NewItem* item) {
    item->interestTotal = interest;
    const QDate last = reads.operationItems.value(key(member, op)).earlier;
    if (last.isValid()) {
        item->periodStart = item->periodEnd = last.addDays(1);
        return true;
    }
    if (!s.isClient(QStringLiteral("E012"))) {
        item->periodStart = item->periodEnd = loans.value(r, QStringLiteral("dfechaform")).toDate();
        return true;
    }
    // A loan whose only transaction is the instalment deducted when it was approved takes
    // its period from the dates of that payment.
    Cursor groups;
    if (!c.exec(QStringLiteral("SELECT l.ccuotxadel, t.corigmovim, COUNT(*) FROM crregitran t JOIN crcodlinea l ON"
                               " l.ccodigolin = t.ccodigolin WHERE t.cnumoperac = ? GROUP BY l.ccuotxadel, t.corigmovim"),
                {op}, &groups))
        return engineFailed();
    // One group with a count of 1 is what proves a single transaction: two of the same origin give
    // one group with a count of 2, and two of different origins give two groups. When the test
    // fails, the item's period is left as it was.
    if (groups.rowCount() == 1 && text(groups, 0, "ccuotxadel") == QLatin1String("S") &&
        groups.value(0, 1).toString().trimmed() == QLatin1String("16") && groups.value(0, 2).toInt() == 1) {
        item->periodStart = loans.value(r, QStringLiteral("dfepagreal")).toDate();
        item->periodEnd = loans.value(r, QStringLiteral("dfeproxabo")).toDate();
        // Keeps the operation and its two dates on the run state, with the dates as day/month/year
        // text.
        s.cur_cuotxadel.appendNamed({{QStringLiteral("cnumoperac"), op},
                                     {QStringLiteral("dfepagreal"), item->periodStart.toString(QStringLiteral("dd/MM/yyyy"))},
                                     {QStringLiteral("dfeproxabo"), item->periodEnd.toString(QStringLiteral("dd/MM/yyyy"))}});
    }
    return true;
}

// Writes what the guarantors pay for the visited borrower, then the borrower's own agreed
// deduction if there is one. The loan item must already be in the batch, since the flush below
// makes it visible to the queries that follow.
bool Visit::shares(const QString& op, const Cursor& loans, int r, const NewItem& loanItem, const Decimal& total) {
    const QString line = text(loans, r, "ccodigolin");
    const QString action = text(loans, r, "ccodigoges");
    const bool fixed = s.parameter(QStringLiteral("ccobrofijo")) == QLatin1String("S");
    const Params day = cutDay();
    // The commitment and the shares already written count this run's items.
    if (!flushed()) return false;
    // After the flush this reaches the loan item just written as well, if it is pending, so the
    // borrower's pending items are not sent while the guarantors pay.
    if (!c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = 'N' WHERE cidasociad = ? AND cnumoperac = ? AND"
                               " cstatuspla = 'P'"),
                {member, op}))
        return engineFailed();
    const auto committed = commitment(op, QStringLiteral("'P', 'T'"));
    if (!committed) return engineFailed();
    // Three outcomes follow. A null or non-zero commitment charges the stored deduction, a zero
    // one with fixed collection charges the loan's total, and a zero one without it charges
    // nothing.
    const bool zero = isZero(*committed);
    Cursor guarantors;
    // Limited to guarantors of the employer and payroll type being run. Others are not charged
    // from the borrower's visit.
    if (!c.exec(QStringLiteral("SELECT g.cidasociad, g.ndeduccion FROM crgarafidu g JOIN asmaestras a ON a.cidasociad ="
                               " g.cidasociad WHERE g.cnumoperac = ? AND g.ctipofiado = 'I' AND g.ndeduccion > 0 AND"
                               " a.cinstuasoc = ? AND a.ctipoplani = ? ORDER BY g.cidasociad"),
                {op, s.vlocinsti, s.vloccodplanilla}, &guarantors))
        return engineFailed();
    for (int g = 0; g < guarantors.rowCount(); ++g) {
        const QString guarantor = text(guarantors, g, "cidasociad");
        Decimal share;
        if (zero) {
            if (!fixed) continue;
            // Each guarantor takes the whole total, not a fraction: a total of 120 with two
            // guarantors gives two items of 120.
            share = total;
        } else {
            share = amount(guarantors, g, "ndeduccion");
        }
        const auto found = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cinstuasoc = ? AND"
                                                " ctipoplani = ? AND dfechacort >= ? AND dfechacort < ? AND cnumoperac = ?"),
                                 {guarantor, s.vlocinsti, s.vloccodplanilla, day[0], day[1], op});
        if (!found) return engineFailed();
        // A guarantor who already has an item of this operation for the cut-off is passed over, so
        // repeating the calculation does not add a second share.
        if (*found > 0) continue;
        NewItem item = baseItem(op, line);
        item.member = guarantor;
        item.amortisation = item.total = share;
        item.action = action;
        if (!write(item)) return false;
        // Stores the share just charged as the guarantor's deduction, rounded to two decimals.
        // guarantorSide() reads the same column when it writes an item.
        if (zero &&
            !c.exec(QStringLiteral("UPDATE crgarafidu SET ndeduccion = ? WHERE cnumoperac = ? AND cidasociad = ? AND"
                                   " ctipofiado = 'I' AND ndeduccion > 0"),
                    {share.rounded(2), op, guarantor}))
            return engineFailed();
    }
    // The borrower's agreed deduction.
    if (s.isClient(QStringLiteral("0068"))) return true;
    Cursor agreed;
    if (!c.exec(QStringLiteral("SELECT ncuotadedu, dfechavenc FROM crcuotadeu WHERE cnumoperac = ? AND cestadoact = '1'"),
                {op}, &agreed))
        return engineFailed();
    if (agreed.isEmpty()) return true;
    const QDate until = agreed.value(0, 1).toDate();
    // The last day of the agreement still counts: with an end date of 30 June, a cut-off of 30
    // June is deducted and one of 1 July is not. An agreement without a valid date deducts
    // nothing.
    if (!until.isValid() || s.vlodfecha_corte > until) return true;
    Decimal deduction;
    if (!zero)
        deduction = amount(agreed, 0, "ncuotadedu");
    else if (fixed)
        deduction = total;
    else
        return true;
    // An agreed deduction of this cut-off already written (kept from an earlier run) is
    // not written again: the member's items of the operation without interest, policy
    // or charges that do not apply, other than the loan item just written.
    const auto same = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cinstuasoc = ? AND"
                                           " ctipoplani = ? AND dfechacort >= ? AND dfechacort < ? AND cnumoperac = ? AND"
                                           " corigdeduc = 'CR' AND caplicareg = 'N' AND nmtointere = 0 AND nmtopoliza = 0"
                                           " AND nmtocargos = 0"),
                            {member, s.vlocinsti, s.vloccodplanilla, day[0], day[1], op});
    if (!same) return engineFailed();
    // Repeats the conditions of the count above on the loan item, which the flush has made visible
    // to it. If one of them changes, the other must follow.
    const bool loanItemAlike = loanItem.applies == QLatin1String("N") && loanItem.interest.rounded(2).isZero() &&
                               loanItem.policy.rounded(2).isZero() && loanItem.charges.rounded(2).isZero();
    // If the loan item matches those conditions, a count of 1 is that item alone, which leaves 0
    // and the deduction is written; a count of 2 means one is already there.
    if (*same - (loanItemAlike ? 1 : 0) > 0) return true;
    NewItem item = baseItem(op, line);
    item.amortisation = item.total = deduction;
    item.applies = QStringLiteral("N");
    item.action = action;
    return write(item);
}

// Covers the loans whose balance is exactly 0. The main query asks for a balance above 0, so a
// loan is not handled by both.
bool Visit::revolvingItems() {
    Cursor loans;
    if (!c.exec(QStringLiteral("SELECT p.cnumoperac, p.ccodigolin, p.cformapago, f.nPeriodici AS nperiodici, f.nEstatus AS"
                               " nestatus FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin LEFT JOIN"
                               " PLFrecEnvi f ON f.cidasociad = p.cidasociad AND f.cnumoperac = p.cnumoperac WHERE"
                               " p.cidasociad = ? AND l.ccrerevolu = 'S' AND COALESCE(l.cdesactlin, 'N') <> 'S' AND"
                               " p.nsaldocred = 0 AND p.dfeprimabo < ? ORDER BY p.cnumoperac"),
                {member, QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0))}, &loans)) {
        errorlog::record(kScreen, c.lastStatement(), c.lastError());
        s.fail(QStringLiteral("No fue posible consultar la tabla de Créditos Revolutivos."));
        return false;
    }
    const Params day = cutDay();
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString op = text(loans, r, "cnumoperac");
        if (s.keptOperations.contains(op)) continue;
        // There is no instalment to limit the interest here, so both amounts go in as zero. An
        // empty result is a failed read, while a zero interest just moves on to the next loan.
        const auto i = loans::fun_interevol(c, op, Decimal(0), Decimal(0));
        if (!i) return engineFailed();
        if (!(*i > Decimal(0))) continue;
        // Written once per cut-off: an item kept from an earlier run stays alone.
        const auto found = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cinstuasoc = ? AND"
                                                " ctipoplani = ? AND dfechacort >= ? AND dfechacort < ? AND cnumoperac = ? AND"
                                                " corigdeduc = 'CR'"),
                                 {member, s.vlocinsti, s.vloccodplanilla, day[0], day[1], op});
        if (!found) return engineFailed();
        if (*found > 0) continue;
        const int cycle = whole(loans, r, "nperiodici");
        const Value stored = loans.value(r, QStringLiteral("nestatus"));
        const std::optional<int> next =
            nextFrequencyPosition(stored.isNull() ? std::nullopt : std::optional<int>(stored.toInt()), cycle);
        NewItem item = baseItem(op, text(loans, r, "ccodigolin"));
        // The item is made of interest alone, so the total and the interest of the period are the
        // same amount.
        item.interest = item.total = item.interestTotal = *i;
        // The condition covers the whole OR: either a frequency position short of the cycle or
        // payment at the desk gives N.
        item.sent = (next && *next != cycle) || text(loans, r, "cformapago") == QLatin1String("V") ? QStringLiteral("N")
                                                                                                     : QStringLiteral("S");
        if (s.cenviddcon == QLatin1String("S")) item.sent = fortnightMark(s.vlodfecha_corte);
        if (!write(item) || !frequency(op, next, cycle)) return false;
    }
    return true;
}

// Here the visited member is the guarantor and the loans belong to others. It writes the shares
// that are not in the table yet, so that they do not depend on the borrower's own visit having
// written them.
bool Visit::guarantorSide() {
    Cursor loans;
    if (!c.exec(QStringLiteral("SELECT p.cnumoperac, p.cidasociad, p.ccodigolin, g.ndeduccion FROM crgarafidu g JOIN"
                               " crprestamo p ON p.cnumoperac = g.cnumoperac WHERE g.cidasociad = ? AND g.ctipofiado = 'I'"
                               " AND g.ndeduccion > 0 AND g.cdeduccred = 'S' AND p.nsaldocred > 0 ORDER BY p.cnumoperac"),
                {member}, &loans))
        return engineFailed();
    const bool fixed = s.parameter(QStringLiteral("ccobrofijo")) == QLatin1String("S");
    const Params day = cutDay();
    // The shares the borrowers' visits wrote for this member are looked for.
    if (!flushed()) return false;
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString op = text(loans, r, "cnumoperac");
        const QString borrower = text(loans, r, "cidasociad");
        if (s.keptOperations.contains(op)) continue;
        // Asks for the borrower as debtor too, so only an item that pays this borrower's loan
        // counts as the share already written.
        const auto found = count(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cinstuasoc = ? AND"
                                                " ctipoplani = ? AND dfechacort >= ? AND dfechacort < ? AND cnumoperac = ? AND"
                                                " ciddeudorf = ?"),
                                 {member, s.vlocinsti, s.vloccodplanilla, day[0], day[1], op, borrower});
        if (!found) return engineFailed();
        if (*found > 0) continue;
        // Only pending items count here, while shares() includes those in status T. An operation
        // without such items gives null, which is not zero, so the deduction is still written.
        const auto committed = commitment(op, QStringLiteral("'P'"));
        if (!committed) return engineFailed();
        if (isZero(*committed) && !fixed) continue;
        NewItem item = baseItem(op, text(loans, r, "ccodigolin"));
        item.debtor = borrower;
        item.amortisation = item.total = amount(loans, r, "ndeduccion");
        if (!write(item)) return false;
    }
    return true;
}

}  // namespace

Decimal loanItemAmortisation(const LoanItemInputs& in) {
    const Decimal net = in.balance - in.transit;
    // Takes what is left when balance and interest together fall short of an instalment. With a
    // balance of 100, 20 in transit and interest of 5, the net is 80: an instalment of 90 collects
    // 80, while one of 85 is not more than 85 and keeps the calculated amortisation.
    Decimal a = net + in.interest < in.instalment ? net : in.amortisation;
    // Comes after the choice above so that it wins even on the last instalment: an interest-only
    // line or a loan in grace collects no principal.
    if (in.interestOnly || in.inGrace) a = Decimal(0);
    return a;
}

// Works on its input alone, so the same figures give the same amounts. When the transit covers the
// balance, it returns before due is set and before any amount is worked out.
LoanItemAmounts loanItemAmounts(const LoanItemInputs& in) {
    LoanItemAmounts out;
    if (!(in.balance - in.transit > Decimal(0))) return out;
    out.due = true;
    out.amortisation = loanItemAmortisation(in);
    out.interest = in.interest;
    if (!in.revolving.isNegative()) {
        // Moves the difference between the two interests into the amortisation, so their sum does
        // not change: 80 and 10 with a revolving interest of 6 become 84 and 6, still 90. The
        // amortisation must be changed first, while the old interest is still at hand.
        out.amortisation = out.amortisation + in.interest - in.revolving;
        out.interest = in.revolving;
    }
    // On an interest-only line the total is the interest alone: amortisation, policy and charges
    // stay out of it.
    if (in.interestOnly) {
        out.total = out.interest;
        out.charges = Decimal(0);
    } else {
        out.total = out.amortisation + out.interest + in.policy + in.charges;
        out.charges = in.charges;
    }
    // Acts only when rounding raises the total. A total of 100.126 rounds to 100.13, so 0.004 goes
    // into the charges and 5.004 becomes 5.008, stored as 5.01; a total of 100.124 rounds down and
    // changes nothing. The total itself is returned unrounded.
    if (in.roundUpCharges && out.total.rounded(2) > out.total) {
        // The rounding of the total goes into the charges; on an interest-only line,
        // whose total leaves the charges out, the difference alone.
        const Decimal difference = out.total.rounded(2) - out.total;
        out.charges = ((in.interestOnly ? Decimal(0) : in.charges) + difference).rounded(2);
    }
    return out;
}

bool calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members) {
    QString error;
    const QString member = members.value(QStringLiteral("cidasociad")).toString().trimmed();
    // The visit counts as good only if run() succeeded and vlolaplicaok still holds on the run
    // state.
    if (visitWithBatch(c, s, member, [&] { return Visit(c, s, members).run() && s.vlolaplicaok; }, &error)) return true;
    // The visit does not write to this text: its own failures are already recorded on the run
    // state. A text here therefore comes from visitWithBatch and still has to be logged and
    // reported.
    if (!error.isEmpty()) {
        errorlog::record(kScreen, c.lastStatement(), error);
        s.fail(sqlErrorMessage(error));
    }
    return false;
}

}  // namespace payroll::run
