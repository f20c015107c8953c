/*
 * Keeps one action's amount ranges in an in-memory cursor between a read and a write of the whole
 * list. load() fills it, add() and removeLast() change it at the end, firstDisorder() checks it,
 * and replace() writes it back under the code that load() stored. Positions are text but are
 * compared and counted as numbers, and they are assigned afresh after a load or a removal.
 */
#include "InstalmentRanges.h"

namespace {

const QString kLower = QStringLiteral("nmontoinic");
const QString kUpper = QStringLiteral("nmontofina");
const QString kInstalments = QStringLiteral("icuotadivi");
const QString kCode = QStringLiteral("ccodigoges");
const QString kPosition = QStringLiteral("cnumerador");

}  // namespace

const QStringList& InstalmentRanges::columns() {
    // The order is a contract: load() reads by these positions, and add() and replace() list their
    // values in the same order.
    static const QStringList c = {kLower, kUpper, kInstalments, kCode, kPosition};
    return c;
}

Decimal InstalmentRanges::maximumBound() { return Decimal::fromString(u"999999.99"); }

InstalmentRanges::InstalmentRanges(const QString& table) : m_table(table), m_rows(columns()) {}

bool InstalmentRanges::load(Connection& c, const QString& code) {
    // Set before the read, so after a failure the object stands for the new code with an empty
    // list, not for the previous action's rows.
    m_code = code;
    Cursor read;
    const bool ok = c.exec(QStringLiteral("SELECT %1 FROM %2 WHERE ccodigoges = ? ORDER BY nmontoinic")
                               .arg(columns().join(QStringLiteral(", ")), m_table),
                           {code}, &read);
    m_rows.reset(columns());
    if (!ok) return false;
    for (int r = 0; r < read.rowCount(); ++r)
        m_rows.append({read.value(r, 0).toDecimal(), read.value(r, 1).toDecimal(), read.value(r, 2).toInt(), code, QString()});
    // The lines were appended with a blank position; this fills it in from the sorted order.
    renumber();
    m_rows.first();
    return true;
}

void InstalmentRanges::renumber() {
    for (int r = 0; r < m_rows.rowCount(); ++r) m_rows.replace(r, kPosition, QString::number(r + 1));
}

// After an upper bound of 100.00 the next line starts at 101.00. The step between them is no
// disorder, since firstDisorder() only asks for a lower bound above the previous upper one.
Decimal InstalmentRanges::nextLower() const {
    return m_rows.isEmpty() ? Decimal(1) : m_rows.value(m_rows.rowCount() - 1, kUpper).toDecimal() + Decimal(1);
}

QString InstalmentRanges::nextPosition() const {
    return m_rows.isEmpty() ? QStringLiteral("1")
                            : QString::number(m_rows.value(m_rows.rowCount() - 1, kPosition).toString().toInt() + 1);
}

int InstalmentRanges::add() {
    // The new line's upper bound of 0 lies below its lower bound, so firstDisorder() reports the
    // line until the user fills it in.
    const int row = m_rows.append({nextLower(), Decimal(), qint64(0), m_code, nextPosition()});
    m_rows.goTo(row);
    return row;
}

bool InstalmentRanges::removeLast(int row) {
    if (row < 0 || row >= m_rows.rowCount()) return false;
    int highest = 0;
    // Compared as numbers because as text "9" would rank above "10".
    for (int r = 0; r < m_rows.rowCount(); ++r) highest = qMax(highest, int(m_rows.value(r, kPosition).toString().toInt()));
    if (m_rows.value(row, kPosition).toString().toInt() != highest) return false;
    m_rows.remove(row);
    renumber();
    return true;
}

int InstalmentRanges::firstDisorder() const {
    Decimal previousUpper;
    qint64 previousInstalments = 0;
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        const Decimal lower = m_rows.value(r, kLower).toDecimal();
        const Decimal upper = m_rows.value(r, kUpper).toDecimal();
        const qint64 instalments = m_rows.value(r, kInstalments).toInt();
        // A lower bound grown past what the column holds breaks the list too (the engines
        // would not keep it alike).
        if (upper < lower || lower <= previousUpper || instalments <= previousInstalments || upper > maximumBound())
            return r;
        previousUpper = upper;
        previousInstalments = instalments;
    }
    return -1;
}

bool InstalmentRanges::replace(Connection& c, QString* error) const {
    const auto fail = [&] {
        // Runs before the transaction object is destroyed, so the text read is that of the
        // statement that failed.
        if (error) *error = c.lastError();
        return false;
    };
    Transaction t(c);
    if (!t.ok()) return fail();
    // The old rows go first, since positions may have shifted and there is no telling which row a
    // line came from. An empty list therefore just clears the action's rows.
    if (!c.exec(QStringLiteral("DELETE FROM %1 WHERE ccodigoges = ?").arg(m_table), {m_code})) return fail();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?)").arg(m_table, columns().join(QStringLiteral(", ")));
    // The list is written as it stands, without a call to firstDisorder(); the caller has to check
    // it before.
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (!c.exec(insert, {m_rows.value(r, kLower).toDecimal().rounded(2), m_rows.value(r, kUpper).toDecimal().rounded(2),
                             m_rows.value(r, kInstalments).toInt(), m_code, m_rows.value(r, kPosition).toString()}))
            return fail();
    if (!t.commit()) return fail();
    return true;
}

QString InstalmentRanges::describe(int row) const {
    return QStringLiteral("%1 %2: %3 - %4, %5")
        .arg(m_code, m_rows.value(row, kPosition).toString(), m_rows.value(row, kLower).toDecimal().toString(2),
             m_rows.value(row, kUpper).toDecimal().toString(2), QString::number(m_rows.value(row, kInstalments).toInt()));
}
