/*
 * Checks that the yearly budget tables still agree with the budget documents after the steps a
 * test runs. The constructor takes a snapshot of amounts, row counts, last document id and period,
 * so it has to run before those steps. problems() then reads the tables again and returns one text
 * per disagreement, with an empty list when everything agrees. Documents are checked first, then
 * either the month-by-month movements or, once a year has been closed, the state of the new year.
 * reportSumsCommitments stands apart from the snapshot and compares a finished report with the
 * commitments table.
 */
#include "BudgetInvariants.h"

#include "db/Connection.h"
#include "db/Cursor.h"

#include <QSet>

namespace {

// The column stems followed in the snapshot; each has twelve month columns, so nmontpre covers
// nmontpre01 to nmontpre12.
const QStringList kStems = {QStringLiteral("nmontpre"), QStringLiteral("nmontret"), QStringLiteral("nmontrea"),
                            QStringLiteral("nmontcop"), QStringLiteral("nmontran")};

// The month columns of a stem ("nmontcop07"), as the budget rows name them.
QString monthColumn(const QString& stem, int m) { return stem + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')); }
// Both codes are trimmed so that padded columns give the same key. The closing bar lets a column
// name be appended, as in "5-01|A|nmontcop07", and section('|', 0, 1) later takes "5-01|A" back
// out.
QString rowKey(const QString& account, const QString& centre) { return account.trimmed() + u'|' + centre.trimmed() + u'|'; }
QString zero() { return QStringLiteral("0.00"); }

}  // namespace

// Everything read here is the baseline for later differences; a step run before construction is
// already inside it and goes unnoticed.
BudgetInvariants::BudgetInvariants(Connection& c, Transfers transfers) : m_c(c), m_transfers(transfers) {
    m_hasTransferred = c.columnExists(QStringLiteral("copresup"), QStringLiteral("nmontran01"));
    m_start = amounts(QStringLiteral("copresup"), kStems);
    m_projected = amounts(QStringLiteral("copresutra"), kStems);
    // Rows with a greater nidtranpre count as written since the start. An empty table gives 0, so
    // its first positive id is already new.
    m_lastDocumentRow = c.scalar(QStringLiteral("SELECT COALESCE(MAX(nidtranpre), 0) FROM cotranpres")).toInt();
    m_startRows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresup")).toInt();
    m_historyRows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresuhist")).toInt();
    m_period = period();
}

// Gives both period columns as one text, such as "2024|2025", which problems() compares whole and
// documentProblems() splits again. An unreadable or empty parameter table gives an empty text.
QString BudgetInvariants::period() const {
    Cursor p;
    if (!m_c.exec(QStringLiteral("SELECT ciniperpre, cfinperpre FROM coparametr"), {}, &p) || p.isEmpty()) return {};
    return p.value(0, 0).toString().trimmed() + u'|' + p.value(0, 1).toString().trimmed();
}

BudgetInvariants::Amounts BudgetInvariants::amounts(const QString& table, const QStringList& stems) const {
    Amounts out;
    QStringList cols;
    // The column of month 01 stands for all twelve. A stem the table lacks is left out, since
    // naming it would make the whole select fail.
    for (const QString& stem : stems)
        if (m_c.columnExists(table, monthColumn(stem, 1)))
            for (int m = 1; m <= 12; ++m) cols << monthColumn(stem, m);
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT ccuentacon, ccodcentro, %1 FROM %2").arg(cols.join(QStringLiteral(", ")), table), {},
                  &rows))
        return out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key =
            rowKey(rows.value(r, QStringLiteral("ccuentacon")).toString(), rows.value(r, QStringLiteral("ccodcentro")).toString());
        // Amounts are kept as text with two decimals, so equal amounts compare equal as strings,
        // and zero() matches a stored nought.
        for (const QString& col : cols) out.insert(key + col, rows.value(r, col).toDecimal().toString(2));
    }
    return out;
}

