/*
 * Sets a new quota, a new percentage or both on the instances of one deduction product, for the
 * members that the filters select. The run checks the product and the values, reads the log codes
 * and the matching instances, and only then opens a transaction. Inside it, each instance is
 * updated, gets a numbered log row and gets a history row with its old and new values. The first
 * step that fails ends the loop and rolls everything back, so the run changes all the selected
 * instances or none. The outcome goes back as a title and a message.
 */
#include "BulkQuotaChange.h"

#include "BulkChangeLists.h"

#include "db/Connection.h"

namespace savings::quotachange {

namespace {
QString trimmed(const Value& v) { return v.toString().trimmed(); }
}  // namespace

QString BulkQuotaChange::successMessage() { return QStringLiteral("TRANSACCION REALIZADA SATISFACTORIAMENTE"); }
// Shared by a failed update, a failed log read or insert, exhausted log attempts and a failed
// history insert, so the text does not tell which of them stopped the run.
QString BulkQuotaChange::reversedMessage() {
    return QStringLiteral("SE REVERSARON LOS DATOS YA QUE UN CODIGO NO PUDO SER ACTUALIZADO\nPOR FAVOR VERIFIQUE E INTENTELO DE NUEVO.");
}
QString BulkQuotaChange::noRowsMessage() {
    return QStringLiteral("NO EXISTEN DATOS PARA LOS FILTROS SELECCIONADOS.\nPOR FAVOR VERIFIQUE E INTENTELO DE NUEVO.");
}
// The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside either text is not
// taken for a place marker; the limit then fills %3.
QString BulkQuotaChange::tooManyMessage(const QString& member, const QString& operation) {
    return QStringLiteral("El producto %1 del asociado %2 ya tiene %3 registros de gestión: no se pueden registrar más.")
        .arg(operation, member)
        .arg(kMaxConsecutive);
}

// Pads on the left to 13 characters; a longer amount is kept whole, since rightJustified does not
// cut by default.
QString BulkQuotaChange::masked(const Decimal& value) { return savings::bulkchange::formatAmount(value).rightJustified(13, u' '); }

// Has three outcomes: nullopt when the query fails, found left as it was when the product has no
// row, and found set to true with the limits and flags filled in. The run answers the first two
// with the same message.
std::optional<ProductRules> BulkQuotaChange::rules(const QString& product) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT nmtomaximo, nmtominimo, cutilcuota, cutilporce FROM decdeducci WHERE ccoddeducc = ?"),
                  {product}, &r))
        return std::nullopt;
    ProductRules p;
    if (r.isEmpty()) return p;
    p.found = true;
    p.maximum = r.value(0, 0).toDecimal();
    p.minimum = r.value(0, 1).toDecimal();
    p.usesQuota = trimmed(r.value(0, 2)) == QLatin1String("S");
    p.usesPercent = trimmed(r.value(0, 3)) == QLatin1String("S");
    return p;
}

// Returns an empty text when the value is accepted, and sets the title only on a refusal. The
// first rule broken wins: sign, then whether the product uses this kind of value, then maximum,
// then minimum. The limits are inclusive: with a minimum of 500 and a maximum of 0, 500 and 90000
// pass while 499.99 is refused. The same two limits apply to quotas and to percentages.
QString BulkQuotaChange::valueRefusal(const ProductRules& rules, const Decimal& value, bool percent, QString* title) {
    auto with = [&](const char* t, const QString& m) {
        if (title) *title = QString::fromUtf8(t);
        return m;
    };
    if (value.isNegative()) return with("ERROR:", QStringLiteral("NO SE PERMITEN VALORES NEGATIVOS"));
    if (!(percent ? rules.usesPercent : rules.usesQuota))
        return with("Atención:", percent ? QStringLiteral("ESTE CODIGO DE DEDUCCION NO UTILIZA PORCENTAJE")
                                         : QStringLiteral("ESTE CODIGO DE DEDUCCION NO UTILIZA CUOTAS"));
    // A bound of 0 is no bound.
    if (!rules.maximum.isZero() && value > rules.maximum)
        return with("ERROR:", QStringLiteral("EL VALOR NO PUEDE SOBREPASAR EL MONTO MAXIMO (") + masked(rules.maximum) + u')');
    if (!rules.minimum.isZero() && value < rules.minimum)
        return with("ERROR:", QStringLiteral("EL VALOR NO PUEDE SER MENOR AL MONTO MINIMO (") + masked(rules.minimum) + u')');
    return {};
}

