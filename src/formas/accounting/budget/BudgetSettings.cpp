/*
 * Reads the accounting parameters, centres, permissions and descriptions that budget screens need,
 * and builds the twelve-month balance table. The functions keep no state between calls: each
 * queries the given connection afresh, so a changed parameter is seen at the next call. Optional
 * results separate a failed read from a real answer, while claimBudgetKey is the one function here
 * that writes, and it counts on the caller's open transaction.
 */
#include "BudgetSettings.h"

#include "BudgetFigures.h"
#include "MonthLock.h"
#include "db/Connection.h"

#include <QStringList>

namespace budget {

namespace {
// The leading space lets this be appended straight after a column list.
const QString kParams = QStringLiteral(" FROM coparametr");
}

PeriodRead readPeriod(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT ciniperiod, cfinperiod") + kParams, {}, &r))
        return {std::nullopt, QStringLiteral("Se produjo una inconsistencia al seleccionar el periodo inicial y final de presupuesto")};
    const QString first = r.isEmpty() ? QString() : r.value(0, QStringLiteral("ciniperiod")).toString().trimmed();
    const QString last = r.isEmpty() ? QString() : r.value(0, QStringLiteral("cfinperiod")).toString().trimmed();
    // Both ends are required: a first period with a blank last one is refused just like an empty
    // table.
    if (first.isEmpty() || last.isEmpty())
        return {std::nullopt, QStringLiteral("No se han definido los periodos para el presupuesto")};
    return {BudgetPeriod{first, last}, QString()};
}

std::array<bool, 13> LockInputs::open() const { return openMonths(budgetMonth, closingMonth, oneCalendarYear); }

std::optional<LockInputs> readLock(Connection& c) {
    Cursor r;
    // An empty parameter table is treated like a failed read, so no lock is ever computed from the
    // defaults of LockInputs.
    if (!c.exec(QStringLiteral("SELECT cmespresup, ciniperiod, cfinperiod, cmescierre") + kParams, {}, &r) || r.isEmpty())
        return std::nullopt;
    LockInputs in;
    // Text that is not a number becomes 0 here without an error.
    in.budgetMonth = r.value(0, QStringLiteral("cmespresup")).toString().trimmed().toInt();
    in.closingMonth = r.value(0, QStringLiteral("cmescierre")).toString().trimmed().toInt();
    in.oneCalendarYear = r.value(0, QStringLiteral("ciniperiod")).toString().trimmed() ==
                         r.value(0, QStringLiteral("cfinperiod")).toString().trimmed();
    return in;
}

std::optional<QString> readBlock(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cblockpres") + kParams, {}, &r) || r.isEmpty()) return std::nullopt;
    return r.value(0, QStringLiteral("cblockpres")).toString().trimmed();
}

std::optional<bool> readCentreMode(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT COUNT(*) AS n FROM codistcdep1 WHERE ccodcentro <> ? AND cmodifpres = ?"),
                {QString(), QStringLiteral("S")}, &r) ||
        r.isEmpty())
        return std::nullopt;
    return r.value(0, QStringLiteral("n")).toInt() > 0;
}

// The reads run in order and the second is skipped when the first fails. On false, settings may
// therefore already be filled while usable is not, so the caller must not take the pair as
// complete.
bool readBudgetCentres(Connection& c, BudgetCentres* out) {
    const Params budgeted{QStringLiteral("S")};
    return c.exec(QStringLiteral("SELECT ccodcentro FROM codistcdep1 WHERE cmodifpres = ? ORDER BY ccodcentro"), budgeted,
                  &out->settings) &&
           c.exec(QStringLiteral("SELECT ccodcentro, cdescentro FROM vr_modulos_ccostoxdepto WHERE cmodifpres = ?"
                                 " ORDER BY ccodcentro"),
                  budgeted, &out->usable);
}

bool mayTransfer(Connection& c, const QString& user) {
    Cursor r;
    return c.exec(QStringLiteral("SELECT ccodigousu FROM copreusude WHERE ccodigousu = ?"), {user.trimmed()}, &r) &&
           !r.isEmpty();
}

