#include "PeriodClosing.h"

#include "db/Connection.h"
#include "services/AccountingPeriod.h"
#include "services/SqlErrors.h"
#include "services/GlobalState.h"

namespace {

// The chart's columns that the closing snapshot keeps, in the same order in both tables.
const char* const kChartColumns =
    "ccuentacon, crangocont, cdescripci, nmtodebito, nmtocredit, cpresupue, nnivelcont, ndebmesant,"
    " ncremesant, cauxiliarc, cdescringl, crevaluaco, ccodmoneda, ccodsucurs, cutiliagef, ndebmonext,"
    " ncremonext, chistorica, cctaactiva, cutidispor, cctaconref, ccentrocos";

const char* const kLineColumns =
    "cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ctipasient, ntipocambi,"
    " cidasociad, ccodcentro";

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString alreadyClosed(const QString& month) { return QStringLiteral("El mes contable %1 ya fue cerrado").arg(month); }

}  // namespace

QString PeriodClosing::nextMonth(const AccountingPeriod& period, const QString& month) {
    const AccountingParameters& p = period.parameters();
    bool okMonth = false, okLast = false;
    const int m = month.trimmed().toInt(&okMonth);
    const int last = p.cmescierre.trimmed().toInt(&okLast);
    if (!okMonth || !okLast || last < 1) return {};
    if (p.ntipoperio == 1) {
        if (last > 12) return {};
        if (m == 13) return twoDigits(last % 12 + 1);
        if (m < 1 || m > 12) return {};
        return m == last ? QStringLiteral("13") : twoDigits(m % 12 + 1);
    }
    if (m < 1) return {};
    return m == last ? QStringLiteral("01") : twoDigits(m + 1);
}

bool PeriodClosing::fail(Result& r, const QString& what) {
    r.ok = false;
    r.message = what + QStringLiteral(": ") + sqlErrorMessage(m_c);
    return false;
}

QDate PeriodClosing::snapshotDay(const AccountingPeriod& period, const QString& month, const QDateTime& closing) {
    if (period.parameters().ntipoperio != 1) return closing.date();
    const QDate last = period.monthEnd(month);
    return last.isValid() ? last : closing.date();
}

bool PeriodClosing::snapshotStamp(const AccountingPeriod& period, const QString& month, const QDateTime& closing,
                                  bool fiscal, QDateTime* stamp, Result& r) {
    // A month's snapshot takes the first moment of its last day and the fiscal closing's
    // the last second of it, so December's and the fiscal closing's snapshots, both of the
    // fiscal year's last day, stay apart and in the order they were taken.
    const QDate day = snapshotDay(period, month, closing);
    const QDateTime lastSecond(day, QTime(23, 59, 59));
    *stamp = fiscal ? lastSecond : QDateTime(day, QTime(0, 0));
    // A snapshot already at that moment (user-defined periods ending on one day): the next
    // free second, as the key is account and stamp; a month's snapshot keeps out of the
    // day's last second, which is the fiscal closing's.
    const QDateTime limit = fiscal ? lastSecond.addSecs(1) : lastSecond;
    Cursor latest;
    if (!m_c.exec(QStringLiteral("SELECT MAX(dfechacata) FROM cocatahist WHERE dfechacata >= ? AND dfechacata < ?"),
                  {*stamp, limit}, &latest))
        return fail(r, QStringLiteral("No fue posible guardar el histórico del catálogo"));
    if (latest.rowCount() == 0 || latest.value(0, 0).isNull()) return true;
    *stamp = latest.value(0, 0).toDateTime().addSecs(1);
    if (*stamp < limit) return true;
    r.ok = false;
    r.message = QStringLiteral("No fue posible guardar el histórico del catálogo: el %1 ya tiene su histórico de cierre")
                    .arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    return false;
}

