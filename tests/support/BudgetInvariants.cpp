#include "BudgetInvariants.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace {
// The month columns of a stem ("nmontcop07"), as the budget rows name them.
QString monthColumn(const QString& stem, int m) { return stem + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')); }
qint64 documentRows(Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM cotranpres")).toInt(); }
}

BudgetInvariants::BudgetInvariants(Connection& c) : m_c(c) {
    m_fixed = amounts({QStringLiteral("nmontcop"), QStringLiteral("nmontrea")});
    m_moved = amounts({QStringLiteral("nmontret"), QStringLiteral("nmontran")});
    m_documents = documentRows(c);
}

// "account|centre|column" -> the amount as text, for the rows of copresup.
QHash<QString, QString> BudgetInvariants::amounts(const QStringList& stems) const {
    QHash<QString, QString> out;
    QStringList cols;
    for (const QString& stem : stems)
        for (int m = 1; m <= 12; ++m) cols << monthColumn(stem, m);
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT ccuentacon, ccodcentro, ") + cols.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM copresup"),
                  {}, &rows))
        return out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = rows.value(r, QStringLiteral("ccuentacon")).toString().trimmed() + u'|' +
                            rows.value(r, QStringLiteral("ccodcentro")).toString().trimmed() + u'|';
        for (const QString& col : cols) out.insert(key + col, rows.value(r, col).toDecimal().toString(2));
    }
    return out;
}

QStringList BudgetInvariants::problems() const {
    QStringList out;
    Cursor docs;
    if (!m_c.exec(QStringLiteral("SELECT cnumdocume,"
                                 " SUM(CASE WHEN cacciontra = ? THEN ABS(nmonttrans) ELSE 0 END) AS taken,"
                                 " SUM(CASE WHEN cacciontra = ? THEN ABS(nmonttrans) ELSE 0 END) AS given"
                                 " FROM cotranpres GROUP BY cnumdocume"),
                  {QStringLiteral("-"), QStringLiteral("+")}, &docs))
        out << QStringLiteral("budget documents unreadable");
    for (int r = 0; r < docs.rowCount(); ++r)
        if (docs.value(r, QStringLiteral("taken")).toDecimal() != docs.value(r, QStringLiteral("given")).toDecimal())
            out << QStringLiteral("document %1 takes %2 and gives %3")
                       .arg(docs.value(r, QStringLiteral("cnumdocume")).toString(),
                            docs.value(r, QStringLiteral("taken")).toDecimal().toString(2),
                            docs.value(r, QStringLiteral("given")).toDecimal().toString(2));

    auto compare = [&out](const QHash<QString, QString>& before, const QHash<QString, QString>& now, const char* what) {
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QString was = before.value(it.key(), QStringLiteral("0.00"));
            if (was != it.value())
                out << QStringLiteral("%1 changed %2 from %3 to %4").arg(QString::fromLatin1(what), it.key(), was, it.value());
        }
    };
    compare(m_fixed, amounts({QStringLiteral("nmontcop"), QStringLiteral("nmontrea")}), "a budget process");
    if (documentRows(m_c) == m_documents)
        compare(m_moved, amounts({QStringLiteral("nmontret"), QStringLiteral("nmontran")}), "no budget document but");

    const QString month = m_c.scalar(QStringLiteral("SELECT cmespresup FROM coparametr")).toString().trimmed();
    const int m = month.toInt();
    if (month.size() != 2 || m < 1 || m > 12) out << QStringLiteral("budget month \"%1\" is no month").arg(month);
    return out;
}
