/*
 * Checks the request, then runs the whole move inside one transaction: desk accounts read,
 * documents claimed, balances lowered, header and lines inserted, entry posted, commit. Each step
 * fills the outcome's message when it refuses, and the method returns at once without reaching the
 * commit. The move's number links the later steps, since the entry needs it for its description
 * and to stamp the move's row.
 */
#include "TransitMove.h"

#include "MoveSteps.h"

#include "db/Connection.h"

namespace cashdesk::moves {

QString TransitMove::nothingToMove() {
    return QStringLiteral("Marque los documentos o digite el efectivo que desea trasladar.");
}
QString TransitMove::negativeCash() {
    return QStringLiteral("El efectivo a trasladar debe ser un monto positivo con dos decimales como máximo.");
}

// Rounding to two decimals must leave the cash unchanged: 10.50 passes and 10.505 is refused. Zero
// cash is accepted as long as at least one document goes along.
QString requestProblem(const MoveRequest& request) {
    if (request.cash.isNegative() || request.cash.rounded(2) != request.cash) return TransitMove::negativeCash();
    if (request.cash.isZero() && request.documents.empty()) return TransitMove::nothingToMove();
    return {};
}

MoveOutcome TransitMove::run(const MoveRequest& request) {
    MoveOutcome out;
    out.message = requestProblem(request);
    if (!out.message.isEmpty()) return out;
    // Taken once, so the header and the entry carry the same moment: the desk's working date, not
    // the system's, with the time from its clock function.
    const QDateTime when(m_desk.today, m_desk.timeOfDay());
    const Decimal documents = request.documentsTotal();
    Transaction tx(m_c);
    if (!steps::startMove(m_c, tx, m_desk, request, &out.message)) return out;
    Cursor settings;
    // The in-transit account comes from a subquery so that its absence gives an empty value rather
    // than no row. That lets the two missing accounts be told apart in the messages below.
    if (!m_c.exec(QStringLiteral("SELECT d.ctipasient, m.ccuentacon, (SELECT t.ccuentacon FROM caefectran t"
                                 " WHERE t.ccodmoneda = m.ccodmoneda) AS ctatransito FROM cadefcajas d JOIN camonecaja m"
                                 " ON m.ccodigocaj = d.ccodigocaj AND m.ccodmoneda = ? WHERE d.ccodigocaj = ?"),
                  {m_desk.currency, m_desk.codcaja}, &settings)) {
        steps::engineFailed(m_c, QStringLiteral("TransitMove.settings"), &out.message);
        return out;
    }
    const QString deskAccount = settings.value(0, "ccuentacon").toString().trimmed();
    const QString transitAccount = settings.value(0, "ctatransito").toString().trimmed();
    if (settings.rowCount() != 1 || deskAccount.isEmpty()) {
        out.message = QStringLiteral("No está definida la cuenta contable de la caja para la moneda ") + m_desk.currency
                      + QStringLiteral(".");
        return out;
    }
    if (transitAccount.isEmpty()) {
        out.message = QStringLiteral("No está definida la cuenta de efectivo en tránsito de la moneda ") + m_desk.currency
                      + QStringLiteral(".");
        return out;
    }
    // The left side runs first, so balances are not touched when a document can no longer be
    // claimed. Both steps stay inside the transaction, so a later refusal leaves them uncommitted.
    if (!steps::claimDocuments(m_c, request.documents, QStringLiteral("T"), &out.message)
        || !steps::takeFromDesk(m_c, m_desk.codcaja, m_desk.currency, request.cash, documents, &out.message))
        return out;
    // Written as "C" from the start, because no desk receives this move and none has to confirm
    // it. For the same reason the destination is left empty.
    const steps::MoveHeader header{.kind = QStringLiteral("T"),
                                   .desk = m_desk.codcaja,
                                   .currency = m_desk.currency,
                                   .status = QStringLiteral("C"),
                                   .remark = request.remark,
                                   .user = m_desk.user,
                                   .key = request.key,
                                   .cash = request.cash,
                                   .documents = documents,
                                   .when = when};
    const qint64 move = steps::insertMove(m_c, header, request.documents, &out.message);
    if (!move) return out;
    // The entry's amount covers both balances lowered above: cash of 100 with documents of 50 and
    // 25 takes 100 and 75 from the desk and posts 175.
    const steps::Posting posting{
        .type = settings.value(0, "ctipasient").toString().trimmed(),
        .debit = transitAccount,
        .credit = deskAccount,
        .currency = m_desk.currency,
        .description = QStringLiteral("Traslado a efectivo en tránsito N° %1 de la caja %2 %3")
                           .arg(move)
                           .arg(m_desk.codcaja, m_desk.caja.trimmed()),
        .user = m_desk.user,
        .amount = request.cash + documents,
        .when = when,
        .installation = m_desk.installation};
    if (!steps::postEntry(m_c, posting, move, &out.entry, &out.message)) return out;
    return steps::committed(m_c, tx, move, out);
}

}  // namespace cashdesk::moves