// When both values are defined the text carries both sentences, the quota first; a value that is
// not being changed is not mentioned.
QString BulkQuotaChange::logText(const QString& operation, const Input& in) {
    QString t = QStringLiteral("Se cambio  el compromiso del producto:") + operation;
    if (in.defineQuota) t += QStringLiteral("Su nueva cuota es = ") + in.quota.toString(2) + u' ';
    if (in.definePercent) t += QStringLiteral("Su nuevo porcentaje es = ") + in.percent.toString(2) + u' ';
    return t;
}

// Adds one log row numbered within its member, operation, code and kind. Returns false with the
// message filled in on failure; undoing the work is left to the caller, which owns the
// transaction.
bool BulkQuotaChange::logRow(const QString& member, const QString& operation, const QString& code, const QString& kind,
                             const QString& text, const Input& in, QString* message) {
    // The highest consecutive plus one; one taken meanwhile by another workstation makes
    // the insert do nothing, and the next is read again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Cursor r;
        if (!m_c.exec(QStringLiteral("SELECT MAX(CAST(cconsegges AS INTEGER)) FROM crbitsegge WHERE cidasociad = ?"
                                     " AND cnumoperac = ? AND ccodigoges = ? AND ccodtipacc = ?"),
                      {member, operation, code, kind}, &r)) {
            *message = reversedMessage();
            return false;
        }
        // MAX over no rows gives one row holding null, which counts as 0, so the first number is
        // 1. The cast makes the maximum numeric; a highest "009" gives 10, stored as "010".
        const qint64 next = (r.isEmpty() || r.value(0, 0).isNull() ? 0 : r.value(0, 0).toInt()) + 1;
        if (next > kMaxConsecutive) {
            *message = tooManyMessage(member, operation);
            return false;
        }
        if (!m_c.exec(QStringLiteral("INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges,"
                                     " dfechacrea, cdetallege, cidusuario, corigescob, cdocuimpre)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P', '') ON CONFLICT DO NOTHING"),
                      {member, operation, code, kind, QString::number(next).rightJustified(3, u'0'), in.workingDate, text,
                       in.user.left(10)})) {
            *message = reversedMessage();
            return false;
        }
        // Zero rows affected means that the insert met a conflict, so the loop reads the maximum
        // again. After 20 such attempts it gives up with a failure.
        if (m_c.rowsAffected() == 1) return true;
    }
    *message = reversedMessage();
    return false;
}