QString accountDescription(Connection& c, const QString& language, const QString& account) {
    // The column name is one of two literals, so the language argument itself never reaches the
    // SQL text. Any value other than "e", an empty one included, selects cdescringl.
    const QString col = language == QLatin1String("e") ? QStringLiteral("cdescripci") : QStringLiteral("cdescringl");
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT ") + col + QStringLiteral(" AS d FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = ?"),
                {account.trimmed(), QStringLiteral("S")}, &r) ||
        r.isEmpty())
        return {};
    return r.value(0, QStringLiteral("d")).toString().trimmed();
}

// There are three outcomes: no value when the query failed, an empty string when the centre does
// not exist, and otherwise the trimmed description.
std::optional<QString> centreDescription(Connection& c, const QString& centre) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cdescentro FROM cocentcdep WHERE ccodcentro = ?"), {centre.trimmed()}, &r))
        return std::nullopt;
    return r.isEmpty() ? QString() : r.value(0, QStringLiteral("cdescentro")).toString().trimmed();
}

bool claimBudgetKey(Connection& c, const QString& account, const QString& centre) {
    const Params key{account.trimmed(), centre.trimmed()};
    // The && carries the rule: when the INSERT fails because the key is taken, the DELETE must not
    // run, or it would remove the row that already holds the key. The claim lasts only as long as
    // the surrounding transaction; with each statement committed by itself, nothing would be held
    // between this call and the real insert.
    return c.exec(QStringLiteral("INSERT INTO copresup (ccuentacon, ccodcentro) VALUES (?, ?)"), key) &&
           c.exec(QStringLiteral("DELETE FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?"), key);
}

QString monthName(int month) {
    static const char* const names[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                        "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

// With budgeted 500, adjustment 100, real 150, committed 50 and transferred 80, a month shows
// presua 600, realg 200 and saldo 320. The transferred amount has no column of its own in the
// view, so saldo can be lower than presua minus realg.
bool readBalances(Connection& c, const QString& account, const std::optional<QString>& centre, Cursor* out) {
    const BudgetShape shape = BudgetShape::probe(c);
    QStringList cols{QStringLiteral("ccuentacon")};
    for (Stem s : {Stem::Budgeted, Stem::Adjustment, Stem::Real, Stem::Committed})
        for (int m = 1; m <= 12; ++m) cols << column(s, m);
    // These columns must be selected whenever the shape has them; available() would otherwise
    // count them as zero and overstate the balance.
    if (shape.transferred)
        for (int m = 1; m <= 12; ++m) cols << column(Stem::Transferred, m);
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM copresup WHERE ccuentacon = ?");
    Params p{account.trimmed()};
    if (centre) {
        sql += QStringLiteral(" AND ccodcentro = ?");
        p.push_back(centre->trimmed());
    }
    Cursor row;
    if (!c.exec(sql, p, &row) || row.isEmpty()) return false;
    // The output is reset only once a row has been found, so on false the caller's cursor keeps
    // what it held.
    out->reset({QStringLiteral("mes"), QStringLiteral("presu"), QStringLiteral("retro"), QStringLiteral("presua"),
                QStringLiteral("real"), QStringLiteral("compro"), QStringLiteral("realg"), QStringLiteral("saldo"),
                QStringLiteral("cuenta")});
    for (int m = 1; m <= 12; ++m) {
        auto amount = [&](Stem s) { return row.value(0, column(s, m)).toDecimal(); };
        const Decimal pre = amount(Stem::Budgeted), ret = amount(Stem::Adjustment);
        const Decimal rea = amount(Stem::Real), cop = amount(Stem::Committed);
        out->appendNamed({{QStringLiteral("mes"), Value(monthName(m))},
                          {QStringLiteral("presu"), Value(pre)},
                          {QStringLiteral("retro"), Value(ret)},
                          {QStringLiteral("presua"), Value(pre + ret)},
                          {QStringLiteral("real"), Value(rea)},
                          {QStringLiteral("compro"), Value(cop)},
                          {QStringLiteral("realg"), Value(rea + cop)},
                          {QStringLiteral("saldo"), Value(available(row, 0, m, shape))},
                          {QStringLiteral("cuenta"), row.value(0, QStringLiteral("ccuentacon"))}});
    }
    return true;
}

}  // namespace budget
