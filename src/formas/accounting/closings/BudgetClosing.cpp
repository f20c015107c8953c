#include "BudgetClosing.h"

#include "db/Connection.h"
#include "formas/accounting/budget/BudgetFigures.h"
#include "schema/ServerCatalog.h"
#include "services/AccountingPeriod.h"
#include "services/Probes.h"

#include <QStringList>

namespace {

constexpr int kAmountDecimals = 2;

const QString kYes = QStringLiteral("S");

// "01".."12" as a number, 0 for anything else.
int monthNumber(const QString& month) {
    bool ok = false;
    const int m = month.trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

bool sameMonth(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const int x = a.trimmed().toInt(&okA), y = b.trimmed().toInt(&okB);
    return okA && okB && x == y;
}

// The columns of a budget row that the yearly closing copies, in one order for both ends
// of a copy.
QStringList yearColumns() {
    QStringList c{QStringLiteral("ccuentacon")};
    for (const char* kind : {"nmontrea", "nmontpre", "nmontcop", "nmontret"})
        for (int m = 1; m <= 12; ++m)
            c << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(m, 2, 10, QLatin1Char('0'));
    c << QStringLiteral("ctransmonto") << QStringLiteral("ciniperpre") << QStringLiteral("cfinperpre");
    for (int m = 1; m <= 12; ++m) c << QStringLiteral("nmontdif%1").arg(m, 2, 10, QLatin1Char('0'));
    c << QStringLiteral("ccodcentro");
    return c;
}

QStringList transferColumns() {
    QStringList c;
    for (int m = 1; m <= 12; ++m) c << QStringLiteral("nmontran%1").arg(m, 2, 10, QLatin1Char('0'));
    return c;
}

// The insertion date that some databases keep with a budget row; its name is not a plain
// identifier, so it travels quoted.
const QString kInsertDate = QStringLiteral("dañoinsert");
QString quotedInsertDate() { return u'"' + kInsertDate + u'"'; }

}  // namespace

BudgetClosing::MonthInput BudgetClosing::monthInput(const AccountingParameters& p, const QDate& closingDate) {
    MonthInput in;
    in.cmespresup = p.cmespresup;
    in.cmesconact = p.cmesconact;
    in.cmescierre = p.cmescierre;
    in.cfinperiod = p.cfinperiod;
    in.cciepremes = p.cciepremes;
    in.caplciepre = p.cAplCiePre.trimmed() == kYes ? kYes : QStringLiteral("N");
    in.actunmontret = fnc_existeusp(carryProcedure()) == kYes;
    in.closingDate = closingDate;
    return in;
}

BudgetClosing::YearInput BudgetClosing::yearInput(const AccountingParameters& p) {
    YearInput in;
    in.cmescierre = p.cmescierre;
    in.cmespresup = p.cmespresup;
    in.ctraprepro = p.ctraprepro;
    in.ciniperiod = p.ciniperiod;
    in.cfinperiod = p.cfinperiod;
    in.caplciepre = p.cAplCiePre.trimmed() == kYes ? kYes : QStringLiteral("N");
    return in;
}

QString BudgetClosing::nextMonth(const QString& month) {
    const int m = monthNumber(month);
    if (m == 0) return {};
    return QStringLiteral("%1").arg(m == 12 ? 1 : m + 1, 2, 10, QLatin1Char('0'));
}

QString BudgetClosing::lastMonthNote() {
    return QStringLiteral("Por estar en el ultimo mes del periodo anual,")
         + QStringLiteral(" no se traspasaran los saldos al siguiente mes");
}

BudgetClosing::Result BudgetClosing::fail(Result& r, const QString& message) const {
    r.ok = false;
    r.message = message;
    return r;
}

bool BudgetClosing::setBudgetMonth(const QString& from, const QString& failure, Result& r) {
    // The UPDATE names the month the closing started from, so a second workstation
    // running the same closing finds nothing to move and fails.
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET cmespresup = ? WHERE cmespresup = ?"), {r.nextMonth, from})
        || m_c.rowsAffected() < 1) {
        fail(r, failure);
        return false;
    }
    return true;
}