// Everything up to the transaction only reads, so those early returns have nothing to undo. The
// title starts as the error one and is replaced where an answer needs another.
Result BulkQuotaChange::run(const Input& in) {
    Result out;
    out.title = QStringLiteral("ERROR:");
    if (in.product.trimmed().isEmpty()) {
        out.title = QStringLiteral("Atención:");
        out.message = QStringLiteral("NO SE HA SELECCIONADO EL CODIGO DE DEDUCCION");
        return out;
    }
    // With neither value to define there is nothing to do: no query is made and the message is not
    // set.
    if (!in.defineQuota && !in.definePercent) return out;
    const auto product = rules(in.product);
    if (!product || !product->found) {
        out.message = QStringLiteral("ERROR AL CONSULTAR LOS PRODUCTOS.");
        return out;
    }
    // The values against the product as it stands now.
    for (const auto& [used, value, percent] :
         {std::tuple{in.defineQuota, in.quota, false}, std::tuple{in.definePercent, in.percent, true}}) {
        // A value that is not being defined is not checked, so a product without percentages still
        // accepts a change of quota alone.
        if (!used) continue;
        QString title;
        const QString refusal = valueRefusal(*product, value, percent, &title);
        if (!refusal.isEmpty()) {
            out.title = title;
            out.message = refusal;
            return out;
        }
    }
    Cursor p;
    // Both codes go into each log row, so an empty parameter table stops the run just as a failed
    // query does.
    if (!m_c.exec(QStringLiteral("SELECT ccodigoges, ccodtipacc FROM deparamgen"), {}, &p) || p.isEmpty()) {
        out.message = QStringLiteral("ERROR AL CONSULTAR LOS PRODUCTOS.");
        return out;
    }
    const QString code = trimmed(p.value(0, 0)), kind = trimmed(p.value(0, 1));

    QString sql = QStringLiteral(
        "SELECT i.cidasociad, i.cnumdeducc, i.dfechainic, i.nmtocuotas, i.nmtoporcen FROM dededucaso i"
        " JOIN asmaestras m ON m.cidasociad = i.cidasociad WHERE i.ccoddeducc = ?");
    Params params{in.product};
    // The column names come from this fixed list and the values are bound, so no input text enters
    // the SQL. Each value is pushed together with its placeholder, which keeps the two in the same
    // order; a blank filter adds no condition.
    for (const auto& [column, value] : {std::pair{QStringLiteral("ccondasoci"), in.memberCondition},
                                        std::pair{QStringLiteral("cinstuasoc"), in.employer},
                                        std::pair{QStringLiteral("ctipoplani"), in.payrollType}}) {
        if (value.trimmed().isEmpty()) continue;
        sql += QStringLiteral(" AND m.") + column + QStringLiteral(" = ?");
        params.push_back(value.trimmed());
    }
    sql += QStringLiteral(" ORDER BY i.cidasociad, i.cnumdeducc");
    Cursor rows;
    if (!m_c.exec(sql, params, &rows)) {
        out.message = QStringLiteral("ERROR AL CONSULTAR LOS PRODUCTOS.");
        return out;
    }
    if (rows.isEmpty()) {
        out.message = noRowsMessage();
        return out;
    }

    Transaction tx(m_c);
    if (!tx.ok()) {
        out.message = QStringLiteral("NO SE PUDO INICIALIZAR EL PROCESO DE TRANSACCIONES\nEL PROCEDIMIENTO FUE ABORTADO");
        return out;
    }
    QString message;
    bool ok = true;
    for (int i = 0; ok && i < rows.rowCount(); ++i) {
        const QString member = trimmed(rows.value(i, 0)), number = trimmed(rows.value(i, 1));
        const Decimal oldQuota = rows.value(i, 3).toDecimal(), oldPercent = rows.value(i, 4).toDecimal();
        // The value not being defined keeps its old amount, so the update can write both columns
        // in either case.
        const Decimal newQuota = in.defineQuota ? in.quota.rounded(2) : oldQuota;
        const Decimal newPercent = in.definePercent ? in.percent.rounded(2) : oldPercent;
        const QString operation = in.product + u'-' + number;
        // Exactly one row must change; an instance that is no longer there affects none and fails
        // the whole run.
        ok = m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtocuotas = ?, nmtoporcen = ? WHERE cidasociad = ?"
                                     " AND ccoddeducc = ? AND cnumdeducc = ?"),
                      {newQuota, newPercent, member, in.product, number}) &&
             m_c.rowsAffected() == 1;
        if (!ok) message = reversedMessage();
        // The short circuit skips the log after a failed update and keeps that step's message;
        // otherwise logRow sets its own.
        ok = ok && logRow(member, operation, code, kind, logText(operation, in), in, &message);
        // Old and new values are stored side by side. Changing only the quota from 3000 to 5000 on
        // an instance with 2 percent writes 5000 and 3000, then 2 and 2.
        if (ok && !m_c.exec(QStringLiteral("INSERT INTO decamcuota (cidasociad, ccoddeducc, cnumdeducc, dfecinicio, nmtocuotas,"
                                           " nmtocuoant, nporcuotas, nporcuoant, dfectramit, cidusuario, cdescripci)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {member, in.product, number, rows.value(i, 2), newQuota, oldQuota, newPercent, oldPercent,
                             in.workingDate, in.user.left(10), QStringLiteral("Definición global cuota/porc")})) {
            ok = false;
            message = reversedMessage();
        }
        if (ok) ++out.changed;
    }
    if (ok && !tx.commit()) {
        tx.rollback();
        out.title = QStringLiteral("Control");
        out.message = QStringLiteral("NO SE PUDO REALIZAR LA TRANSACCION");
        out.changed = 0;
        return out;
    }
    // The count is cleared because instances counted before the failure are rolled back too.
    if (!ok) {
        tx.rollback();
        out.message = message;
        out.changed = 0;
        return out;
    }
    out.ok = true;
    out.title = QStringLiteral("Control");
    out.message = successMessage();
    return out;
}

}  // namespace savings::quotachange
