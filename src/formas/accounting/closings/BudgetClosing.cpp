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

namespace {

// What the monthly closing's two modes differ in.
struct MonthMode {
    bool leavesClosingMonth;   // the fiscal year's last month is left to the yearly closing
    bool emptyFails;           // an empty budget is a failure, not a closing with nothing to do
    bool lastMonthFails;       // the year-end test refuses instead of noting
    QString select, empty, precondition, number, difference, carry, row, month, claimed;
};

const MonthMode& monthMode(BudgetClosing::Mode m) {
    static const MonthMode accounting{
        true, false, false,
        QStringLiteral("Inconsistencia al seleccionar la información del presupuesto"), QString(),
        QStringLiteral("El mes contable debe ser igual al mes de presupuesto."),
        QStringLiteral("Inconsistencia al seleccionar el consecutivo de presupuesto"),
        QStringLiteral("Inconsistencia al actualizar el retroactivo del mes de cierre"),
        QStringLiteral("Inconsistencia al actualizar el retroactivo del mes siguiente al cierre"),
        QStringLiteral("Se produjo una inconsistencia al ingresar la transacción de presupuesto"),
        QStringLiteral("Inconsistencia al actualizar el mes de presupuesto"),
        QStringLiteral("Inconsistencia al actualizar el mes de presupuesto")};
    static const MonthMode module{
        false, true, true,
        QStringLiteral("Error al seleccionar la información del presupuesto"),
        QStringLiteral("El cierre no se puede ejecutar, por que no existen cuentas en el presupuesto"),
        QStringLiteral("El mes contable actual no se ha cerrado por lo que no se puede cerrar el mes actual del presupuesto"),
        QStringLiteral("Error al seleccionar el consecutivo de presupuesto"),
        QStringLiteral("Error al actualizar el retroactivo del mes de cierre"),
        QStringLiteral("Error al actualizar el retroactivo del mes siguiente al cierre"),
        QStringLiteral("Error al ingresar la transacción de presupuesto"),
        QStringLiteral("Error al actualizar el mes de presupuesto"),
        QStringLiteral("El mes de presupuesto ya fue cerrado en otra estación de trabajo")};
    return m == BudgetClosing::Mode::Budget ? module : accounting;
}

QDate lastDayOf(int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); }

}  // namespace

BudgetClosing::MonthInput BudgetClosing::budgetMonthInput(const AccountingParameters& p) {
    MonthInput in = monthInput(p, QDate());
    in.mode = Mode::Budget;
    in.actunmontret = false;
    in.ciniperpre = p.ciniperpre.trimmed();
    in.cfinperpre = p.cfinperpre.trimmed();
    return in;
}

BudgetClosing::Result BudgetClosing::closeMonth(const MonthInput& in) {
    Result r;
    if (!m_c.inTransaction())
        return fail(r, QStringLiteral("El cierre de presupuesto solo se puede ejecutar dentro de una transacción."));
    const bool module = in.mode == Mode::Budget;
    const MonthMode& mode = monthMode(in.mode);
    const QString month = in.cmespresup.trimmed();
    // The accounting closing leaves the fiscal year's last month to the yearly closing and
    // every month to the budget module when that runs its own closings.
    if (mode.leavesClosingMonth && (sameMonth(month, in.cmescierre) || in.caplciepre.trimmed() == kYes)) {
        r.ok = true;
        return r;
    }
    // The module closes a month only once the accounting month has left it.
    if (module && sameMonth(in.cmesconact, month)) return fail(r, mode.precondition);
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
        return fail(r, mode.select);
    if (rows.isEmpty()) {
        if (mode.emptyFails) return fail(r, mode.empty);
        r.ok = true;
        return r;
    }
    if (!module && !sameMonth(in.cmesconact, month)) return fail(r, mode.precondition);
    const QString N = nextMonth(M);
    r.nextMonth = N;
    r.done = true;
    if (!module && in.cciepremes.trimmed() != kYes) {
        if (!setBudgetMonth(M, mode.month, r)) return r;
        r.ok = true;
        return r;
    }

    QDateTime at;
    if (module) {
        // The year-end test of the module: the day before the first of month N in the last
        // budget year against the last day of the fiscal closing month in that year. The
        // rows are dated by the last day of month C in its own calendar year (a month after
        // the closing month of a period over two years lies in the first).
        const int lastYear = in.cfinperpre.toInt();
        const int closing = monthNumber(in.cmescierre);
        const QDate tested = QDate(lastYear, monthNumber(N), 1).addDays(-1);
        if (closing == 0 || !tested.isValid() || !(lastDayOf(lastYear, closing) > tested))
            return fail(r, lastMonthNote());
        const bool firstYear = in.ciniperpre != in.cfinperpre && m > closing;
        at = QDateTime(lastDayOf(firstYear ? in.ciniperpre.toInt() : lastYear, m), QTime::currentTime());
    } else {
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
        at = QDateTime(date, QTime(0, 0));
    }
    // The month is claimed before anything is written: a second workstation closing it at
    // the same time waits here and then finds it closed.
    if (!setBudgetMonth(M, mode.claimed, r)) {
        r.refused = module;
        return r;
    }
    const QString document = at.isValid() ? fun_traeconpresu(m_c, QStringLiteral("1"), at.date().toString(u"yyyyMMdd"))
                                          : QStringLiteral("-1");
    if (document.toLongLong() < 0) return fail(r, mode.number);
    r.document = document;

    bool client0002 = false, blocked = false;
    if (!module) {
        Cursor lock;
        if (!m_c.exec(QStringLiteral("SELECT cblockpres FROM coparametr LIMIT 1"), {}, &lock))
            return fail(r, QStringLiteral("Inconsistencia al consultar parámetro del núcleo contable"));
        blocked = lock.value(0, 0).toString().trimmed() != kYes;
        client0002 = fnc_eselcliente(QStringLiteral("0002"));
    }
    const bool withYear = m_c.columnExists(QStringLiteral("cotranpres"), QStringLiteral("cannotrans"));
    const QString detail = QStringLiteral("TRASPASO DE SALDOS DE CIERRE DEL MES NUMERO: ") + M;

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
            return fail(r, mode.difference);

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
            if (!ok) return fail(r, mode.carry);
            DocumentRow row{document, at, QStringLiteral("01"), account, -balance, detail, QStringLiteral("CIERRE"),
                            M, QStringLiteral("-"), centre, QString()};
            if (!writeDocumentRow(row, withYear)) return fail(r, mode.row);
            row.amount = balance;
            row.month = N;
            row.action = QStringLiteral("+");
            if (!writeDocumentRow(row, withYear)) return fail(r, mode.row);
        }
        ++r.rows;
    }
    r.ok = true;
    return r;
}

