#include "LoanSections.h"

#include "PerLineRows.h"
#include "TransactionSteps.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "formas/statements/gathering/FigureRules.h"
#include "formas/statements/gathering/PayrollCutOffs.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/loans/LoanCharges.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <map>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The run's loan table: the current loans, or the snapshots of the closings.
QString loanTable(const RunOptions& o) {
    return o.sections.history ? s("crhprestam") : s("crprestamo");
}

// The columns every loan line shares, from the loan p, its line l, the line's group g,
// its currency m and the loan's activity a.
Filled loanColumns(QChar type) {
    const QString letter = QString(type);
    return {
        {"aso", s("p.cidasociad || '") + letter + s("'")},
        {"asociado", s("p.cidasociad")},
        {"operac", s("p.ccodigolin")},
        {"operacion", s("p.cnumoperac")},
        {"principal", s("p.nmontoapro")},
        {"cdetactivi", s("coalesce(a.cdetactivi, '')")},
        {"amorti", s("CASE WHEN p.nmontoapro - p.nsaldocred > 0 THEN p.nmontoapro - p.nsaldocred ELSE 0 END")},
        {"intere", s("CASE WHEN l.ccrerevolu = 'N' THEN p.nintereact + p.ninteremor ELSE p.ninterevol END")},
        {"tasa", s("p.ntasainter")},
        {"pagos", s("p.npagosefec")},
        {"n_cuotas", s("p.nnumcuotas")},
        {"fecha_form", s("p.dfechaform")},
        {"fecha_ult_pago", s("p.dfepagreal")},
        {"descripci", s("l.cdetalleli")},
        {"grupo", s("l.ccodiclasi")},
        {"des_grupo", s("coalesce(g.cdetaclasi, '')")},
        {"moneda", s("coalesce(m.cdescmoned, '')")},
        {"codmoneda", s("l.ccodmoneda")},
        {"tipo_a", s("'") + letter + s("'")},
        {"tipo_b", s("'") + letter + s("'")},
        {"solcre", s("'N'")},
        {"dfechavenc", s("p.dfechavenc")},
        {"conge", s("p.cbloqplani")},
        {"nmontocarg", s("p.ncargotran")},
        {"ccomentari", s("p.ccomentari")},
    };
}

// What the instalment and the paid date are worked out from, read beside the record.
const char* const kWorkColumns =
    ", l.ccuotacrec AS xcuotacrec, l.ccuotaprog AS xcuotaprog, l.csolointer AS xsolointer, l.nporcdescu AS xlinedisc,"
    " p.nporcdescu AS xloandisc, p.ccontrolcc AS xcontrolcc, p.ncuotapres AS xcuotapres, p.ninteretra AS xinteretra,"
    " p.nsaldocred AS xsaldo, p.ccodigolin AS xlinea, p.cnumoperac AS xoperac, p.dfeculabon AS xculabon";

// A statement under construction: its text and values in the order they stand.
struct Text {
    QString sql;
    Params params;
    void add(const QString& text) { sql += text; }
    void add(const SqlFilter& f) {
        sql += f.sql;
        params.insert(params.end(), f.params.begin(), f.params.end());
    }
    void add(const QString& text, const Params& values) {
        sql += text;
        params.insert(params.end(), values.begin(), values.end());
    }
    // One more condition of the WHERE clause.
    void condition(const QString& text, const Params& values = {}) {
        add(whereOpen ? QStringLiteral(" AND ") : QStringLiteral(" WHERE "));
        whereOpen = true;
        add(text, values);
    }
    bool whereOpen = false;
};

void addLineJoins(Text& t) {
    t.add(s(" INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin LEFT JOIN crclasilin g ON g.ccodiclasi = l.ccodiclasi"
            " LEFT JOIN comoneda m ON m.ccodmoneda = l.ccodmoneda LEFT JOIN crcodactec a ON a.ccodactivi = p.ccodactivi"));
}

// The head of a loan section: its select list, the member, the work columns, the
// block's members, their loans and the line's joins.
Text loanHead(const Connection& c, const QStringList& ids, const Filled& f, const QString& table,
              const QString& moreWork = {}) {
    Text t;
    t.add(s("SELECT ") + readList(f) + s(", p.cidasociad AS cmiembro") + s(kWorkColumns) + moreWork + s(" FROM "));
    // The current loans by their member's index (crprestamo_asociado); the closings'
    // snapshots have no index of the member and are joined to the list.
    t.add(table == QLatin1String("crprestamo") ? blockMembersByKey(c, ids, table, s("p")) : blockMembers(c, ids, table, s("p")));
    addLineJoins(t);
    return t;
}

// The run's loan condition: a history statement's closing (the snapshot of that day).
// Then the loan filters. Format 44's paid-off rule is applied to the lines read
// (paidOffKept).
void addConditions(Text& t, const RunOptions& o, bool filters) {
    const SectionChoices& sc = o.sections;
    if (sc.history)
        t.condition(s("p.dpercierre >= ? AND p.dpercierre < ?"),
                    {QDateTime(sc.closing, QTime(0, 0)), QDateTime(sc.closing.addDays(1), QTime(0, 0))});
    if (!filters) return;
    if (!sc.line.trimmed().isEmpty()) t.condition(s("p.ccodigolin = ?"), {sc.line.trimmed()});
    if (!sc.lineGroup.trimmed().isEmpty()) t.condition(s("l.ccodiclasi = ?"), {sc.lineGroup.trimmed()});
    if (sc.positiveBalance) t.condition(s("p.nsaldocred > 0"));
}

// The rows of a member in a fixed order, whichever way the engine joins: its loans by
// number, each loan's transactions by day and sequence.
const char* const kLoanOrder = " ORDER BY p.cidasociad, p.cnumoperac";
const char* const kTransactionOrder = " ORDER BY p.cidasociad, p.cnumoperac, t.dfetransac, t.nnumconsec";

QString saldo(const RunOptions& o) {
    return o.sections.projections ? s("p.nsaldocred - p.namortitra") : s("p.nsaldocred");
}

// The block's transactions, a row each with the given columns and its member and
// operation (cmiembro, xoperac), in the order of kTransactionRowOrder, which the index
// crregitran_statement_lines gives. The payment type is not joined: its code is read
// (as ccodoperad) and made its operator from the block's payment types after the read
// (SectionStatement::perLinePaymentCodes), instead of the catalogue looked up for every
// transaction.
Text transactionRows(const Connection& c, const QStringList& ids, const Filled& columns, const QString& more = {}) {
    Text r;
    r.add(s("SELECT ") + readList(columns) + s(", t.cidasociad AS cmiembro, t.cnumoperac AS xoperac") + more + s(" FROM "));
    r.add(blockMembersByIndex(c, ids, s("crregitran"), s("t")));
    return r;
}

