#include "TransactionSteps.h"

#include "formas/statements/gathering/FigureRules.h"

#include <algorithm>

namespace statements {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

// A text column of a row as the line holds and orders it (without trailing blanks); false
// for a value of another kind, whose text the line makes.
bool textOf(const Value& v, QStringView& out) {
    if (v.isNull()) {
        out = QStringView();
        return true;
    }
    if (!v.isText()) return false;
    out = withoutTrailingBlanks(v.textView());
    return true;
}

// A text column as the line's column would hold it (without trailing blanks): the text
// in place, or another kind's text kept in `owned`.
QStringView lineText(const Value& v, QString& owned) {
    if (v.isText()) return withoutTrailingBlanks(v.textView());
    owned = v.toString();
    return owned;
}

const QString kPayroll = QStringLiteral("12");

}  // namespace

TransactionSteps::TransactionSteps(const RunOptions& o, const SectionRead& read, const PerLineRows& rows)
    : m_read(read.beside), m_rows(rows), m_order(o) {
    for (const QString& name : read.beside.columns())
        if (const LineColumn* col = findLineColumn(name)) m_columns.push_back(col);
    for (const auto& [name, from] : read.statement.perLineSameAs) {
        const LineColumn* col = findLineColumn(QString::fromLatin1(name));
        if (col && read.beside.columnIndex(QString::fromLatin1(from)) >= 0) m_columns.push_back(col);
    }
    const auto at = [&](const char* name) { return read.beside.columnIndex(QString::fromLatin1(name)); };
    m_day = at("fecha");
    m_receipt = at("recibo");
    m_origin = at("origen");
    m_operator = at("ccodoperad");
    m_amortiza = at("amortiza");
    m_intercor = at("intercor");
    m_intermo = at("intermo");
    m_poliza = at("poliza");
    m_life = at("xvida");
}

bool TransactionSteps::lineOf(int headRow, StatementLine& line) {
    if (!m_rows.rowsOf(headRow, m_found)) return false;
    if (!readInPlace(line)) readAsLines(line);
    if (m_life >= 0) {
        Decimal life;
        for (int r : m_found) life += m_read.row(r)[size_t(m_life)].toDecimal();
        line.lifeInterest = life;
    }
    return true;
}

// The transactions of a loan in the summarised order differ only by their day (newest
// first), receipt and origin: the loan's columns, the same on each, neither tell two
// apart nor order them. Those are compared on the rows as read, and each step taken from
// its row, with no line made for it. Two transactions that tie there may be identical
// (merged into one) and a day of another kind than a local date-time is ordered as the
// record orders it: such a loan is read as lines (readAsLines).
bool TransactionSteps::readInPlace(StatementLine& line) {
    const bool told = m_day >= 0 && m_receipt >= 0 && m_origin >= 0 && m_operator >= 0 && m_amortiza >= 0 &&
                      m_intercor >= 0 && m_intermo >= 0 && m_poliza >= 0;
    if (!told) return false;
    m_places.resize(m_found.size());
    for (size_t k = 0; k < m_found.size(); ++k)
        if (!placeOf(m_found[k], m_places[k])) return false;
    std::stable_sort(m_places.begin(), m_places.end(), [](const Place& a, const Place& b) { return compare(a, b) < 0; });
    for (size_t k = 1; k < m_places.size(); ++k)
        if (compare(m_places[k - 1], m_places[k]) == 0) return false;
    takeFirst(m_places.front().row, line);
    line.steps.reserve(m_places.size());
    QString owned;
    for (const Place& p : m_places) {
        const Cursor::Row& row = m_read.row(p.row);
        const QStringView op = lineText(row[size_t(m_operator)], owned);
        const bool plus = op == u"+", minus = op == u"-";
        const Value& origin = row[size_t(m_origin)];
        const bool payroll = origin.isText() ? origin.textView().trimmed() == kPayroll : origin.toString().trimmed() == kPayroll;
        line.steps.push_back({plus, minus, payroll, row[size_t(m_amortiza)].toDecimal(), row[size_t(m_intercor)].toDecimal(),
                              row[size_t(m_intermo)].toDecimal(), row[size_t(m_poliza)].toDecimal(),
                              p.noDay ? std::nullopt : std::optional<QDateTime>(p.day)});
    }
    return true;
}

bool TransactionSteps::placeOf(int row, Place& p) const {
    const Cursor::Row& values = m_read.row(row);
    p.row = row;
    const Value& day = values[size_t(m_day)];
    p.noDay = day.isNull();
    p.stamp = 0;
    if (!p.noDay) {
        if (day.type() != Value::Type::DateTime && day.type() != Value::Type::Date) return false;
        p.day = day.toDateTime();
        if (p.day.timeSpec() != Qt::LocalTime) return false;
        p.stamp = p.day.date().toJulianDay() * kMsecsPerDay + p.day.time().msecsSinceStartOfDay();
    }
    return textOf(values[size_t(m_receipt)], p.receipt) && textOf(values[size_t(m_origin)], p.origin);
}

// The newest day first (a transaction without one last), then the receipt and the
// origin by code unit.
int TransactionSteps::compare(const Place& a, const Place& b) {
    if (a.noDay != b.noDay) return a.noDay ? 1 : -1;
    if (a.stamp != b.stamp) return a.stamp > b.stamp ? -1 : 1;
    if (const int c = a.receipt.compare(b.receipt)) return c;
    return a.origin.compare(b.origin);
}

// The loan's transactions made lines of their own columns alone in one buffer, merged and
// ordered as the member's lines are.
void TransactionSteps::readAsLines(StatementLine& line) {
    // The buffer's lines kept from one loan to the next: the rows set the same columns on
    // each, the others stay empty.
    m_lines.resize(m_found.size());
    for (size_t k = 0; k < m_found.size(); ++k) m_rows.setColumns(m_found[k], m_lines[k]);
    // Read in their merged order where they stand: none is moved.
    const std::vector<size_t> order = mergedOrder(m_lines, m_order);
    const StatementLine& first = m_lines[order.front()];
    for (const LineColumn* col : m_columns) col->copy(line, first);
    line.steps.reserve(order.size());
    for (size_t at : order) line.steps.push_back(creditStepOf(m_lines[at]));
}

// The line takes the first transaction's columns as a line of it would hold them.
void TransactionSteps::takeFirst(int row, StatementLine& line) {
    if (m_lines.empty()) m_lines.resize(1);
    m_rows.setColumns(row, m_lines.front());
    for (const LineColumn* col : m_columns) col->copy(line, m_lines.front());
}

}  // namespace statements
