/*
 * Posts the payment of the certificates held under one draft number, stopping at the first step
 * that fails with a Posted carrying its message. Certificates and coupons change status only for
 * type "0001"; the other steps run for every type. The order matters: the prepared lines must be
 * in the entry before the exchange difference is worked out on it, and the draft goes to history
 * only once all the rest has succeeded.
 */
#include "CertificatePosting.h"

#include "ProductPostings.h"

#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/cashdesk/apply/loans/DraftHistory.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::products {

namespace {
const QString kScreen = QStringLiteral("cafpcajero.aplicar_certificados");
}

QString certificateNotPrintedMessage(qint64 nconstrans) {
    return QStringLiteral("El certificado del giro en tránsito ") + QString::number(nconstrans)
           + QStringLiteral(" o alguno de sus cupones no está impreso, por lo que no se puede aplicar.");
}

Posted aplicar_certificados(Connection& c, const window::TransactionLine& line, const ReceiptKeys& keys,
                            std::vector<EntryLine>* lines, qint64* consecutive) {
    const qint64 n = line.nconstrans;
    const QString type = line.ccodconcep.trimmed();
    // Failure exit for statements sent from here; `after` adds which update failed. Called
    // functions bring their own text in `why`.
    const auto engine = [&](const QString& after = {}) {
        errorlog::recordLast(kScreen, c);
        return Posted::failed(sqlErrorMessage(c) + after);
    };
    if (type == u"0001") {
        // Printed certificates become applied; one still unprinted, or applied by another
        // desk meanwhile, refuses the receipt rather than be skipped.
        const QString certificates = QStringLiteral("SELECT ccuepuesto, ccodmoneda, cnuminvers FROM ivcerdeppl WHERE nnumergiro = ?");
        // Counted whatever the status and before the update, to compare with the rows changed: of
        // 3 certificates with one not in "I", the update changes 2, and 2 against 3 refuses the
        // receipt. A draft with no certificates gives 0 and 0 and goes on.
        const qint64 held = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ivcerdeppl WHERE nnumergiro = ?"), {n}).toInt();
        if (!c.exec(QStringLiteral("UPDATE ivcerdeppl SET cestinvers = 'P' WHERE nnumergiro = ? AND cestinvers = 'I'"), {n}))
            return engine(QStringLiteral("\nInconsistencia al actualizar el estado del certificado"));
        if (c.rowsAffected() != held) return Posted::failed(certificateNotPrintedMessage(n));
        // The certificates query ends inside its WHERE, so more AND conditions can follow it.
        // Names without a prefix there belong to ivcerdeppl; `u.` reaches the outer coupon.
        // Coupons of every status are counted, so one not in "I" makes the counts differ below.
        const qint64 coupons = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ivcupcerdp u WHERE EXISTS (%1"
                                                       " AND ccuepuesto = u.ccuepuesto AND ccodmoneda = u.ccodmoneda"
                                                       " AND cnuminvers = u.cnuminvers)").arg(certificates),
                                       {n}).toInt();
        // The certificate's status is left out of the subquery, because the update above has
        // already turned it to "P".
        if (!c.exec(QStringLiteral("UPDATE ivcupcerdp SET cestacupon = 'P' WHERE cestacupon = 'I' AND EXISTS (SELECT 1"
                                   " FROM ivcerdeppl k WHERE k.nnumergiro = ? AND k.ccuepuesto = ivcupcerdp.ccuepuesto"
                                   " AND k.ccodmoneda = ivcupcerdp.ccodmoneda AND k.cnuminvers = ivcupcerdp.cnuminvers)"),
                    {n}))
            return engine(QStringLiteral("\nInconsistencia al actualizar el estado del cupón."));
        if (c.rowsAffected() != coupons) return Posted::failed(certificateNotPrintedMessage(n));
    }

    QString why;
    if (!preparedLines(c, n, lines, &why)) return Posted::failed(why);

    Cursor r;
    // Only the first row is used; with no certificates, currency and investment stay empty.
    if (!c.exec(QStringLiteral("SELECT ccodmoneda, cnuminvers FROM ivcerdeppl WHERE nnumergiro = ?"), {n}, &r)) return engine();
    const QString currency = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    const QString investment = r.isEmpty() ? QString() : r.value(0, 1).toString().trimmed();
    exchangedifference::Call call{currency, keys.tipo_asiento, keys.asiento, investment};
    // Points at the caller's own vector, which already holds the prepared lines by now.
    call.pending = lines;
    if (!exchangedifference::prgasiecamb(c, call, &why))
        return Posted::failed(why + QStringLiteral("\nNo fue posible incluir el detalle contable del diferencial cambiario."));

    *consecutive = fnc_getconsec(c, type, consec::kCertificate);
    // The caller's variable already holds -1 at this point, so the number counts only when the
    // returned Posted is a success.
    if (*consecutive == -1) return Posted::failed(QStringLiteral("No fue posible obtener el consecutivo de certificados"));

    if (!loans::actualizar_giroshistorico(c, n, keys.fecha_hora, &why)) return Posted::failed(why);
    return {};
}

}  // namespace cashdesk::apply::products
