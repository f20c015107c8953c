/*
 * Turns a stem and a month into a column name and works out a month's available amount, either in
 * memory from a cursor or as SQL text. Both forms take the same BudgetShape, and their formulas
 * must be changed together, or the screens and the guarded updates would disagree.
 */
#include "BudgetFigures.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace budget {

namespace {

// Indexed by the Stem enum and cast back to it in stemOf, so the order must follow the enum.
constexpr const char* kStems[] = {"nmontpre", "nmontret", "nmontrea", "nmontcop", "nmontdif", "nmontran"};

Decimal amount(const Cursor& rows, int row, Stem s, int month) {
    const QString name = column(s, month);
    return rows.hasColumn(name) ? rows.value(row, name).toDecimal() : Decimal();
}

}  // namespace

QString stemName(Stem s) { return QString::fromLatin1(kStems[int(s)]); }

std::optional<Stem> stemOf(const QString& name) {
    for (int i = 0; i < int(std::size(kStems)); ++i)
        if (name.left(8).compare(QLatin1String(kStems[i]), Qt::CaseInsensitive) == 0) return Stem(i);
    return std::nullopt;
}

QString column(Stem s, int month) {
    if (month < 1 || month > 12) return {};
    return stemName(s) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// The January column stands for all twelve.
BudgetShape BudgetShape::probe(Connection& c) {
    return {c.columnExists(QStringLiteral("copresup"), column(Stem::Transferred, 1))};
}

// Budgeted 1000, adjustment 200, real 300, committed 100 and transferred 50 give 1200 - 450 = 750.
// Columns missing from the caller's SELECT raise no error here.
Decimal available(const Cursor& rows, int row, int month, const BudgetShape& shape) {
    const Decimal in = amount(rows, row, Stem::Budgeted, month) + amount(rows, row, Stem::Adjustment, month);
    Decimal out = amount(rows, row, Stem::Real, month) + amount(rows, row, Stem::Committed, month);
    if (shape.transferred) out += amount(rows, row, Stem::Transferred, month);
    return in - out;
}

// The difference has no outer parentheses: a comparison may follow it directly, but a
// multiplication would need them added.
QString availableSql(int month, const BudgetShape& shape) {
    QString out = QStringLiteral("(%1 + %2) - (%3 + %4").arg(column(Stem::Budgeted, month), column(Stem::Adjustment, month),
                                                          column(Stem::Real, month), column(Stem::Committed, month));
    if (shape.transferred) out += QStringLiteral(" + ") + column(Stem::Transferred, month);
    return out + u')';
}

QString chartAbbreviation(int month) {
    static const char* const kNames[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Set", "Oct", "Nov", "Dic"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(kNames[month - 1]) : QString();
}

QString chartData(const std::array<Decimal, 13>& amounts) {
    QString labels, values;
    for (int m = 1; m <= 12; ++m) {
        labels += QStringLiteral("\t") + chartAbbreviation(m);
        values += QStringLiteral("\t") + amounts[size_t(m)].rounded(0).toString(0);
    }
    return labels + QStringLiteral("\r\n") + values + QStringLiteral("\r\n");
}

}  // namespace budget