QStringList BudgetInvariants::problems() const {
    QStringList out;
    documentProblems(out);
    // Either sign is enough: a changed period or a changed history count. After a closing the
    // amounts start again, so differences from the snapshot would say nothing about the documents.
    const bool yearClosed = period() != m_period ||
                            m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresuhist")).toInt() != m_historyRows;
    if (!yearClosed)
        movedProblems(out);
    else
        yearProblems(out);
    // The month must be two characters as well as in range: "07" passes, while "7" and "13" are
    // reported.
    const QString month = m_c.scalar(QStringLiteral("SELECT cmespresup FROM coparametr")).toString().trimmed();
    const int m = month.toInt();
    if (month.size() != 2 || m < 1 || m > 12) out << QStringLiteral("budget month \"%1\" is no month").arg(month);
    return out;
}

// Every document balances; the rows written since the start name a month and, where
// they carry a year, a year of the budget period.
void BudgetInvariants::documentProblems(QStringList& out) const {
    // This covers every document in the table, not just the new ones. ABS leaves the direction to
    // cacciontra alone: a "-" of 100 balances a "+" of 60 and one of 40, whatever sign the amounts
    // are stored with.
    Cursor docs;
    if (!m_c.exec(QStringLiteral("SELECT cnumdocume, cconseccom,"
                                 " SUM(CASE WHEN cacciontra = ? THEN ABS(nmonttrans) ELSE 0 END) AS taken,"
                                 " SUM(CASE WHEN cacciontra = ? THEN ABS(nmonttrans) ELSE 0 END) AS given"
                                 " FROM cotranpres GROUP BY cnumdocume, cconseccom"),
                  {QStringLiteral("-"), QStringLiteral("+")}, &docs))
        out << QStringLiteral("budget documents unreadable");
    for (int r = 0; r < docs.rowCount(); ++r)
        if (docs.value(r, QStringLiteral("taken")).toDecimal() != docs.value(r, QStringLiteral("given")).toDecimal())
            out << QStringLiteral("document %1 (%2) takes %3 and gives %4")
                       .arg(docs.value(r, QStringLiteral("cnumdocume")).toString(),
                            docs.value(r, QStringLiteral("cconseccom")).toString().trimmed(),
                            docs.value(r, QStringLiteral("taken")).toDecimal().toString(2),
                            docs.value(r, QStringLiteral("given")).toDecimal().toString(2));
    const QStringList years = period().split(u'|');
    Cursor rows;
    m_c.exec(QStringLiteral("SELECT cnumdocume, cmestransa, cannotrans FROM cotranpres WHERE nidtranpre > ?"),
             {m_lastDocumentRow}, &rows);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString month = rows.value(r, 1).toString().trimmed();
        const QString year = rows.value(r, 2).toString().trimmed();
        if (month.size() != 2 || month.toInt() < 1 || month.toInt() > 12)
            out << QStringLiteral("document %1 names month \"%2\"").arg(rows.value(r, 0).toString(), month);
        if (!year.isEmpty() && !years.contains(year))
            out << QStringLiteral("document %1 dates month %2 in %3, outside the budget period %4")
                       .arg(rows.value(r, 0).toString(), month, year, years.join(u'-'));
    }
}