// The columns of a transaction's line read once a row: the day's copies (dfecha and
// fechaord hold the day fecha holds) and the loan's number, which the rows carry as
// their key.
const std::vector<std::pair<const char*, const char*>> kTransactionSameAs = {
    {"dfecha", "fecha"}, {"fechaord", "fecha"}, {"numerador", "xoperac"}};

// The transaction rows' order: member (blockMemberOrder: each member's dozen rows sorted
// as they come on PostgreSQL), operation, day, sequence. SQLite reads them through an
// index in that order.
QString transactionRowOrder(const Connection& c) {
    return s(" ORDER BY ") + blockMemberOrder(c, s("t")) + s(", t.cnumoperac, t.dfetransac, t.nnumconsec");
}

// Movement mode: one line per transaction of the range; the payment type and the
// transaction's member must exist, the budget item of that member's employer is shown
// when there is one (a new installation's loans have none until the employer's budget
// items are kept). The
// loans are read once with their line's lookups and budget item, the transactions
// narrow beside them (joined to the loans in one statement, PostgreSQL, expecting one
// transaction a loan, scanned every lookup table again for each transaction).
SectionStatement movementLoans(const Connection& c, const RunOptions& o, const QStringList& ids) {
    Filled f = loanColumns(u'P');
    f.insert(f.end(), {
                          {"saldo", saldo(o)},
                          {"fecha_mov", s("p.dfepagreal")},
                          {"gestion", s("coalesce(p.ccodigoges, '0000')")},
                          {"ccodpresup", s("coalesce(b.ccodpresup, '')")},
                      });
    Text t = loanHead(c, ids, f, loanTable(o));
    // The transaction's member is the loan's (they are joined by it).
    t.add(s(" INNER JOIN asmaestras tm ON tm.cidasociad = p.cidasociad"
            " LEFT JOIN plcodpresu b ON b.cinstuasoc = tm.cinstuasoc AND b.ccodigolin = p.ccodigolin"));
    addConditions(t, o, true);
    t.add(s(kLoanOrder));
    // The day's copies and the loan's number set from the columns read (kTransactionSameAs).
    const Filled transaction = {
        {"origen", s("t.corigmovim")},
        {"fecha", s("t.dfetransac")},
        {"monto_inter", s("t.nmontotran")},
        {"recibo", s("t.cnumrecibo")},
        {"asiento", s("t.cnumasient")},
        {"amortiza", s("t.namorprinc")},
        {"intercor", s("t.ninterescor + t.nintcormor")},
        {"intermo", s("t.ninteresmo")},
        {"poliza", s("t.nmonpoliza + t.nmontotros")},
        {"nsaldomovi", s("t.nsaldoactu")},
        {"ccodoperad", s("t.ccodtipabo")},   // its payment type's code (PaymentCodes::Inner)
    };
    Text r = transactionRows(c, ids, transaction);
    r.condition(s("t.dfetransac >= ? AND t.dfetransac < ?"),
                {QDateTime(o.sections.movementsFrom, QTime(0, 0)), QDateTime(o.sections.movementsTo.addDays(1), QTime(0, 0))});
    r.add(transactionRowOrder(c));
    SectionStatement st{u'P', t.sql, t.params, true, r.sql, r.params};
    st.perLinePaymentCodes = SectionStatement::PaymentCodes::Inner;
    st.perLineSameAs = kTransactionSameAs;
    return st;
}

// The day of `column` within the period.
QString inPeriod(const QString& column, const StatementPeriod& p, Params& params) {
    QString sql = column + QStringLiteral(" < ?");
    params.push_back(QDateTime(p.end.addDays(1), QTime(0, 0)));
    if (p.start) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
        params.push_back(QDateTime(*p.start, QTime(0, 0)));
    }
    return sql;
}

// The transaction's own columns in the summarised lines, from the transaction t and its
// payment type k, both possibly missing.
Filled transactionRowColumns() {
    return {
        {"numerador", s("coalesce(t.cnumoperac, '')")},
        {"origen", s("coalesce(t.corigmovim, '')")},
        {"fecha", s("t.dfetransac")},
        {"dfecha", s("t.dfetransac")},
        {"fechaord", s("t.dfetransac")},
        {"monto_inter", s("coalesce(t.nmontotran, 0)")},
        {"recibo", s("coalesce(t.cnumrecibo, '')")},
        {"asiento", s("coalesce(t.cnumasient, '')")},
        {"amortiza", s("coalesce(t.namorprinc, 0)")},
        {"intercor", s("coalesce(t.ninterescor + t.nintcormor, 0)")},
        {"intermo", s("coalesce(t.ninteresmo, 0)")},
        {"poliza", s("coalesce(t.nmonpoliza + t.nmontotros, 0)")},
        {"nsaldomovi", s("coalesce(t.nsaldoactu, 0)")},
        {"ccodoperad", s("coalesce(k.ccodoperad, '')")},
    };
}

// The transaction columns of the summarised lines: the transaction's own, and the
// budget item of the transaction's member (none without a transaction).
Filled transactionColumns() {
    Filled f = transactionRowColumns();
    f.insert(f.end(), {
                          {"fecha_mov", s("''")},
                          {"gestion", s("coalesce(p.ccodigoges, '0000')")},
                          {"ccodpresup", s("coalesce(b.ccodpresup, '')")},
                      });
    return f;
}

// The loan's columns, the transaction's and the balance, of the summarised lines.
Filled transactionLineColumns(const RunOptions& o) {
    Filled f = loanColumns(u'P');
    const Filled tx = transactionColumns();
    f.insert(f.end(), tx.begin(), tx.end());
    f.push_back({"saldo", saldo(o)});
    return f;
}

// The summarised loans' transactions, a row each with the columns of their lines
// (transactionRowColumns but the day's copies and the numerator) and `more`, as the read
// beside their loans gives them: those of the period in a history statement, or all of a
// loan without one there. `operations` (when not empty) keeps the rows to those loans.
Text summarisedTransactionRows(const Connection& c, const RunOptions& o, const QStringList& ids, const StatementPeriod& period,
                               const Filled& rowColumns, const QString& more = {}, const QString& joins = {},
                               const QStringList& operations = {}) {
    Text r = transactionRows(c, ids, rowColumns, more);
    r.add(joins);
    if (o.sections.history) {
        Params inside, outside;
        const QString taken = inPeriod(s("t.dfetransac"), period, inside);
        const QString none = inPeriod(s("y.dfetransac"), period, outside);
        inside.insert(inside.end(), outside.begin(), outside.end());
        r.condition(s("(") + taken +
                        s(" OR NOT EXISTS (SELECT 1 FROM crregitran y WHERE y.cidasociad = t.cidasociad"
                          " AND y.cnumoperac = t.cnumoperac AND ") + none + s("))"),
                    inside);
    }
    if (!operations.isEmpty()) {
        const SqlFilter in = boundlist::inTexts(c, s("t.cnumoperac"), operations);
        r.condition(in.sql, in.params);
    }
    return r;
}