bool BudgetClosing::writeDocumentRow(const DocumentRow& row, bool withYear) {
    QString columns = QStringLiteral("cnumdocume, dfechatran, corigetran, ccuentacon, ccodcentro, nmonttrans, cdetatrans,"
                                     " cconseccom, cmestransa, cacciontra");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    Params p{row.document.trimmed(), row.at,     row.origin,     row.account.trimmed(), row.costCentre.trimmed(),
             row.amount.rounded(kAmountDecimals), row.detail, row.kind, row.month, row.action};
    if (withYear) {
        columns += QStringLiteral(", cannotrans");
        marks += QStringLiteral(", ?");
        p.push_back(row.year);
    }
    return m_c.exec(QStringLiteral("INSERT INTO cotranpres (%1) VALUES (%2)").arg(columns, marks), p);
}

bool BudgetClosing::met_actucotranpres(const QString& document, const QDate& date, const QString& origin,
                                       const QString& account, const Decimal& amount, const QString& detail,
                                       const QString& kind, const QString& month, const QString& action,
                                       const QString& costCentre, QString* message) {
    const DocumentRow row{document, QDateTime(date, QTime(0, 0)), origin, account, amount, detail, kind, month, action,
                          costCentre, QString()};
    if (writeDocumentRow(row, m_c.columnExists(QStringLiteral("cotranpres"), QStringLiteral("cannotrans")))) return true;
    if (message) *message = QStringLiteral("Se produjo una inconsistencia al ingresar la transacción de presupuesto");
    return false;
}

int BudgetClosing::requiredMonth(const QString& cmescierre) {
    const int closing = monthNumber(cmescierre);
    return closing == 12 ? 1 : closing;
}

bool BudgetClosing::yearReady(const AccountingParameters& p) {
    const int r = requiredMonth(p.cmescierre);
    return r != 0 && monthNumber(p.cmespresup) == r && p.cfinperiod.trimmed().toInt() - 1 == p.cfinperpre.trimmed().toInt();
}

BudgetClosing::YearInput BudgetClosing::budgetYearInput(const AccountingParameters& p, bool replaceWithProjected) {
    YearInput in = yearInput(p);
    in.mode = Mode::Budget;
    in.ctraprepro = replaceWithProjected ? kYes : QStringLiteral("N");
    in.cmespresup = p.cmespresup.trimmed();
    in.ciniperpre = p.ciniperpre.trimmed();
    in.cfinperpre = p.cfinperpre.trimmed();
    return in;
}

bool BudgetClosing::copyYearToHistory(bool budgetHasDate) {
    QStringList history = yearColumns();
    if (budgetHasDate && m_c.columnExists(QStringLiteral("copresuhist"), kInsertDate)) history << quotedInsertDate();
    const QString list = history.join(QStringLiteral(", "));
    return m_c.exec(QStringLiteral("INSERT INTO copresuhist (%1) SELECT %1 FROM copresup").arg(list));
}

