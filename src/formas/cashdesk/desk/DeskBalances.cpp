/*
 * Answers what the cash desk window asks about one desk and creates the balance rows it lacks;
 * inicializar_saldos is the one method here that writes. Balances flow from casaldocaj, or from
 * the closings in cahsaldoca, through cargar_saldos into a cursor that calcular_saldo later
 * searches. Before a transaction, applyChecks reads the limits that validmaxretiro then weighs
 * without a query of its own. Except in get_refrescarecibo, a failed statement ends in failed(),
 * which reports what the shared connection last ran.
 */
#include "DeskBalances.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace cashdesk::window {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
// Bounds a day as a half-open range: from midnight of today inclusive to midnight of tomorrow
// exclusive, so a receipt made at 23:59:59 counts and one made at 00:00:00 tomorrow does not.
QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

// Desk and user are trimmed here once, so the queries bind m_desk as it is. The day is fixed too:
// an object kept past midnight goes on answering for the day it was given.
DeskBalances::DeskBalances(Connection& c, const QString& desk, const QString& user, const QDate& today)
    : m_conn(c), m_desk(desk.trimmed()), m_user(user.trimmed()), m_today(today) {}

// Takes the statement and error from the connection, so it must be called right after the failure,
// before another statement on the same connection replaces them.
void DeskBalances::failed(const QString& method, const QString& title, int icon) {
    errorlog::record(QStringLiteral("cafpcajero.") + method, m_conn.lastStatement(), m_conn.lastError());
    Dialogs::current().message(sqlErrorMessage(m_conn), title, Dialogs::Icon(icon));
}