// The transaction row columns of the summarised loans' per-transaction read.
Filled summarisedRowColumns() {
    Filled rowColumns = transactionRowColumns();
    std::erase_if(rowColumns, [](const auto& column) {
        const QLatin1String name(column.first);
        return name == QLatin1String("dfecha") || name == QLatin1String("fechaord") || name == QLatin1String("numerador");
    });
    return rowColumns;
}

// The per-transaction read of the summarised loans: the payment type's code, not its
// operator (transactionRows). A current statement's rows are every transaction of the
// block's members, so they carry the interest each counts in its loan's life interest
// (xvida), which the credits' figures then take from the loan's line instead of reading
// the transactions again (TransactionSteps).
Text perTransactionRows(const Connection& c, const RunOptions& o, const QStringList& ids, const StatementPeriod& period,
                        const QStringList& operations = {}) {
    Filled rowColumns = summarisedRowColumns();
    for (auto& [name, expression] : rowColumns)
        if (QLatin1String(name) == QLatin1String("ccodoperad")) expression = s("t.ccodtipabo");
    const QString life = o.sections.history ? QString() : s(", t.ninterescor AS xvida");
    Text r = summarisedTransactionRows(c, o, ids, period, rowColumns, life, {}, operations);
    r.add(transactionRowOrder(c));
    return r;
}

// The summarised loans' transactions folded in the engine, one row a loan: its first
// transaction's columns in the order of the member's lines (the newest day first, then
// the receipt and the origin, each without trailing blanks, then the read's order), the
// same transaction twice counted once, and what the credit's summary row takes from the
// walk over its transactions (CreditFold): the step it ends on, the principals and counts
// of the "+" and "-" steps since the last carry before it (the first step and each
// payroll step carry), and the first payroll step's day. The texts are compared by code
// point on both engines (PostgreSQL's "C" collation).
//
// One ordered window pass numbers each loan's transactions in that order and counts the
// payroll ones before and after each; one pass over a loan's rows then sums the rows
// where the walk ends and those of its last stretch, and keeps the first row: SQLite
// groups the rows, the first row's columns taken as those of the group's least number
// (its bare columns beside its one MIN); PostgreSQL sums over each loan's rows in the
// order they come and keeps the first.
Text foldedTransactionRows(const Connection& c, const RunOptions& o, const QStringList& ids, const StatementPeriod& period) {
    Filled rowColumns = summarisedRowColumns();
    // The line's texts as the merge compares them: without trailing blanks.
    for (auto& [name, expression] : rowColumns) {
        const QLatin1String n(name);
        if (n == QLatin1String("ccodoperad")) expression = s("rtrim(coalesce(k.ccodoperad, ''))");
        else if (n == QLatin1String("origen") || n == QLatin1String("recibo") || n == QLatin1String("asiento"))
            expression = s("rtrim(") + expression + s(")");
    }
    // The rows grouped by every column a line of theirs holds, the first sequence kept.
    QString grouped;
    for (const auto& [name, expression] : rowColumns) grouped += s(", ") + expression;
    Text base = summarisedTransactionRows(c, o, ids, period, rowColumns,
                                          s(", MIN(t.nnumconsec) AS xconsec, CASE WHEN trim(rtrim(coalesce(t.corigmovim, '')))"
                                            " = '12' THEN 1 ELSE 0 END AS xpay"),
                                          s(" LEFT JOIN catipoabon k ON k.ccodtipabo = t.ccodtipabo"));
    base.add(s(" GROUP BY t.cidasociad, t.cnumoperac") + grouped);
    const bool pg = c.isPostgres();
    const QString collate = pg ? s(" COLLATE \"C\"") : QString();
    const QString loan = s("PARTITION BY cmiembro, xoperac");
    const QString walk = loan + s(" ORDER BY fecha DESC") + (pg ? s(" NULLS LAST") : QString()) + s(", recibo") + collate +
                         s(", origen") + collate + s(", xconsec");
    const QString whole = s("(w ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)");
    // The step the walk ends on: the last, or client 0068's first payroll step (the last
    // without one); the rows of its last stretch: after the last carry before it.
    const bool firstPayroll = o.installation.isClient({"0068"});
    const QString isLast =
        firstPayroll ? s("(CASE WHEN xanypay = 1 THEN xpay = 1 AND coalesce(xbefore, 0) = 0 ELSE xrn = xsteps END)") : s("xrn = xsteps");
    const QString lastStretch =
        firstPayroll ? s("(CASE WHEN xanypay = 1 THEN (xrn = 1 AND xpay = 1) OR (xrn >= 2 AND coalesce(xbefore, 0) = 0)"
                         " ELSE xrn = xsteps OR xrn >= 2 END)")
                     : s("(xrn = xsteps OR (xrn >= 2 AND xpay = 0 AND coalesce(xafter, 0) - xlastpay = 0))");
    const QString over = pg ? s(" OVER (") + loan + s(")") : QString();
    const auto at = [&](const QString& when, const char* value) {
        return s("SUM(CASE WHEN ") + when + s(" THEN ") + s(value) + s(" ELSE 0 END)") + over;
    };
    const QString figures = at(isLast, "xrn") + s(" AS xlast, ") + at(isLast, "xplus") + s(" AS xlplus, ") + at(isLast, "xminus") +
                            s(" AS xlminus, ") + at(isLast, "xpay") + s(" AS xlpay, ") + at(isLast, "amortiza") +
                            s(" AS xlamortiza, ") + at(isLast, "intercor") + s(" AS xlintercor, ") + at(isLast, "intermo") +
                            s(" AS xlintermo, ") + at(isLast, "poliza") + s(" AS xlpoliza, ") +
                            at(lastStretch + s(" AND xplus = 1"), "amortiza") + s(" AS xdplus, ") +
                            at(lastStretch + s(" AND xminus = 1"), "amortiza") + s(" AS xdminus, ") +
                            at(lastStretch + s(" AND xplus = 1"), "1") + s(" AS xnplus, ") +
                            at(lastStretch + s(" AND xminus = 1"), "1") + s(" AS xnminus, ") +
                            at(s("xrn = 1 AND xpay = 0 AND xanypay = 1"), "1") + s(" AS xlater");
    const QString first = s("cmiembro, xoperac, origen, fecha, monto_inter, recibo, asiento, amortiza, intercor, intermo, poliza,"
                            " nsaldomovi, ccodoperad, xsteps, xpayday");
    Text t;
    t.add(pg ? s("SELECT ") + first + s(", xlast, xlplus, xlminus, xlpay, xlamortiza, xlintercor, xlintermo, xlpoliza, xdplus,"
                                         " xdminus, xnplus, xnminus, xlater FROM (SELECT a.*, ") + figures
             : s("SELECT ") + first + s(", MIN(xrn) AS xfirst, ") + figures);
    t.add(s(" FROM (SELECT b.*, ROW_NUMBER() OVER w AS xrn, COUNT(*) OVER ") + whole +
          s(" AS xsteps, SUM(xpay) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS xbefore,"
            " SUM(xpay) OVER (w ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING) AS xafter, MAX(xpay) OVER ") + whole +
          s(" AS xanypay, LAST_VALUE(xpay) OVER ") + whole + s(" AS xlastpay, MAX(CASE WHEN xpay = 1 THEN fecha END) OVER ") +
          whole + s(" AS xpayday FROM (SELECT b.*, CASE WHEN ccodoperad = '+' THEN 1 ELSE 0 END AS xplus,"
                    " CASE WHEN ccodoperad = '-' THEN 1 ELSE 0 END AS xminus FROM ("));
    t.add(base.sql, base.params);
    t.add(s(") b) b WINDOW w AS (") + walk + s(")) a"));
    t.add(pg ? s(") f WHERE xrn = 1") : s(" GROUP BY cmiembro, xoperac"));
    return t;
}