// The monthly amounts start again, and with them what was transferred out of the months
// (it counts against the available amount, so last year's transfers would otherwise
// reduce the new year's budget); the differences stay.
bool BudgetClosing::clearYearAmounts() {
    QStringList zero;
    for (const char* kind : {"nmontrea", "nmontpre", "nmontcop", "nmontret"})
        for (int m = 1; m <= 12; ++m)
            zero << QStringLiteral("%1%2 = 0").arg(QLatin1String(kind)).arg(m, 2, 10, QLatin1Char('0'));
    if (budget::BudgetShape::probe(m_c).transferred)
        for (const QString& c : transferColumns()) zero << c + QStringLiteral(" = 0");
    return m_c.exec(QStringLiteral("UPDATE copresup SET ") + zero.join(QStringLiteral(", ")));
}

bool BudgetClosing::replaceWithProjected(bool budgetHasDate) {
    if (!m_c.exec(QStringLiteral("DELETE FROM copresup"))) return false;
    QStringList projected = yearColumns();
    if (budgetHasDate && m_c.columnExists(QStringLiteral("copresutra"), kInsertDate)) projected << quotedInsertDate();
    if (m_c.columnExists(QStringLiteral("copresup"), QStringLiteral("nmontran01"))
        && m_c.columnExists(QStringLiteral("copresutra"), QStringLiteral("nmontran01")))
        projected << transferColumns();
    const QString list = projected.join(QStringLiteral(", "));
    return m_c.exec(QStringLiteral("INSERT INTO copresup (%1) SELECT %1 FROM copresutra").arg(list));
}

BudgetClosing::Result BudgetClosing::closeYear(const YearInput& in) {
    Result r;
    if (!m_c.inTransaction())
        return fail(r, QStringLiteral("El cierre de presupuesto solo se puede ejecutar dentro de una transacción."));
    if (in.mode == Mode::Budget) return closeBudgetYear(in);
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
    if (!copyYearToHistory(budgetHasDate))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto actual al histórico"));
    if (!clearYearAmounts())
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los saldos del presupuesto en 0"));

    r.nextMonth = nextMonth(in.cmespresup);
    if (r.nextMonth.isEmpty()
        || !m_c.exec(QStringLiteral("UPDATE coparametr SET cmespresup = ?, cblockpres = 'S' WHERE cmespresup = ?"),
                     {r.nextMonth, QStringLiteral("%1").arg(monthNumber(in.cmespresup), 2, 10, QLatin1Char('0'))})
        || m_c.rowsAffected() < 1)
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los parámetros del presupuesto"));

    if (in.ctraprepro.trimmed() == kYes && !replaceWithProjected(budgetHasDate))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto proyectado al actual"));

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

// The budget module's yearly closing: the parameters are claimed first by the state the
// screen opened on (budget month R, the budget period one year behind the fiscal one), so
// a second run, here or on another workstation, is refused with the opening message and
// writes nothing; then the year goes to history, its amounts start again, the projected
// budget replaces the budget when the user asked for it (before the run began) and the
// rows take the new period.
BudgetClosing::Result BudgetClosing::closeBudgetYear(const YearInput& in) {
    Result r;
    const QString opening = QStringLiteral("El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto");
    const int R = requiredMonth(in.cmescierre);
    const QString first = in.ciniperiod.trimmed(), last = in.cfinperiod.trimmed();
    if (R == 0 || monthNumber(in.cmespresup) != R || last.toInt() - 1 != in.cfinperpre.trimmed().toInt()) {
        r.refused = true;
        return fail(r, opening);
    }
    r.nextMonth = QStringLiteral("%1").arg(R, 2, 10, QLatin1Char('0'));
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET ciniperpre = ?, cfinperpre = ?, cmespresup = ?, cblockpres = ?"
                                 " WHERE cmespresup = ? AND ciniperpre = ? AND cfinperpre = ? AND cfinperiod = ?"),
                  {first, last, r.nextMonth, kYes, in.cmespresup.trimmed(), in.ciniperpre.trimmed(),
                   in.cfinperpre.trimmed(), last}))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los parámetros del presupuesto"));
    if (m_c.rowsAffected() < 1) {
        r.refused = true;
        return fail(r, opening);
    }
    const Value count = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM copresup"));
    if (count.isNull()) return fail(r, QStringLiteral("Se produjo una inconsistencia al seleccionar los datos del presupuesto"));
    r.rows = int(count.toInt());
    r.done = true;
    const bool budgetHasDate = m_c.columnExists(QStringLiteral("copresup"), kInsertDate);
    if (!copyYearToHistory(budgetHasDate))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto actual al histórico"));
    if (!clearYearAmounts())
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los saldos del presupuesto en 0"));
    if (in.ctraprepro.trimmed() == kYes && !replaceWithProjected(budgetHasDate))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al pasar los datos del presupuesto proyectado al actual"));
    if (!m_c.exec(QStringLiteral("UPDATE copresup SET ciniperpre = ?, cfinperpre = ?"), {first, last}))
        return fail(r, QStringLiteral("Se produjo una inconsistencia al actualizar los periodos del presupuesto actual"));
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