BudgetClosing::Result BudgetClosing::closeMonth(const MonthInput& in) {
    Result r;
    if (!m_c.inTransaction())
        return fail(r, QStringLiteral("El cierre de presupuesto solo se puede ejecutar dentro de una transacción."));
    const QString month = in.cmespresup.trimmed();
    // The fiscal year's last month is closed by the yearly budget closing.
    if (sameMonth(month, in.cmescierre) || in.caplciepre.trimmed() == kYes) {
        r.ok = true;
        return r;
    }
    const int m = monthNumber(month);
    const QString M = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    Cursor rows;
    // The month's available amount counts what transfers took out of it, where the
    // database keeps that column.
    const budget::BudgetShape shape = budget::BudgetShape::probe(m_c);
    const QString transferred = shape.transferred ? QStringLiteral(", nmontran%1").arg(M) : QString();
    if (m == 0
        || !m_c.exec(QStringLiteral("SELECT ccuentacon, ccodcentro, nmontret%1, nmontpre%1, nmontrea%1, nmontcop%1").arg(M)
                         + transferred + QStringLiteral(" FROM copresup ORDER BY ccuentacon, ccodcentro"),
                     {}, &rows))
        return fail(r, QStringLiteral("Inconsistencia al seleccionar la información del presupuesto"));
    if (rows.isEmpty()) {
        r.ok = true;
        return r;
    }
    if (!sameMonth(in.cmesconact, month))
        return fail(r, QStringLiteral("El mes contable debe ser igual al mes de presupuesto."));
    const QString N = nextMonth(M);
    r.nextMonth = N;
    const QString monthFailure = QStringLiteral("Inconsistencia al actualizar el mes de presupuesto");
    r.done = true;
    if (in.cciepremes.trimmed() != kYes) {
        if (!setBudgetMonth(M, monthFailure, r)) return r;
        r.ok = true;
        return r;
    }

    // In the last month of the fiscal year (or later) nothing is carried: the yearly
    // closing closes that month. The document number is drawn only when it is used.
    const QDate date = in.closingDate;
    const int lastMonth = monthNumber(in.cmescierre);
    const int lastYear = in.cfinperiod.trimmed().toInt();
    const QDate lastMonthStart = lastMonth ? QDate(lastYear, lastMonth, 1) : QDate();
    if (lastMonthStart.isValid() && date.isValid() && date >= lastMonthStart.addMonths(1).addDays(-1)) {
        r.done = false;
        r.nextMonth.clear();
        r.ok = true;
        r.message = lastMonthNote();
        return r;
    }
    const QString document = date.isValid() ? fun_traeconpresu(m_c, QStringLiteral("1"), date.toString(u"yyyyMMdd"))
                                            : QStringLiteral("-1");
    if (document.toLongLong() < 0)
        return fail(r, QStringLiteral("Inconsistencia al seleccionar el consecutivo de presupuesto"));
    r.document = document;

    Cursor lock;
    if (!m_c.exec(QStringLiteral("SELECT cblockpres FROM coparametr LIMIT 1"), {}, &lock))
        return fail(r, QStringLiteral("Inconsistencia al consultar parámetro del núcleo contable"));
    const bool blocked = lock.value(0, 0).toString().trimmed() != kYes;
    const bool client0002 = fnc_eselcliente(QStringLiteral("0002"));
    const QString detail = QStringLiteral("TRASPASO DE SALDOS DE CIERRE DEL MES NUMERO: ") + M;
    const QString differenceFailure = QStringLiteral("Inconsistencia al actualizar el retroactivo del mes de cierre");
    const QString carryFailure = QStringLiteral("Inconsistencia al actualizar el retroactivo del mes siguiente al cierre");

    const int n = rows.rowCount();
    for (int i = 0; i < n; ++i) {
        if (m_progress) m_progress(int(qint64(i + 1) * 100 / n));
        const QString account = rows.value(i, 0).toString();
        const QString centre = rows.value(i, 1).toString();
        const Decimal balance = budget::available(rows, i, m, shape).rounded(kAmountDecimals);
        if (!m_c.exec(QStringLiteral("UPDATE copresup SET nmontdif%1 = nmontdif%1 + ?"
                                     " WHERE ccuentacon = ? AND ccodcentro = ?").arg(M),
                      {balance, account, centre})
            || m_c.rowsAffected() != 1)
            return fail(r, differenceFailure);

        // Whether the balance moves into the next month: always, except for client "0002"
        // with a locked budget. Only an amount that moved is recorded as transactions.
        const bool carried = !client0002 || !blocked;
        if (carried) {
            bool ok = false;
            if (!client0002 && in.actunmontret) {
                ok = ServerCatalog::instance().call(m_c, carryProcedure(), {M, N, account});
            } else {
                ok = m_c.exec(QStringLiteral("UPDATE copresup SET nmontret%1 = nmontret%1 + ?"
                                             " WHERE ccuentacon = ? AND ccodcentro = ?").arg(N),
                              {balance, account, centre})
                  && m_c.rowsAffected() == 1;
            }
            if (!ok) return fail(r, carryFailure);
            QString message;
            if (!met_actucotranpres(document, date, QStringLiteral("01"), account, -balance, detail,
                                    QStringLiteral("CIERRE"), M, QStringLiteral("-"), centre, &message)
                || !met_actucotranpres(document, date, QStringLiteral("01"), account, balance, detail,
                                       QStringLiteral("CIERRE"), N, QStringLiteral("+"), centre, &message))
                return fail(r, message);
        }
        ++r.rows;
    }
    if (!setBudgetMonth(M, monthFailure, r)) return r;
    r.ok = true;
    return r;
}