// The summarised formats: a line per transaction of the loan, every transaction of a
// current statement; a history statement takes those of the period, or all of a loan
// without one in the period. The payment type, member and budget item may be missing;
// a loan without a transaction has one line, the transaction's columns empty. The
// loans are read once with their lookups, the transactions narrow beside them (as in
// movement mode); the budget item (xpresup) goes on the lines of a transaction only.
// Folded, the transactions come one row a loan (foldedTransactionRows).
SectionStatement transactionLoans(const Connection& c, const RunOptions& o, const QStringList& ids,
                                  const StatementPeriod& period, CreditRows rows) {
    Filled f = loanColumns(u'P');
    f.insert(f.end(), {
                          {"saldo", saldo(o)},
                          {"fecha_mov", s("''")},
                          {"gestion", s("coalesce(p.ccodigoges, '0000')")},
                      });
    Text t = loanHead(c, ids, f, loanTable(o), s(", coalesce(b.ccodpresup, '') AS xpresup"));
    // The transaction's member is the loan's (they are joined by it).
    t.add(s(" LEFT JOIN asmaestras tm ON tm.cidasociad = p.cidasociad"
            " LEFT JOIN plcodpresu b ON b.cinstuasoc = tm.cinstuasoc AND b.ccodigolin = p.ccodigolin"));
    addConditions(t, o, true);
    t.add(s(kLoanOrder));
    // The transaction's day is read once a row, for its three columns, and its operation
    // once, as the rows' key and the line's numerator (the transaction is always there).
    const bool folded = rows == CreditRows::Folded;
    const Text r = folded ? foldedTransactionRows(c, o, ids, period) : perTransactionRows(c, o, ids, period);
    SectionStatement st{u'P', t.sql, t.params, false, r.sql, r.params};
    st.perLineKeepsLoan = true;
    // The folded rows carry their payment type's operator (it decides the walk).
    if (!folded) st.perLinePaymentCodes = SectionStatement::PaymentCodes::Left;
    st.perLineSameAs = kTransactionSameAs;
    return st;
}

// Balance mode: one line per loan (P), or the summary line of format 20 (Z).
SectionStatement balanceLoans(const Connection& c, const RunOptions& o, const QStringList& ids, QChar type) {
    const SqlFilter head = balanceLoanHead(c, ids, balanceLoanColumns(type, saldo(o)), loanTable(o), BudgetItem::Optional);
    Text t{head.sql, head.params};
    addConditions(t, o, true);
    t.add(s(kLoanOrder));
    return {type, t.sql, t.params, type == u'P'};
}

// X: the loans with a balance the member guarantees, under the debtor's id.
SectionStatement guaranteedLoans(const Connection& c, const RunOptions& o, const QStringList& ids) {
    const Filled f = {
        {"aso", s("p.cidasociad || 'X'")},  {"asociado", s("p.cidasociad")},
        {"operac", s("p.ccodigolin")},      {"operacion", s("p.cnumoperac")},
        {"principal", s("p.nmontoapro")},   {"saldo", s("p.nsaldocred")},
        {"cuota", s("p.ncuotapres")},
        {"amorti", s("CASE WHEN p.nmontoapro - p.nsaldocred > 0 THEN p.nmontoapro - p.nsaldocred ELSE 0 END")},
        {"intere", s("p.nintereact + p.ninteremor")},
        {"tasa", s("p.ntasainter")},        {"pagos", s("p.npagosefec")},
        {"n_cuotas", s("p.nnumcuotas")},    {"fecha_form", s("p.dfechaform")},
        {"fecha_ult_pago", s("p.dfepagreal")}, {"descripci", s("l.cdetalleli")},
        {"grupo", s("l.ccodiclasi")},       {"des_grupo", s("coalesce(g.cdetaclasi, '')")},
        {"tip_pla", s("coalesce(tp.cnombtipop, '')")}, {"gestion", s("p.ccodigoges")},
        {"deudor", s("d.cnombreaso")},      {"solcre", s("'N'")},
        {"conge", s("p.cbloqplani")},       {"nmontocarg", s("p.ncargotran")},
        {"nnumplapen", s("coalesce(q.npending, 0)")}, {"codmoneda", s("l.ccodmoneda")},
        {"tipo_a", s("'X'")},               {"tipo_b", s("'X'")},
    };
    Text t;
    t.add(s("SELECT ") + readList(f) + s(", r.cidasociad AS cmiembro FROM crgarafidu r INNER JOIN ") + loanTable(o) +
          s(" p ON p.cnumoperac = r.cnumoperac INNER JOIN asmaestras d ON d.cidasociad = p.cidasociad"
            " INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin LEFT JOIN crclasilin g ON g.ccodiclasi = l.ccodiclasi"
            " LEFT JOIN astipoplan tp ON tp.ctipoplani = d.ctipoplani"));
    // The guaranteed loans' payroll items are the debtors'.
    t.add(s(" LEFT JOIN (SELECT e.cnumoperac, COUNT(*) AS nitems, SUM(CASE WHEN e.cstatuspla = 'P' THEN 1 ELSE 0 END)"
            " AS npending FROM plenvitran e WHERE e.cnumoperac IN (SELECT z.cnumoperac FROM crgarafidu z WHERE "));
    t.add(boundlist::inTexts(c, s("z.cidasociad"), ids));
    t.add(s(") GROUP BY e.cnumoperac) q ON q.cnumoperac = p.cnumoperac WHERE "));
    t.add(boundlist::inTexts(c, s("r.cidasociad"), ids));
    t.whereOpen = true;
    t.condition(s("p.nsaldocred > 0"));
    addConditions(t, o, false);
    return {u'X', t.sql, t.params};
}