// Collects the currencies that already have a row, then inserts one for each currency of `monedas`
// not among them. `created` is cleared first and set after the commit, so a failure on the way
// reads as nothing made.
bool DeskBalances::inicializar_saldos(const Cursor& monedas, bool* created) {
    if (created) *created = false;
    const auto fail = [&](const QString& title) {
        failed(QStringLiteral("inicializar_saldos"), title, int(Dialogs::Icon::Exclamation));
        return false;
    };
    Cursor rows;
    if (!m_conn.exec(QStringLiteral("SELECT ccodmoneda FROM casaldocaj WHERE ccodigocaj = ?"), {m_desk}, &rows))
        return fail(kSystem);
    if (rows.rowCount() >= monedas.rowCount()) return true;
    // Codes are trimmed on both sides because the set compares exactly: a blank-padded code from
    // one table would otherwise miss its twin from the other and get a second row.
    QSet<QString> present;
    for (int i = 0; i < rows.rowCount(); ++i) present.insert(rows.value(i, "ccodmoneda").toString().trimmed());

    Transaction tx(m_conn);
    bool made = false;
    for (int i = 0; i < monedas.rowCount(); ++i) {
        const QString currency = monedas.value(i, "ccodmoneda").toString().trimmed();
        if (present.contains(currency)) continue;
        Cursor last;
        if (!m_conn.exec(QStringLiteral("SELECT dfeccierre, nsaldoefec, nsaldodocu FROM cahsaldoca"
                                        " WHERE ccodigocaj = ? AND ccodmoneda = ? ORDER BY dfeccierre DESC LIMIT 1"),
                         {m_desk, currency}, &last))
            return fail(kSystem);
        // These values stand when the currency has no closing. For today 10 March they give
        // dfeccierre 9 March 00:00 and dfechainic 10 March 00:00. A last closing on 5 March at
        // 18:30 replaces them: dfeccierre keeps 5 March 18:30, dfechainic becomes 6 March 00:00,
        // and the balances are those it left.
        Decimal cash, documents;
        QDateTime closing = midnight(m_today.addDays(-1)), start = midnight(m_today);
        if (last.rowCount() == 1) {
            cash = last.value(0, "nsaldoefec").toDecimal().rounded(2);
            documents = last.value(0, "nsaldodocu").toDecimal().rounded(2);
            closing = last.value(0, "dfeccierre").toDateTime();
            start = midnight(closing.date().addDays(1));
        }
        if (!m_conn.exec(QStringLiteral("INSERT INTO casaldocaj (ccodigocaj, ccodmoneda, nsaldoinic, nsaldoefec, nsaldodocu,"
                                        " ccodigousu, dfeccierre, dfechainic) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {m_desk, currency, cash, cash, documents, m_user, closing, start}))
            return fail(QStringLiteral("Inconsistencia al ejecutar la consulta"));
        // A currency listed twice in `monedas` is skipped the second time, so it gets one row.
        present.insert(currency);
        made = true;
    }
    if (!tx.commit()) return fail(QStringLiteral("Inconsistencia al ejecutar la consulta"));
    if (created) *created = made;
    return true;
}

// Joins two halves that cannot overlap: currencies with a row in casaldocaj and, through NOT
// EXISTS, those without one. The join to camonecaja is inner, so a currency taken from the desk
// drops out; the one to comoneda is outer, so a missing description does not hide a balance. ORDER
// BY 9 means ccodmoneda, the ninth column: a change to the column list must keep the two in step.
bool DeskBalances::cargar_saldos(Cursor* saldos) {
    // A currency the closing took the balance row of shows its latest closing: the cash
    // and documents left in the drawer, which the next opening starts from.
    if (!m_conn.exec(QStringLiteral("SELECT m.cdescmoned, s.nsaldoinic, s.nsaldoefec, s.nsaldodocu, c.nminefecti,"
                                    " c.nmaxefecti, c.nmaxdocume, c.nmaxretira, s.ccodmoneda, s.ccodigocaj"
                                    " FROM casaldocaj s JOIN camonecaja c ON c.ccodigocaj = s.ccodigocaj"
                                    " AND c.ccodmoneda = s.ccodmoneda"
                                    " LEFT JOIN comoneda m ON m.ccodmoneda = s.ccodmoneda"
                                    " WHERE s.ccodigocaj = ?"
                                    " UNION ALL"
                                    " SELECT m.cdescmoned, h.nsaldoinic, h.nsaldoefec, h.nsaldodocu, c.nminefecti,"
                                    " c.nmaxefecti, c.nmaxdocume, c.nmaxretira, h.ccodmoneda, h.ccodigocaj"
                                    " FROM cahsaldoca h JOIN camonecaja c ON c.ccodigocaj = h.ccodigocaj"
                                    " AND c.ccodmoneda = h.ccodmoneda"
                                    " LEFT JOIN comoneda m ON m.ccodmoneda = h.ccodmoneda"
                                    " WHERE h.ccodigocaj = ?"
                                    " AND NOT EXISTS (SELECT 1 FROM casaldocaj o WHERE o.ccodigocaj = h.ccodigocaj"
                                    " AND o.ccodmoneda = h.ccodmoneda)"
                                    " AND h.dfeccierre = (SELECT MAX(l.dfeccierre) FROM cahsaldoca l"
                                    " WHERE l.ccodigocaj = h.ccodigocaj AND l.ccodmoneda = h.ccodmoneda)"
                                    " ORDER BY 9"),
                     {m_desk, m_desk}, saldos)) {
        failed(QStringLiteral("cargar_saldos"), kSystem, int(Dialogs::Icon::Exclamation));
        return false;
    }
    return true;
}

// Takes the fund from the database but the cash and documents from `saldos`, so the balances shown
// are as old as that cursor. A failed read returns with `ok` false and the other fields at their
// defaults.
DeskBalances::ShownBalance DeskBalances::calcular_saldo(const Cursor& saldos, const QString& currency,
                                                        bool cyanInstallation) {
    ShownBalance out;
    Cursor fund;
    if (!m_conn.exec(QStringLiteral("SELECT nmontoidea FROM camonecaja WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                     {m_desk, currency.trimmed()}, &fund)) {
        failed(QStringLiteral("calcular_saldo"), QStringLiteral("Error"), int(Dialogs::Icon::Stop));
        return out;
    }
    out.ok = true;
    out.fund = fund.rowCount() == 1 ? fund.value(0, "nmontoidea").toDecimal() : Decimal();
    for (int i = 0; i < saldos.rowCount(); ++i) {
        if (saldos.value(i, "ccodmoneda").toString().trimmed() != currency.trimmed()) continue;
        out.hasRow = true;
        out.cash = saldos.value(i, "nsaldoefec").toDecimal();
        out.documents = saldos.value(i, "nsaldodocu").toDecimal();
        // Red needs the fund strictly above the cash: with a fund of 500.00, cash of 499.99 is red
        // and 500.00 takes the installation's normal colour. Without a row the colour stays Plain.
        out.colour = out.fund > out.cash ? CashColour::Red : cyanInstallation ? CashColour::Cyan : CashColour::DarkBlue;
        break;
    }
    return out;
}

// The query has no desk condition, so the member's withdrawals at other desks count too.
Decimal DeskBalances::retirado_dia(const QString& memberId, const QString& currency) {
    if (memberId.trimmed().isEmpty()) return Decimal();
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT SUM(nmontotota) AS total FROM caenctrans WHERE cidasociad = ?"
                                    " AND dfechacrea >= ? AND dfechacrea < ? AND cegreingre = 'R' AND ccodmoneda = ?"
                                    " AND cstatustra <> 'A'"),
                     {memberId.trimmed(), midnight(m_today), midnight(m_today.addDays(1)), currency.trimmed()}, &r)) {
        failed(QStringLiteral("retirado_dia"), kSystem, int(Dialogs::Icon::Exclamation));
        return Decimal();
    }
    return r.rowCount() == 1 ? r.value(0, "total").toDecimal() : Decimal();
}

// The placeholders are bound in the order of the SQL text: currency for the closing, currency for
// the limits, then the desk. The outer join keeps the desk's row when it has no limits in the
// currency.
DeskBalances::ApplyChecks DeskBalances::applyChecks(const QString& currency) {
    ApplyChecks out;
    Cursor r;
    // The desk's row with its limits in the currency and, as cerrada reads it, its latest
    // closing in the currency.
    if (!m_conn.exec(QStringLiteral("SELECT c.nmaxretira, c.nmontoidea, d.cretifondo, (SELECT MAX(h.dfeccierre) FROM cahsaldoca h"
                                    " WHERE h.ccodigocaj = d.ccodigocaj AND h.ccodmoneda = ?) AS ultimo FROM cadefcajas d"
                                    " LEFT JOIN camonecaja c ON c.ccodigocaj = d.ccodigocaj AND c.ccodmoneda = ?"
                                    " WHERE d.ccodigocaj = ?"),
                     {currency.trimmed(), currency.trimmed(), m_desk}, &r)) {
        failed(QStringLiteral("cerrada"), QStringLiteral("Error"), int(Dialogs::Icon::Stop));
        return out;
    }
    out.ok = true;
    if (r.rowCount() != 1) return out;
    const QDateTime last = r.value(0, "ultimo").toDateTime();
    // MAX gives null for a currency without a closing, which makes no valid date and so not
    // closed. The hour is ignored: a closing at any time of today counts.
    out.closed = last.isValid() && last.date() == m_today;
    out.maximum = r.value(0, "nmaxretira").toDecimal();
    out.fund = r.value(0, "nmontoidea").toDecimal();
    out.cretifondo = r.value(0, "cretifondo").toString().trimmed();
    return out;
}

bool DeskBalances::validmaxretiro(const ApplyChecks& limits, bool withdrawal, const QString& memberId, const Decimal& total,
                                  const Decimal& cashShown) {
    if (!withdrawal) return true;
    // A maximum of zero means no maximum, and a withdrawal without a member skips this test but
    // not the fund's. With a maximum of 1000.00, a total of 1000.00 passes and 1000.01 is refused.
    if (!memberId.trimmed().isEmpty() && limits.maximum != Decimal() && total > limits.maximum) {
        Dialogs::current().message(QStringLiteral("El monto máximo permitido a retirar por transacción  es ") +
                                       limits.maximum.toGroupedString(2),
                                   kSystem, Dialogs::Icon::Information);
        return false;
    }
    // What may leave the drawer is the cash shown less the fund: with 800.00 in cash and a fund of
    // 500.00, 300.00 passes and 300.01 is refused. A cretifondo other than "N" lifts the test.
    if (limits.cretifondo == u"N" && total > cashShown - limits.fund) {
        Dialogs::current().message(
            QStringLiteral("El monto a retirar afecta el fondo de cajas, no se puede aplicar la transacción"),
            QStringLiteral("Error"), Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// Reads into a local cursor and rebuilds `receipts` from it, so a failed read leaves the caller's
// list as it was. The outer join to asmaestras keeps receipts that have no member.
bool DeskBalances::cargar_transacciones(const QString& currency, Cursor* receipts) {
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT e.cnumrecibo, a.cnombrecom, e.cnombrecli, e.cegreingre, e.dfechacrea,"
                                    " e.nmontotota, e.ctipasient, e.cnumasient, e.cidasociad, e.cstatustra"
                                    " FROM caenctrans e LEFT JOIN asmaestras a ON a.cidasociad = e.cidasociad"
                                    " WHERE e.ccodigocaj = ? AND e.dfechacrea >= ? AND e.dfechacrea < ? AND e.ccodmoneda = ?"
                                    " ORDER BY e.cnumrecibo"),
                     {m_desk, midnight(m_today), midnight(m_today.addDays(1)), currency.trimmed()}, &r)) {
        failed(QStringLiteral("cargar_transacciones"), kSystem, int(Dialogs::Icon::Exclamation));
        return false;
    }
    // The append below fills these columns by position, so both lists must change together.
    receipts->reset({QStringLiteral("cnumrecibo"), QStringLiteral("cnombreaso"), QStringLiteral("cegreingre"),
                     QStringLiteral("dfechacrea"), QStringLiteral("nmontotota"), QStringLiteral("asiento"),
                     QStringLiteral("cidasociad"), QStringLiteral("cnombrcurs"), QStringLiteral("cstatustra")});
    for (int i = 0; i < r.rowCount(); ++i) {
        QString name = r.value(i, "cnombrecom").toString().trimmed();
        // The member's name wins; the name written on the receipt serves when there is no member
        // or the member's name is blank.
        if (name.isEmpty()) name = r.value(i, "cnombrecli").toString().trimmed();
        const QString kind = r.value(i, "cegreingre").toString().trimmed();
        const QString shown = kind == u"D"   ? QStringLiteral("Depósito")
                              : kind == u"R" ? QStringLiteral("Retiro")
                              : kind == u"C" ? QStringLiteral("Canje")
                                             : QString();
        receipts->append({r.value(i, "cnumrecibo"), Value(name), Value(shown), r.value(i, "dfechacrea"),
                          r.value(i, "nmontotota"),
                          Value(r.value(i, "ctipasient").toString().trimmed() + u'-' + r.value(i, "cnumasient").toString().trimmed()),
                          r.value(i, "cidasociad"), Value(QString()), r.value(i, "cstatustra")});
    }
    receipts->first();
    return true;
}

// Sixteen headings for the sixteen columns of cargar_detalle_transaccion: four that each SELECT
// gives itself, then the twelve in `common`. They match by position alone, so a column added there
// needs its heading here.
const QStringList& DeskBalances::detailHeadings() {
    static const QStringList h = {
        QStringLiteral("Concepto"),       QStringLiteral("Tipo Abono"),      QStringLiteral("# Operación"),
        QStringLiteral("Producto/Línea"), QStringLiteral("Monto Trans."),    QStringLiteral("Asiento"),
        QStringLiteral("Principal"),      QStringLiteral("Int. corrientes"), QStringLiteral("Int. Moratorios"),
        QStringLiteral("Cargos"),         QStringLiteral("Poliza"),          QStringLiteral("Cuota cancelada"),
        QStringLiteral("Admisión"),       QStringLiteral("Saldo Int."),      QStringLiteral("Saldo Princ."),
        QStringLiteral("Consec. Conc."),
    };
    return h;
}

bool DeskBalances::cargar_detalle_transaccion(const QString& receipt, Cursor* lines) {
    // The three kinds of line as one set union: identical rows appear once.
    const QString common = QStringLiteral(
        " t.nmontotran, t.ctipasient || '-' || t.cnumasient AS asiento, t.namorprinc, t.ninteresco, t.ninteresmo,"
        " t.nmontotros, t.nmonpoliza, t.nnumecuota, t.ncuotadmin, t.nsaldinter, t.nsaldoactu, t.nnumconsec"
        " FROM catransacc t ");
    const QString where = QStringLiteral(" WHERE t.cnumrecibo = ? AND t.ccodigocaj = ? AND t.ctipotrans = ");
    // Each SELECT gives four columns and a trailing comma before `common`, so the three keep the
    // same width, which a union requires; the column names come from the first. COALESCE is needed
    // because joining text to a null gives null: a concept '012' without a description shows as
    // '012-' rather than nothing.
    const QString sql =
        QStringLiteral("SELECT t.ccodconcep || '-' || COALESCE(m.cnombretip, '') AS concepto, '' AS cdetatipabo,"
                       " t.ccoddeducc || '-' || t.cnumdeducc AS operacion, COALESCE(p.cdesdeducc, '') AS producto,") +
        common +
        QStringLiteral("LEFT JOIN detipmovim m ON m.ccodmovimi = t.ccodconcep"
                       " LEFT JOIN decdeducci p ON p.ccoddeducc = t.ccoddeducc") +
        where + QStringLiteral("'PR' UNION SELECT t.ccodconcep || '-' || COALESCE(c.cdetaconce, ''),"
                               " COALESCE(a.cdetatipab, ''), t.cnumoperac, COALESCE(l.cdetalleli, ''),") +
        common +
        QStringLiteral("LEFT JOIN crconcepto c ON c.ccodconcep = t.ccodconcep"
                       " LEFT JOIN catipoabon a ON a.ccodtipabo = t.ccodtipabo"
                       " LEFT JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin") +
        where + QStringLiteral("'CR' UNION SELECT t.ccodconcep || '-' || COALESCE(x.cdetaconce, ''), '', '', '',") + common +
        QStringLiteral("LEFT JOIN caconcextr x ON x.ccodconcep = t.ccodconcep") + where +
        QStringLiteral("'EX' ORDER BY 1");
    const QString r = receipt.trimmed();
    if (!m_conn.exec(sql, {r, m_desk, r, m_desk, r, m_desk}, lines)) {
        failed(QStringLiteral("cargar_detalle_transaccion"), kSystem, int(Dialogs::Icon::Exclamation));
        return false;
    }
    return true;
}

// Reads the counter without advancing or reserving it, so two calls can give the same number. A
// failure gives -1 with no message and no log entry.
qint64 DeskBalances::get_refrescarecibo() {
    Cursor d;
    if (!m_conn.exec(QStringLiteral("SELECT cutilgloba, nnumrecibo FROM cadefcajas WHERE ccodigocaj = ?"), {m_desk}, &d) ||
        d.rowCount() != 1)
        return -1;
    if (d.value(0, "cutilgloba").toString().trimmed() != u"S") return d.value(0, "nnumrecibo").toInt();
    const Value global = m_conn.scalar(QStringLiteral("SELECT MAX(nnumrecibo) FROM caparametr"));
    return global.isNull() ? -1 : global.toInt();
}

// Pads to ten characters, so 123 follows seven spaces; an unknown number gives ten spaces and the
// label keeps its width.
QString DeskBalances::nextReceiptLabel(qint64 number) {
    return QStringLiteral("Siguiente recibo :") + (number < 0 ? QString(10, u' ') : QString::number(number).rightJustified(10));
}

// Inner joins to the form of payment and the bank leave out a document whose codes are not in
// those tables; the card is optional. Work is done on a local cursor, and `documents` is assigned
// last.
bool DeskBalances::cargar_documentos(const QString& currency, Cursor* documents) {
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT p.cnumrecibo, b.cnombbanca, f.cdetformpa, p.cdocumento, p.nmontoreci,"
                                    " p.cdescripci, p.ccodformpa, p.ccodmoneda, p.nmontoapli, p.ccuentacon, p.ccodibanca,"
                                    " p.cstatusdoc, p.cidasociad, k.ccodtarjet, k.cnombtarje"
                                    " FROM caenctrans e JOIN capagotran p ON p.cnumrecibo = e.cnumrecibo"
                                    " AND p.ccodigocaj = e.ccodigocaj"
                                    " JOIN caformapag f ON f.ccodformpa = p.ccodformpa"
                                    " JOIN cainstbanc b ON b.ccodibanca = p.ccodibanca"
                                    " LEFT JOIN catarjetas k ON k.ccodtarjet = p.ccodtarjet AND k.ccodibanca = p.ccodibanca"
                                    " WHERE e.ccodigocaj = ? AND e.cstatustra = 'I' AND f.cformefect <> 'S'"
                                    " AND p.cstatusdoc IN ('P', 'E') AND p.ccodmoneda = ? ORDER BY p.cnumrecibo"),
                     {m_desk, currency.trimmed()}, &r)) {
        failed(QStringLiteral("cargar_documentos"), QStringLiteral("Inconsistencia al ejecutar la sentencia SQL"),
               int(Dialogs::Icon::Exclamation));
        return false;
    }
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString status = r.value(i, "cstatusdoc").toString().trimmed();
        // The query lets through P and E alone, so whatever is not P is E here. From then on
        // cstatusdoc holds the words to show, and a test for the code "P" on this cursor finds
        // nothing.
        r.replace(i, QStringLiteral("cstatusdoc"),
                  Value(status == u"P" ? QStringLiteral("POR DEPOSITAR") : QStringLiteral("ENVIADO A OTRA CAJA")));
    }
    r.first();
    *documents = r;
    return true;
}

// Follows the same rule as applyChecks in a query of its own: a change to what counts as closed
// belongs in both.
bool DeskBalances::cerrada(const QString& currency) {
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT MAX(dfeccierre) AS ultimo FROM cahsaldoca WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                     {m_desk, currency.trimmed()}, &r)) {
        failed(QStringLiteral("cerrada"), QStringLiteral("Error"), int(Dialogs::Icon::Stop));
        return false;
    }
    const QDateTime last = r.rowCount() == 1 ? r.value(0, "ultimo").toDateTime() : QDateTime();
    return last.isValid() && last.date() == m_today;
}

}  // namespace cashdesk::window