bool BudgetClosing::met_actucotranpres(const QString& document, const QDate& date, const QString& origin,
                                       const QString& account, const Decimal& amount, const QString& detail,
                                       const QString& kind, const QString& month, const QString& action,
                                       const QString& costCentre, QString* message) {
    // The closing leaves the budget year empty; transfers fill it.
    if (m_c.exec(QStringLiteral("INSERT INTO cotranpres (cnumdocume, dfechatran, corigetran, ccuentacon, ccodcentro,"
                                " nmonttrans, cdetatrans, cconseccom, cmestransa, cacciontra, cannotrans)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {document.trimmed(), QDateTime(date, QTime(0, 0)), origin, account, costCentre.trimmed(),
                  amount.rounded(kAmountDecimals), detail, kind, month, action, QString()}))
        return true;
    if (message) *message = QStringLiteral("Se produjo una inconsistencia al ingresar la transacción de presupuesto");
    return false;
}

BudgetClosing::Result BudgetClosing::closeYear(const YearInput& in) {
    Result r;
    if (!m_c.inTransaction())
        return fail(r, QStringLiteral("El cierre de presupuesto solo se puede ejecutar dentro de una transacción."));
    if (in.caplciepre.trimmed() == kYes || !sameMonth(in.cmescierre, in.cmespresup)) {
        r.ok = true;
        return r;
    }
    const Value count = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresup"));
    if (count.isNull()) return fail(r, QStringLiteral("Se produjo una inconsistencia al seleccionar los datos del presupuesto"));
    if (count.toInt() == 0) {
        r.ok = true;
        return r;
    }
    r.done = true;
    r.rows = int(count.toInt());
    const bool budgetHasDate = m_c.columnExists(QStringLiteral("copresup"), kInsertDate);

    // To history: the year's rows as they stand, differences included.
    QStringList history = yearColumns();
    if (budgetHasDate && m_c.columnExists(QStringLiteral("copresuhist"), kInsertDate)) history << quotedInsertDate();
    const QString historyList = history.join(QStringLiteral(", "));
    if (!m_c.exec(QStringLiteral("INSERT INTO copresuhist (%1) SELECT %1 FROM copresup").arg(historyList)))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto actual al histórico"));

    // The monthly amounts start again; the differences and the transfers stay.
    QStringList zero;
    for (const char* kind : {"nmontrea", "nmontpre", "nmontcop", "nmontret"})
        for (int m = 1; m <= 12; ++m)
            zero << QStringLiteral("%1%2 = 0").arg(QLatin1String(kind)).arg(m, 2, 10, QLatin1Char('0'));
    if (!m_c.exec(QStringLiteral("UPDATE copresup SET ") + zero.join(QStringLiteral(", "))))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los saldos del presupuesto en 0"));

    r.nextMonth = nextMonth(in.cmespresup);
    if (r.nextMonth.isEmpty()
        || !m_c.exec(QStringLiteral("UPDATE coparametr SET cmespresup = ?, cblockpres = 'S' WHERE cmespresup = ?"),
                     {r.nextMonth, QStringLiteral("%1").arg(monthNumber(in.cmespresup), 2, 10, QLatin1Char('0'))})
        || m_c.rowsAffected() < 1)
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los parámetros del presupuesto"));

    if (in.ctraprepro.trimmed() == kYes) {
        if (!m_c.exec(QStringLiteral("DELETE FROM copresup")))
            return fail(r, QStringLiteral("Se produjo una inconsistencia al borrar los datos del presupuesto actual"));
        QStringList projected = yearColumns();
        if (budgetHasDate && m_c.columnExists(QStringLiteral("copresutra"), kInsertDate)) projected << quotedInsertDate();
        if (m_c.columnExists(QStringLiteral("copresup"), QStringLiteral("nmontran01"))
            && m_c.columnExists(QStringLiteral("copresutra"), QStringLiteral("nmontran01")))
            projected << transferColumns();
        const QString projectedList = projected.join(QStringLiteral(", "));
        if (!m_c.exec(QStringLiteral("INSERT INTO copresup (%1) SELECT %1 FROM copresutra").arg(projectedList)))
            return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto proyectado al actual"));
    }

    if (!m_c.exec(QStringLiteral("UPDATE copresup SET ciniperpre = ?, cfinperpre = ?"),
                  {QString::number(in.ciniperiod.trimmed().toInt() + 1),
                   QString::number(in.cfinperiod.trimmed().toInt() + 1)}))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los periodos del presupuesto actual"));
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET cmodipresu = 'S'")))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los parametros del presupuesto"));
    if (m_progress) m_progress(100);
    r.ok = true;
    return r;
}

QString fun_traeconpresu(Connection& c, const QString& kind, const QString& yyyymmdd) {
    const QString k = kind.trimmed();
    const QString d = yyyymmdd.trimmed();
    if (k.isEmpty() || k.size() > 2 || d.size() != 8 || !QDate::fromString(d, u"yyyyMMdd").isValid())
        return QStringLiteral("-1");
    // One statement claims the counter row (created at 1 the first time), so two closings
    // never draw the same document number.
    Cursor r;
    if (!c.exec(QStringLiteral("INSERT INTO coconspres (ctipconsec, nconsecuti) VALUES (?, 1)"
                               " ON CONFLICT (ctipconsec) DO UPDATE SET nconsecuti = coconspres.nconsecuti + 1"
                               " RETURNING nconsecuti"),
                {k}, &r)
        || r.isEmpty())
        return QStringLiteral("-1");
    return QString::number(r.value(0, 0).toInt());
}