// The payroll items of the block's members counted per operation, and the latest applied
// cut-off (client 0056's paid date). Read once a block beside the loan sections: as a
// grouped table joined to every transaction line, PostgreSQL computed it once and then
// scanned it again for each line of the block.
bool readItemCounts(Connection& c, const QStringList& ids, QHash<QString, LoanItemCounts>& out, QString* error) {
    const SqlFilter in = boundlist::inTexts(c, s("e.cidasociad"), ids);
    Cursor read;
    if (!c.exec(s("SELECT e.cnumoperac, COUNT(*), SUM(CASE WHEN e.cstatuspla = 'P' THEN 1 ELSE 0 END),"
                  " MAX(CASE WHEN e.cstatuspla = 'A' THEN e.dfechacort END) FROM plenvitran e WHERE ") +
                    in.sql + s(" GROUP BY e.cnumoperac"),
                in.params, &read)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r)
        out.insert(read.value(r, 0).toString(),
                   LoanItemCounts{read.value(r, 1).toInt(), read.value(r, 2).toInt(), read.value(r, 3)});
    return true;
}

// The line's charges of each period, by line, for the block's loans.
bool readLineCharges(Connection& c, const RunOptions& o, const QStringList& ids, QHash<QString, Cursor>& out, QString* error) {
    const SqlFilter in = boundlist::inTexts(c, s("p.cidasociad"), ids);
    Cursor read;
    if (!c.exec(s("SELECT x.ccodigolin, k.caplicable, k.ccuotsobre, k.nvalorporc, k.nmontocarg FROM crcarapxli x"
                  " INNER JOIN crcodcargo k ON k.ccodigocar = x.ccodigocar WHERE k.caplisobre = 'P' AND x.ccodigolin IN"
                  " (SELECT p.ccodigolin FROM ") +
                    loanTable(o) + s(" p WHERE ") + in.sql + s(") ORDER BY x.ccodigolin, x.ccodigocar"),
                in.params, &read)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r) {
        Cursor& rows = out[read.value(r, 0).toString()];
        if (rows.columnCount() == 0) rows = Cursor(read.columns());
        rows.append(read.row(r));
    }
    return true;
}

// The payment types' operators by their code, from the catalogue's few rows: a code is
// matched as the join matched it (the texts as stored, no blank trimmed); a type without
// an operator gives '', as coalesce(k.ccodoperad, '') did.
class PaymentOperators {
public:
    explicit PaymentOperators(const Cursor& types) {
        for (int r = 0; r < types.rowCount(); ++r) {
            const Value& op = types.row(r)[1];
            m_types.emplace_back(types.row(r)[0], op.isNull() ? m_none : op);
        }
    }
    // The operator of `code`, null when no type has it; the rows come a code after
    // another of the same, so the last one found is tried first.
    const Value* of(const Value& code) {
        if (m_last && sameCode(m_last->first, code)) return &m_last->second;
        for (const auto& type : m_types)
            if (sameCode(type.first, code)) {
                m_last = &type;
                return &type.second;
            }
        return nullptr;
    }
    const Value& none() const { return m_none; }

private:
    static bool sameCode(const Value& a, const Value& b) {
        if (a.isNull() || b.isNull()) return false;
        if (a.isText() && b.isText()) return a.textView() == b.textView();
        return a.toString() == b.toString();
    }
    const Value m_none{QStringLiteral("")};
    std::vector<std::pair<Value, Value>> m_types;   // code, operator
    const std::pair<Value, Value>* m_last = nullptr;
};

bool takesPaymentTypes(const SectionStatement& st) { return st.perLinePaymentCodes != SectionStatement::PaymentCodes::None; }

// Reads the block's payment types (paymentTypesRead); false with the engine's text.
bool readPaymentTypes(Connection& c, Cursor& out, QString* error) {
    const auto [sql, params] = paymentTypesRead();
    if (c.exec(sql, params, &out)) return true;
    if (error) *error = c.lastError();
    return false;
}

// Each row's payment type code (ccodoperad of a section read with perLinePaymentCodes)
// made its operator; a code of no type gives '' (Left) or its row is dropped (Inner),
// the others kept in their order.
void operatorsOfCodes(const Cursor& types, SectionStatement::PaymentCodes codes, Cursor& rows) {
    const int column = rows.columnIndex(s("ccodoperad"));
    if (column < 0) return;
    PaymentOperators operators(types);
    std::vector<int> dropped;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Value& code = rows.row(r)[size_t(column)];
        if (const Value* op = operators.of(code)) code = *op;
        else if (codes == SectionStatement::PaymentCodes::Left) code = operators.none();
        else dropped.push_back(r);
    }
    if (dropped.empty()) return;
    Cursor kept(rows.columns());
    kept.reserve(rows.rowCount() - int(dropped.size()));
    for (int r = 0, next = 0; r < rows.rowCount(); ++r) {
        if (next < int(dropped.size()) && dropped[size_t(next)] == r) ++next;
        else kept.append(std::move(rows.row(r)));
    }
    rows = std::move(kept);
}

// The summarised formats read each loan with a line per transaction beside it.
bool transactionLines(const RunOptions& o, const StatementPeriod* period) {
    return o.sections.vpbc_opcion != 1 && period && (o.format == 16 || o.format == 24 || o.format == 43);
}