// Per row and month, what each stem should have moved by the documents written since the
// start, against what it moved.
void BudgetInvariants::movedProblems(QStringList& out) const {
    Amounts expected;   // key+column -> the change the documents make
    // Several documents may touch one cell, so amounts accumulate: 10.00 and then 5.50 leave
    // "15.50".
    auto add = [&expected](const QString& key, const Decimal& amount) {
        expected.insert(key, (Decimal::fromString(expected.value(key, zero())) + amount).toString(2));
    };
    Cursor rows;
    m_c.exec(QStringLiteral("SELECT ccuentacon, ccodcentro, cmestransa, cacciontra, cconseccom, nmonttrans FROM cotranpres"
                            " WHERE nidtranpre > ?"),
             {m_lastDocumentRow}, &rows);
    const bool intoBudgeted = m_transfers == Transfers::IntoBudgeted;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = rowKey(rows.value(r, 0).toString(), rows.value(r, 1).toString());
        const int month = rows.value(r, 2).toString().trimmed().toInt();
        // documentProblems() already reports such a month, and no column exists for it.
        if (month < 1 || month > 12) continue;
        const bool out_ = rows.value(r, 3).toString().trimmed() == QLatin1String("-");
        const bool transfer = rows.value(r, 4).toString().trimmed() == QLatin1String("TRANSFE");
        const Decimal amount = rows.value(r, 5).toDecimal();
        // For a TRANSFE "-" row of 100 in month 3, IntoBudgeted expects nmontpre03 to fall by 100.
        // Otherwise nmontran03 rises by 100, or nmontrea03 where the table has no nmontran
        // columns. The "+" side then raises nmontret03, as other "+" rows do.
        if (transfer && intoBudgeted)
            add(key + monthColumn(QStringLiteral("nmontpre"), month), out_ ? -amount : amount);
        else if (transfer && out_)
            add(key + monthColumn(m_hasTransferred ? QStringLiteral("nmontran") : QStringLiteral("nmontrea"), month), amount);
        else if (!out_)
            add(key + monthColumn(QStringLiteral("nmontret"), month), amount);
        // A closing's "-" row goes to the month's difference, which is not followed here.
    }
    // No document adds to nmontcop in the expected changes, so any movement there is reported.
    // nmontpre is compared only when transfers go into it.
    QStringList checked{QStringLiteral("nmontret"), QStringLiteral("nmontrea"), QStringLiteral("nmontcop"),
                        QStringLiteral("nmontran")};
    if (intoBudgeted) checked << QStringLiteral("nmontpre");
    const Amounts now = amounts(QStringLiteral("copresup"), checked);
    QSet<QString> rowsNow;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        rowsNow.insert(it.key().section(u'|', 0, 1));
        // A row missing from the snapshot counts from zero, so one created with 50.00 has moved
        // 50.00.
        const Decimal moved = Decimal::fromString(it.value()) - Decimal::fromString(m_start.value(it.key(), zero()));
        const QString want = expected.value(it.key(), zero());
        if (moved.toString(2) != want)
            out << QStringLiteral("%1 moved by %2 where the budget documents moved %3")
                       .arg(it.key(), moved.toString(2), want);
    }
    // A document on a row that no longer exists, or never did, moved nothing.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!rowsNow.contains(it.key().section(u'|', 0, 1)) && it.value() != zero())
            out << QStringLiteral("a budget document moved %1 on %2, a row that is not there").arg(it.value(), it.key());
}

// After a yearly closing: the start's rows went to the history; the year's amounts start
// again (from zero, or from the projected budget that replaced the budget).
void BudgetInvariants::yearProblems(QStringList& out) const {
    const qint64 history = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresuhist")).toInt();
    if (history - m_historyRows != m_startRows)
        out << QStringLiteral("the history gained %1 rows for %2 budget rows").arg(history - m_historyRows).arg(m_startRows);
    // nmontpre is left out, so the new year's budgeted amounts are not judged. The projected table
    // uses the same column names, which lets one key look up both maps.
    const Amounts now = amounts(QStringLiteral("copresup"), {QStringLiteral("nmontret"), QStringLiteral("nmontrea"),
                                                             QStringLiteral("nmontcop"), QStringLiteral("nmontran")});
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != zero() && it.value() != m_projected.value(it.key(), zero()))
            out << QStringLiteral("%1 is %2 in the new budget year").arg(it.key(), it.value());
}

// Returns an empty text when the sums agree. Both dates are inclusive, and an empty account means
// all accounts found in cocatalogo.
QString BudgetInvariants::reportSumsCommitments(Connection& c, const Cursor& report, const QDate& from, const QDate& to,
                                                const QString& account) {
    Decimal reported;
    for (int r = 0; r < report.rowCount(); ++r) reported = reported + report.value(r, QStringLiteral("nmontocomp")).toDecimal();
    // EXISTS keeps a commitment counted once even if its account matched several catalogue rows,
    // where a join would repeat it. COALESCE turns no commitments into 0, which agrees with a
    // report without rows.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(k.nmontocomp), 0) FROM cocompromi k"
                                 " WHERE k.dfechamovi >= ? AND k.dfechamovi <= ?"
                                 " AND EXISTS (SELECT 1 FROM cocatalogo a WHERE a.ccuentacon = k.ccuentacon)");
    Params p{from, to};
    if (!account.isEmpty()) {
        sql += QStringLiteral(" AND k.ccuentacon = ?");
        p.push_back(account);
    }
    // The comparison uses full precision; two decimals appear only in the message.
    const Decimal held = c.scalar(sql, p).toDecimal();
    if (held == reported) return {};
    return QStringLiteral("the report sums %1, cocompromi holds %2").arg(reported.toString(2), held.toString(2));
}