PeriodClosing::Result PeriodClosing::close(const AccountingPeriod& period, const QDateTime& closing,
                                           const Progress& progress) {
    Result r;
    const AccountingParameters& p = period.parameters();
    auto advance = [&](int percent) { if (progress) progress(percent); };
    if (!m_c.inTransaction()) {
        r.message = QStringLiteral("El cierre del período debe ejecutarse dentro de una transacción");
        return r;
    }
    if (!closing.isValid()) {
        r.message = QStringLiteral("La fecha de cierre no es válida");
        return r;
    }
    const QString month = p.cmesconact.trimmed();
    r.nextMonth = nextMonth(period, month);
    if (r.nextMonth.isEmpty()) {
        r.message = QStringLiteral("El mes contable %1 no pertenece al período fiscal").arg(month);
        return r;
    }
    advance(0);

    // The month is claimed before anything is written: a second workstation closing the
    // same month waits here for the first and then finds the month gone, instead of
    // colliding with the first one's snapshot.
    if (!m_c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = cmesconact WHERE cmesconact = ?"), {month})) {
        fail(r, QStringLiteral("No fue posible actualizar el mes contable"));
        return r;
    }
    if (m_c.rowsAffected() != 1) {
        r.message = alreadyClosed(month);
        return r;
    }

    // The chart as it stood at the closing, stamped with the day the period ends (not the
    // day the closing runs: accountants close a month days after it has ended, and the
    // reports find a month's snapshot by its last day) and the month closed.
    const bool newYear = (p.ntipoperio == 1 && month == QStringLiteral("13")) ||
                         (p.ntipoperio != 1 && r.nextMonth == QStringLiteral("01"));
    QDateTime stamp;
    if (!snapshotStamp(period, month, closing, newYear, &stamp, r)) return r;
    const QString cols = QString::fromLatin1(kChartColumns);
    if (!m_c.exec(QStringLiteral("INSERT INTO cocatahist (") + cols + QStringLiteral(", dfechacata, cmescierre) SELECT ") +
                      cols + QStringLiteral(", ?, ? FROM cocatalogo"),
                  {stamp, month})) {
        fail(r, QStringLiteral("No fue posible guardar el histórico del catálogo"));
        return r;
    }
    advance(25);

    // The month's figures into the previous balances.
    if (!m_c.exec(QStringLiteral("UPDATE cocatalogo SET ndebmesant = ROUND(ndebmesant + nmtodebito, 2),"
                                 " ncremesant = ROUND(ncremesant + nmtocredit, 2), nmtodebito = 0, nmtocredit = 0"))) {
        fail(r, QStringLiteral("No fue posible acumular los saldos del mes"));
        return r;
    }
    advance(50);

    // The posted entries and their lines to history.
    const QString lines = QString::fromLatin1(kLineColumns);
    if (!m_c.exec(QStringLiteral("INSERT INTO codesghist (") + lines + QStringLiteral(") SELECT ") + lines +
                  QStringLiteral(" FROM codesgaplic"))) {
        fail(r, QStringLiteral("No fue posible trasladar las líneas de los asientos al histórico"));
        return r;
    }
    const int copied = m_c.rowsAffected();
    if (!m_c.exec(QStringLiteral("DELETE FROM codesgaplic"))) {
        fail(r, QStringLiteral("No fue posible trasladar las líneas de los asientos al histórico"));
        return r;
    }
    if (m_c.rowsAffected() != copied) {
        r.message = QStringLiteral("Las líneas de los asientos aplicados cambiaron durante el cierre");
        return r;
    }
    if (!m_c.exec(QStringLiteral("UPDATE coasientos SET cstatusasi = ? WHERE cstatusasi = ?"),
                  {QStringLiteral("H"), QStringLiteral("A")})) {
        fail(r, QStringLiteral("No fue posible trasladar los asientos al histórico"));
        return r;
    }
    advance(75);

    // User-defined periods: the closed period is marked closed.
    if (p.ntipoperio != 1 && m_c.tableExists(QStringLiteral("codetaperi"))) {
        if (!m_c.exec(QStringLiteral("UPDATE codetaperi SET ccerrado = ? WHERE nano = ? AND cperiodo = ?"),
                      {QStringLiteral("S"), p.ciniperiod.trimmed().toInt(), month})) {
            fail(r, QStringLiteral("No fue posible cerrar el período contable"));
            return r;
        }
    }

    // The month moves on; a new fiscal year moves the years on by one. dultcierre is the
    // fiscal closing's own date and stays as it is. The UPDATE names the
    // month this closing started from, so a second closing of the same month touches nothing.
    bool ok;
    if (newYear) {
        ok = m_c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = ?, ciniperiod = ?, cfinperiod = ?"
                                     " WHERE cmesconact = ?"),
                      {r.nextMonth, QString::number(p.ciniperiod.trimmed().toInt() + 1),
                       QString::number(p.cfinperiod.trimmed().toInt() + 1), month});
    } else {
        ok = m_c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = ? WHERE cmesconact = ?"), {r.nextMonth, month});
    }
    if (!ok) {
        fail(r, QStringLiteral("No fue posible actualizar el mes contable"));
        return r;
    }
    if (m_c.rowsAffected() != 1) {
        r.message = alreadyClosed(month);
        return r;
    }
    advance(100);
    r.ok = true;
    return r;
}

bool fun_procecierre(const QDateTime& closing, const PeriodClosing::Progress& progress, QString* message) {
    Connection* c = dbOrNull();
    if (!c) {
        if (message) *message = QStringLiteral("No hay conexión con la base de datos");
        return false;
    }
    AccountingPeriod period;
    if (period.load(*c) != AccountingPeriod::Load::Ok) {
        if (message) *message = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables");
        return false;
    }
    const PeriodClosing::Result r = PeriodClosing(*c).close(period, closing, progress);
    if (!r.ok && message) *message = r.message;
    return r.ok;
}