// The credits of a block's summarised loans that no other line shares: a credit (the
// member, and the line's member and operation trimmed, as the figures group loan lines)
// with one head row and no other loan line (P) of the member, from the sections filled
// before or the loan sections' head rows. A member one of whose other lines joins its
// `deducc` and `operacion` as a loan line does (the blanking of repeated figures compares
// lines so) keeps every transaction line: a line after one of them would follow another
// line without it.
class LoneCredits {
public:
    LoneCredits(const LoanReads& reads, const std::map<QString, std::vector<StatementLine>>& out) {
        // Each line of the sections filled before and each head row of the loan sections:
        // the loan lines counted and their joined keys kept, then the other lines' keys
        // looked up among their member's.
        struct Head {
            const SectionRead* read;
            int member, asociado, deducc, operation;
        };
        std::vector<Head> heads;
        for (const SectionRead& sr : reads.sections) {
            const Cursor& h = sr.head;
            const Head head{&sr, h.columnIndex(s("cmiembro")), h.columnIndex(s("asociado")), h.columnIndex(s("deducc")),
                            h.columnIndex(s("operacion"))};
            if (head.member < 0 || head.asociado < 0 || head.operation < 0) return;   // not told: none stands alone
            heads.push_back(head);
        }
        const auto text = [](const Head& h, int r, int column) {
            return column < 0 ? QString() : h.read->head.value(r, column).toString();
        };
        // Each member's loan lines' deducc and operacion joined; another line's looked up
        // among them without joining its own (a member has a few loans).
        QHash<QString, QVarLengthArray<QString, 2>> loanKeys;   // by member
        const auto joinedAs = [](const QString& joined, const QString& deducc, const QString& operation) {
            return joined.size() == deducc.size() + operation.size() && joined.startsWith(deducc) &&
                   QStringView(joined).sliced(deducc.size()) == operation;
        };
        for (bool loans : {true, false}) {
            const auto seen = [&](const QString& member, const QString& asociado, const QString& deducc,
                                  const QString& operation) {
                if (loans) {
                    ++m_lines[creditKey(member, asociado, operation)];
                    auto& keys = loanKeys[member];
                    QString joined = deducc + operation;
                    if (std::find(keys.begin(), keys.end(), joined) == keys.end()) keys.push_back(std::move(joined));
                } else if (const auto it = loanKeys.constFind(member); it != loanKeys.constEnd()) {
                    for (const QString& joined : *it)
                        if (joinedAs(joined, deducc, operation)) {
                            m_joined.insert(member);
                            break;
                        }
                }
            };
            for (const auto& [id, lines] : out)
                for (const StatementLine& l : lines)
                    if ((l.tipo_b == QLatin1String("P")) == loans) seen(id, l.asociado, l.deducc, l.operacion);
            for (const Head& h : heads) {
                if ((h.read->statement.type == u'P') != loans) continue;
                for (int r = 0; r < h.read->head.rowCount(); ++r)
                    seen(text(h, r, h.member), text(h, r, h.asociado), text(h, r, h.deducc), text(h, r, h.operation));
            }
        }
        m_known = true;
    }
    bool alone(const QString& member, const QString& asociado, const QString& operation) const {
        return m_known && !m_joined.contains(member) && m_lines.value(creditKey(member, asociado, operation)) == 1;
    }

private:
    // The credit: the member, the line's member and operation trimmed, kept apart (the texts
    // shared, none joined into a new one).
    struct CreditKey {
        QString member, asociado, operation;
        bool operator==(const CreditKey&) const = default;
        friend size_t qHash(const CreditKey& k, size_t seed = 0) { return qHashMulti(seed, k.member, k.asociado, k.operation); }
    };
    static CreditKey creditKey(const QString& member, const QString& asociado, const QString& operation) {
        return {member, asociado.trimmed(), operation.trimmed()};
    }
    bool m_known = false;
    QHash<CreditKey, int> m_lines;   // each credit's loan lines but the transactions beside
    QSet<QString> m_joined;        // the members with another line joined as a loan line
};

// The columns of the folded rows (foldedTransactionRows), found once a read, and a row's
// fold.
struct FoldColumns {
    explicit FoldColumns(const Cursor& read)
        : steps(at(read, "xsteps")), last(at(read, "xlast")), plus(at(read, "xlplus")), minus(at(read, "xlminus")),
          payroll(at(read, "xlpay")), amortiza(at(read, "xlamortiza")), intercor(at(read, "xlintercor")),
          intermo(at(read, "xlintermo")), poliza(at(read, "xlpoliza")), later(at(read, "xlater")),
          payrollDay(at(read, "xpayday")), plusSum(at(read, "xdplus")), minusSum(at(read, "xdminus")),
          plusCount(at(read, "xnplus")), minusCount(at(read, "xnminus")) {}
    static int at(const Cursor& read, const char* name) { return read.columnIndex(QString::fromLatin1(name)); }
    CreditFold foldOf(const Cursor::Row& row) const {
        const auto v = [&](int column) -> const Value& { return row[size_t(column)]; };
        const auto flag = [&](int column) { return v(column).toInt() != 0; };
        CreditFold f;
        f.steps = int(v(steps).toInt());
        f.last = int(v(last).toInt()) - 1;
        f.end.plus = flag(plus);
        f.end.minus = flag(minus);
        f.end.payroll = flag(payroll);
        f.end.amortiza = v(amortiza).toDecimal();
        f.end.intercor = v(intercor).toDecimal();
        f.end.intermo = v(intermo).toDecimal();
        f.end.poliza = v(poliza).toDecimal();
        f.plus = v(plusSum).toDecimal();
        f.minus = v(minusSum).toDecimal();
        f.plusCount = int(v(plusCount).toInt());
        f.minusCount = int(v(minusCount).toInt());
        f.payrollLater = flag(later);
        if (f.payrollLater && !v(payrollDay).isNull()) {
            const QDateTime day = v(payrollDay).toDateTime();
            if (day.isValid()) f.payrollDay = day;
        }
        return f;
    }
    const int steps, last, plus, minus, payroll, amortiza, intercor, intermo, poliza, later, payrollDay, plusSum,
        minusSum, plusCount, minusCount;
};

// The work columns of a loan read (kWorkColumns), found once a read; -1 where the read
// has none (the guaranteed loans).
struct WorkColumns {
    explicit WorkColumns(const Cursor& read)
        : cuotacrec(at(read, "xcuotacrec")), cuotaprog(at(read, "xcuotaprog")), solointer(at(read, "xsolointer")),
          linedisc(at(read, "xlinedisc")), loandisc(at(read, "xloandisc")), controlcc(at(read, "xcontrolcc")),
          cuotapres(at(read, "xcuotapres")), interetra(at(read, "xinteretra")), linea(at(read, "xlinea")),
          saldo(at(read, "xsaldo")), operac(at(read, "xoperac")), culabon(at(read, "xculabon")) {}
    static int at(const Cursor& read, const char* name) { return read.columnIndex(QString::fromLatin1(name)); }
    const int cuotacrec, cuotaprog, solointer, linedisc, loandisc, controlcc, cuotapres, interetra, linea, saldo, operac,
        culabon;
};
const Value kNoValue;
const Cursor kNoCharges;
const LoanItemCounts kNoItems;

// Format 44's paid-off rule, on a current statement only.
const PaidOffCreditRule* paidOffRule(const RunOptions& o) {
    return o.issue.creditRule && !o.sections.history ? &*o.issue.creditRule : nullptr;
}

}  // namespace

std::pair<QString, Params> paymentTypesRead() {
    return {s("SELECT ccodtipabo, ccodoperad FROM catipoabon"), {}};
}

std::vector<std::pair<QString, Params>> loanReads(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                  const StatementPeriod* period, CreditRows rows) {
    std::vector<std::pair<QString, Params>> reads;
    std::vector<SectionStatement> parts = loanStatements(c, o, ids, period, rows);
    if (std::any_of(parts.begin(), parts.end(), takesPaymentTypes)) reads.push_back(paymentTypesRead());
    for (SectionStatement& st : parts) {
        reads.emplace_back(std::move(st.sql), std::move(st.params));
        if (!st.perLineSql.isEmpty()) reads.emplace_back(std::move(st.perLineSql), std::move(st.perLineParams));
    }
    return reads;
}

