/*
 * Compares what the member still owes on each mandatory product with what the captured lines pay
 * towards it, and answers whether the receipt may go on. The first product not fully covered ends
 * the comparison: from there the cashier and then the supervisor decide for the whole receipt. In
 * the capture only prp_autorizada changes.
 */
#include "MandatoryProducts.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

namespace cashdesk {

MandatoryProducts::MandatoryProducts(Connection& c, window::ReceiptCapture& capture, Authorise authorise)
    : m_conn(c), m_capture(capture), m_authorise(std::move(authorise)) {}

QString MandatoryProducts::pendingMessage() {
    return QStringLiteral("Es necesario realizar la cancelación de todos los productos obligatorios pendientes.");
}
QString MandatoryProducts::questionMessage() {
    return QStringLiteral("Desea continuar ? , necesitará la autorización de un supervisor de cajas!.");
}
QString MandatoryProducts::readFailedMessage() {
    return QStringLiteral("Existe un problema al consultar las proyecciones pendientes.");
}

bool MandatoryProducts::met_obligatorios(const QString& memberId, bool transitCounts) {
    // Receipts other than deposits, and calls with transitCounts set, pass without a read.
    if (transitCounts || m_capture.movement != window::MovementKind::Deposit) return true;
    const QString member = memberId.trimmed();
    Cursor curobligados;
    const Decimal zero;
    // Adds up the open balances per product and instance, counting a null balance as zero. The
    // EXISTS keeps the loans out of the join, so several loans do not multiply the sums.
    const bool ok = m_conn.exec(
        QStringLiteral("SELECT p.ccoddeducc, p.cnumdeducc, SUM(COALESCE(p.nsaldoactu, 0)) AS pendiente"
                       " FROM plenvitran p"
                       " JOIN asinttrab e ON e.cinstasoc = p.cinstuasoc"
                       " JOIN decdeducci d ON d.ccoddeducc = p.ccoddeducc"
                       " WHERE p.cidasociad = ? AND p.cstatuspla IN (?, ?) AND p.corigdeduc = ? AND p.ncuotareal > ?"
                       " AND e.cobligacob = ? AND d.cobligaded = ?"
                       " AND EXISTS (SELECT 1 FROM crprestamo l WHERE l.cidasociad = ? AND l.nsaldocred > ?)"
                       " GROUP BY p.ccoddeducc, p.cnumdeducc ORDER BY p.ccoddeducc, p.cnumdeducc"),
        {member, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("PR"), zero, QStringLiteral("S"), QStringLiteral("S"),
         member, zero},
        &curobligados);
    // An unanswered query refuses the receipt, because the debts are then unknown.
    if (!ok) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), m_conn);
        Dialogs::current().message(readFailedMessage(), QStringLiteral("Control"), Dialogs::Icon::Stop);
        return false;
    }
    for (int i = 0; i < curobligados.rowCount(); ++i) {
        const QString product = curobligados.value(i, "ccoddeducc").toString().trimmed();
        const QString instance = curobligados.value(i, "cnumdeducc").toString().trimmed();
        const Decimal pending = curobligados.value(i, "pendiente").toDecimal();
        Decimal paid;
        // Several lines may pay one product: 30 and 20 cover a pending 50, while 30 alone leads to
        // the question.
        for (const window::TransactionLine& l : m_capture.cur_catransacc)
            if (l.ctipotrans == u"Productos" && l.cproductos.trimmed() == product && l.cdocumento.trimmed() == instance)
                paid = paid + l.amortizaci;
        if (paid >= pending) continue;
        Dialogs::current().message(pendingMessage(), QStringLiteral("Control"), Dialogs::Icon::Information);
        if (!Dialogs::current().question(questionMessage(), QStringLiteral("Control"), Dialogs::YesNo, Dialogs::Yes))
            return false;
        // One authorisation covers the whole receipt.
        m_capture.prp_autorizada = m_authorise && m_authorise();
        // A missing callback counts as a refusal.
        if (!m_capture.prp_autorizada) return false;
        // Lowered again at once, so that this authorisation does not carry over to a later
        // receipt.
        m_capture.prp_autorizada = false;
        return true;
    }
    return true;
}

}  // namespace cashdesk