Filled balanceLoanColumns(QChar type, const QString& balance) {
    Filled f = loanColumns(type);
    f.insert(f.end(), {
                          {"saldo", balance},
                          {"tip_pla", s("tp.cnombtipop")},
                          {"gestion", s("p.ccodigoges")},
                          {"ccodpresup", s("coalesce(b.ccodpresup, '')")},
                      });
    if (type == u'P') f.push_back({"fecha_mov", s("p.dfepagreal")});
    return f;
}

SqlFilter balanceLoanHead(const Connection& c, const QStringList& ids, const Filled& f, const QString& table,
                          BudgetItem budgetItem) {
    Text t = loanHead(c, ids, f, table);
    t.add(s(" INNER JOIN asmaestras am ON am.cidasociad = p.cidasociad INNER JOIN astipoplan tp ON tp.ctipoplani = am.ctipoplani"));
    t.add(budgetItem == BudgetItem::Required ? s(" INNER JOIN") : s(" LEFT JOIN"));
    t.add(s(" plcodpresu b ON b.cinstuasoc = am.cinstuasoc AND b.ccodigolin = p.ccodigolin"));
    return {t.sql, t.params};
}

Decimal instalmentOf(const InstalmentInputs& in, const Installation& installation,
                     const std::function<Decimal(const Decimal& base)>& charges) {
    const bool programmed = in.ccuotacrec == QLatin1String("S") && in.ccuotaprog == QLatin1String("N");
    const Decimal hundred(100);
    const Decimal base = (in.ncuotapres * in.lineDiscount / hundred).rounded(2);
    if (installation.isClient({"0035"})) {
        if (programmed && in.ccontrolcc == QLatin1String("S"))
            return (in.ncuotapres * in.loanDiscount / hundred).rounded(2) + charges(base);
    } else if (programmed && in.loanDiscount != Decimal(-1)) {
        return base + charges(base);
    }
    if (in.csolointer == QLatin1String("S")) return in.ninteretra;
    return in.ncuotapres + charges(in.ncuotapres);
}

SectionStatement met_infoadicional(const Connection& c, const RunOptions& o, const QStringList& ids,
                                   const StatementPeriod& period) {
    const Filled f = transactionLineColumns(o);
    Text t = loanHead(c, ids, f, s("crprestamo"));
    t.add(s(" INNER JOIN crregitran t ON t.cidasociad = p.cidasociad AND t.cnumoperac = p.cnumoperac"
            " LEFT JOIN catipoabon k ON k.ccodtipabo = t.ccodtipabo LEFT JOIN asmaestras tm ON tm.cidasociad = t.cidasociad"
            " LEFT JOIN plcodpresu b ON b.cinstuasoc = tm.cinstuasoc AND b.ccodigolin = p.ccodigolin"));
    t.condition(o.sections.positiveBalance ? s("p.nsaldocred > 0") : s("p.nsaldocred = 0"));
    Params paid, moved;
    const QString paidIn = inPeriod(s("p.dfeculabon"), period, paid);
    const QString movedIn = inPeriod(s("t.dfetransac"), period, moved);
    t.condition(paidIn, paid);
    t.condition(movedIn, moved);
    t.add(s(kTransactionOrder));
    return {u'P', t.sql, t.params};
}

std::vector<SectionStatement> loanStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                             const StatementPeriod* period, CreditRows rows) {
    std::vector<SectionStatement> out;
    if (o.format == 20) out.push_back(balanceLoans(c, o, ids, u'Z'));
    if (o.sections.vpbc_opcion == 1) {
        out.push_back(movementLoans(c, o, ids));
    } else if (transactionLines(o, period)) {
        out.push_back(transactionLoans(c, o, ids, *period, rows));
        if (o.format != 43) out.push_back(met_infoadicional(c, o, ids, *period));
    } else {
        out.push_back(balanceLoans(c, o, ids, u'P'));
    }
    if (o.sections.guarantees) out.push_back(guaranteedLoans(c, o, ids));
    return out;
}

bool readLoanSections(Connection& c, const RunOptions& o, const QStringList& ids, LoanReads& out, QString* error,
                      const StatementPeriod* period, const std::vector<SectionStatement>& further) {
    if (!readLineCharges(c, o, ids, out.charges, error)) return false;
    if (!readItemCounts(c, ids, out.items, error)) return false;
    // Format 44 of the current month: each member's own latest applied cut-off. A failed
    // read is told and the run goes on without cut-offs (no paid-off loan is shown).
    if (paidOffRule(o) && !memberCutOffs(c, ids, out.cutOffs)) {
        errorlog::recordLast(o.screen, c);
        Dialogs::current().message(s("Inconsistencia al intentar realizar recuperar los datos"), s("Mensaje del Sistema"),
                                   Dialogs::Icon::Stop);
    }
    std::vector<SectionStatement> parts = loanStatements(c, o, ids, period, out.creditRows);
    parts.insert(parts.end(), further.begin(), further.end());
    // The payment types first, as loanReads sends them ahead.
    Cursor paymentTypes;
    if (std::any_of(parts.begin(), parts.end(), takesPaymentTypes) && !readPaymentTypes(c, paymentTypes, error))
        return false;
    for (SectionStatement& st : parts) {
        // The summarised loans are the one section keeping a loan without transactions.
        if (transactionLines(o, period) && st.perLineKeepsLoan) out.creditSteps = out.sections.size();
        SectionRead& read = out.sections.emplace_back();
        if (!readSection(c, std::move(st), read, error)) return false;
        if (takesPaymentTypes(read.statement)) operatorsOfCodes(paymentTypes, read.statement.perLinePaymentCodes, read.beside);
    }
    return true;
}

bool readSharedCredits(Connection& c, const RunOptions& o, const QStringList& ids, LoanReads& reads,
                       const std::map<QString, std::vector<StatementLine>>& out, QString* error,
                       const StatementPeriod* period) {
    if (!reads.creditSteps || reads.creditRows != CreditRows::Folded || !period) return true;
    const SectionRead& sr = reads.sections[*reads.creditSteps];
    const Cursor& head = sr.head;
    const LoneCredits lone(reads, out);
    const PerLineRows folded(head, sr.beside, true, {"cmiembro", "xoperac"}, sr.statement.perLineSameAs);
    const int member = head.columnIndex(s("cmiembro")), asociado = head.columnIndex(s("asociado")),
              operation = head.columnIndex(s("operacion"));
    reads.alone.assign(size_t(head.rowCount()), 0);
    QStringList shared;
    std::vector<int> found;
    for (int r = 0; r < head.rowCount(); ++r) {
        const QString operationText = head.value(r, operation).toString();
        reads.alone[size_t(r)] = lone.alone(head.value(r, member).toString(), head.value(r, asociado).toString(), operationText);
        if (!reads.alone[size_t(r)] && folded.rowsOf(r, found)) shared << operationText;
    }
    if (shared.isEmpty()) return true;
    // The loans whose credit other lines share take a line per transaction, read now for
    // them alone, their payment types' operators as the per-transaction road takes them.
    shared.removeDuplicates();
    Cursor paymentTypes;
    if (!readPaymentTypes(c, paymentTypes, error)) return false;
    const Text rows = perTransactionRows(c, o, ids, *period, shared);
    if (!c.exec(rows.sql, rows.params, &reads.shared)) {
        if (error) *error = c.lastError();
        return false;
    }
    operatorsOfCodes(paymentTypes, SectionStatement::PaymentCodes::Left, reads.shared);
    reads.sharedRead = true;
    return true;
}

void fillLoanSections(const RunOptions& o, const LoanReads& reads, std::map<QString, std::vector<StatementLine>>& out) {
    const PaidOffCreditRule* paidOff = paidOffRule(o);
    const bool folded = reads.creditRows == CreditRows::Folded;
    std::optional<LoneCredits> lone;
    if (reads.creditSteps && !folded) lone.emplace(reads, out);
    for (size_t section = 0; section < reads.sections.size(); ++section) {
        const SectionRead& sr = reads.sections[section];
        const SectionStatement& st = sr.statement;
        const Cursor& read = sr.head;
        const PerLineRows expand(read, sr.beside, sr.hasBeside(), {"cmiembro", "xoperac"}, st.perLineSameAs);
        std::optional<TransactionSteps> steps;
        if (lone && reads.creditSteps == section) steps.emplace(o, sr, expand);
        // The Folded road's section: the folded rows, and the shared credits' rows.
        const bool foldedSection = folded && reads.creditSteps == section && reads.alone.size() == size_t(read.rowCount());
        const PerLineRows shared(read, reads.shared, foldedSection && reads.sharedRead, {"cmiembro", "xoperac"}, st.perLineSameAs);
        std::optional<FoldColumns> foldColumns;
        if (foldedSection) foldColumns.emplace(sr.beside);
        std::vector<int> found;
        const int asociado = read.columnIndex(s("asociado")), operation = read.columnIndex(s("operacion"));
        const int presup = read.columnIndex(s("xpresup"));
        const LineReader reader(read);
        const int member = read.columnIndex(s("cmiembro"));
        const bool worked = st.type != u'X';
        const WorkColumns work(read);
        RowMemberLines members(out);
        for (int r = 0; r < read.rowCount(); ++r) {
            StatementLine line;
            const Cursor::Row& row = read.row(r);
            reader.read(row, line);
            const auto v = [&](int column) -> const Value& { return column >= 0 ? row[size_t(column)] : kNoValue; };
            const QString id = v(member).toString();
            if (worked) {
                if (paidOff) {
                    const auto cut = reads.cutOffs.find(id.trimmed());
                    if (!paidOff->keeps(v(work.saldo).toDecimal(), v(work.culabon).toDate(),
                                        cut != reads.cutOffs.end() ? std::optional<QDate>(cut->second) : std::nullopt))
                        continue;
                }
                const InstalmentInputs in{v(work.cuotacrec).toString(), v(work.cuotaprog).toString(), v(work.solointer).toString(),
                                          v(work.linedisc).toDecimal(),  v(work.loandisc).toDecimal(),  v(work.controlcc).toString(),
                                          v(work.cuotapres).toDecimal(), v(work.interetra).toDecimal()};
                const auto charged = reads.charges.constFind(v(work.linea).toString());
                const Cursor& lineCharges = charged != reads.charges.constEnd() ? *charged : kNoCharges;
                const Decimal balance = v(work.saldo).toDecimal();
                line.cuota = instalmentOf(in, o.installation, [&](const Decimal& base) {
                    const loans::ChargeBases bases{line.principal, balance, line.principal, base};
                    Decimal total;
                    for (int k = 0; k < lineCharges.rowCount(); ++k)
                        total += loans::periodChargeAmount(lineCharges.value(k, 1).toString(), lineCharges.value(k, 2).toString(),
                                                           lineCharges.value(k, 3).toDecimal(), lineCharges.value(k, 4).toDecimal(),
                                                           bases);
                    return total;
                });
                // Client 0056 pays by the latest applied payroll cut-off, day/month/two-digit year.
                const auto found = reads.items.constFind(v(work.operac).toString());
                const LoanItemCounts& counted = found != reads.items.constEnd() ? *found : kNoItems;
                line.nnumcuopen = counted.items;
                line.nnumplapen = counted.pending;
                const Value& cut = counted.lastCut;
                if (o.installation.isClient({"0056"}) && !cut.isNull() && st.paidDate)
                    line.fecha_mov = cut.toDate().toString(QStringLiteral("dd/MM/yy"));
            }
            if (expand.on) {
                // The budget item of the transaction's member goes on the lines of a
                // transaction only (the summarised formats read it beside the loan): the
                // loan's own is put back on a loan kept without one.
                QString ownBudgetItem = line.ccodpresup;
                if (presup >= 0) line.ccodpresup = read.value(r, presup).toString();
                std::vector<StatementLine>& into = members.of(v(member));
                if (foldedSection) {
                    // A credit of this loan's line alone takes its folded row; another,
                    // a line per transaction.
                    if (reads.alone[size_t(r)]) {
                        if (expand.rowsOf(r, found)) {
                            expand.setColumns(found.front(), line);
                            line.fold = foldColumns->foldOf(sr.beside.row(found.front()));
                        } else {
                            line.ccodpresup = std::move(ownBudgetItem);
                        }
                        into.push_back(std::move(line));
                    } else if (!shared.linesOf(r, line, into)) {
                        line.ccodpresup = std::move(ownBudgetItem);
                        into.push_back(std::move(line));
                    }
                    continue;
                }
                // A credit of this loan's line alone takes its transactions as steps.
                if (steps && lone->alone(id, read.value(r, asociado).toString(), read.value(r, operation).toString())) {
                    if (!steps->lineOf(r, line)) line.ccodpresup = std::move(ownBudgetItem);
                    into.push_back(std::move(line));
                    continue;
                }
                if (!expand.linesOf(r, line, into) && st.perLineKeepsLoan) {
                    line.ccodpresup = std::move(ownBudgetItem);
                    into.push_back(std::move(line));
                }
                continue;
            }
            members.of(v(member)).push_back(std::move(line));
        }
    }
}

bool loadLoanSections(Connection& c, const RunOptions& o, const QStringList& ids,
                      std::map<QString, std::vector<StatementLine>>& out, QString* error, const StatementPeriod* period,
                      const std::vector<SectionStatement>& further, CreditRows rows) {
    LoanReads reads;
    reads.creditRows = rows;
    if (!readLoanSections(c, o, ids, reads, error, period, further)) return false;
    if (!readSharedCredits(c, o, ids, reads, out, error, period)) return false;
    makeRoom({&reads.sections}, out);
    fillLoanSections(o, reads, out);
    return true;
}

}  // namespace statements
