/*
 * Answers what a cash desk holds and which moves concern it: its documents, its balances in a
 * currency, the dry desks it can be paired with and its pending moves. Each method runs one query
 * for the desk in m_desk and reports through its bool result. On false, m_error carries the text
 * for the user; it is not cleared on success, so read it only after a failure.
 */
#include "DeskHoldings.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::moves {

namespace {

// The columns of a held document, from capagotran p, caformapag f and cainstbanc b.
const char* kDocumentColumns =
    "p.ccodigocaj, p.cnumrecibo, p.ccodformpa, p.ccodibanca, p.cdocumento, f.cdetformpa,"
    " COALESCE(b.cnombbanca, '') AS cnombbanca, p.cdescripci, p.cidasociad, p.nmontoreci";

}  // namespace

// Always returns false, so a caller can log, set the message and leave in one statement. Call it
// straight after the failed query, since the engine's text is taken from the connection's current
// error.
bool DeskHoldings::failed(const QString& method, const QString& line) {
    errorlog::recordLast(QStringLiteral("DeskHoldings.") + method, m_c);
    m_error = line + QStringLiteral("\n\n") + sqlErrorMessage(m_c);
    return false;
}

// Lists the desk's own documents and, when received is true, those that reached it through a
// completed move. The caller's vector is replaced only after a good read, so a failure leaves its
// contents alone.
bool DeskHoldings::documents(const QString& currency, bool received, std::vector<HeldDocument>* out) {
    // Both halves insert the same column constant, which keeps the columns of the UNION aligned.
    // The literal 0 marks a document that did not arrive by a move.
    const QString own = QStringLiteral("SELECT %1, 0 AS nidtrasla FROM caenctrans e JOIN capagotran p"
                                       " ON p.cnumrecibo = e.cnumrecibo AND p.ccodigocaj = e.ccodigocaj"
                                       " JOIN caformapag f ON f.ccodformpa = p.ccodformpa"
                                       " LEFT JOIN cainstbanc b ON b.ccodibanca = p.ccodibanca"
                                       " WHERE e.ccodigocaj = ? AND e.cstatustra = 'I' AND f.cformefect <> 'S'"
                                       " AND p.cstatusdoc = 'P' AND p.ccodmoneda = ?")
                            .arg(QString::fromLatin1(kDocumentColumns));
    // A document is identified by desk, receipt, form, bank and number together, so all five must
    // match. The row keeps the desk that issued the receipt, so HeldDocument.desk can differ from
    // m_desk. The halves ask for different cstatusdoc values, so one payment row cannot appear in
    // both.
    const QString got = QStringLiteral(" UNION ALL SELECT %1, m.nidtrasla FROM catraslado m"
                                       " JOIN catrasdocu l ON l.nidtrasla = m.nidtrasla"
                                       " JOIN capagotran p ON p.ccodigocaj = l.ccodigocaj AND p.cnumrecibo = l.cnumrecibo"
                                       " AND p.ccodformpa = l.ccodformpa AND p.ccodibanca = l.ccodibanca"
                                       " AND p.cdocumento = l.cdocumento"
                                       " JOIN caformapag f ON f.ccodformpa = p.ccodformpa"
                                       " LEFT JOIN cainstbanc b ON b.ccodibanca = p.ccodibanca"
                                       " WHERE m.ctipotras = 'S' AND m.cstatustra = 'C' AND m.ccajadesti = ?"
                                       " AND m.ccodmoneda = ? AND p.cstatusdoc = 'E'")
                            .arg(QString::fromLatin1(kDocumentColumns));
    Params params{m_desk, currency.trimmed()};
    // Each half has its own desk and currency placeholders, so the pair is bound again only when
    // the second half is added.
    if (received) params.insert(params.end(), {m_desk, currency.trimmed()});
    Cursor r;
    // The order is by column position over the whole union: 2 is the receipt and 5 the document
    // number. Reordering kDocumentColumns would change the sort without an error.
    if (!m_c.exec(own + (received ? got : QString()) + QStringLiteral(" ORDER BY 2, 5"), params, &r))
        return failed(QStringLiteral("documents"), QStringLiteral("No se pudieron leer los documentos de la caja."));
    out->clear();
    for (int i = 0; i < r.rowCount(); ++i) {
        HeldDocument d;
        d.desk = r.value(i, "ccodigocaj").toString().trimmed();
        d.receipt = r.value(i, "cnumrecibo").toString().trimmed();
        d.form = r.value(i, "ccodformpa").toString().trimmed();
        d.bank = r.value(i, "ccodibanca").toString().trimmed();
        d.document = r.value(i, "cdocumento").toString().trimmed();
        d.formName = r.value(i, "cdetformpa").toString().trimmed();
        d.bankName = r.value(i, "cnombbanca").toString().trimmed();
        d.description = r.value(i, "cdescripci").toString().trimmed();
        d.member = r.value(i, "cidasociad").toString().trimmed();
        d.amount = r.value(i, "nmontoreci").toDecimal();
        d.receivedWith = r.value(i, "nidtrasla").toInt();
        out->push_back(d);
    }
    return true;
}

bool DeskHoldings::balances(const QString& currency, Decimal* cash, Decimal* documents) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                  {m_desk, currency.trimmed()}, &r))
        return failed(QStringLiteral("balances"), QStringLiteral("No se pudo leer el saldo de la caja."));
    // A missing balance row is reported instead of being read as 0. The query itself succeeded, so
    // the message is set directly, with no engine text and no log entry; the outputs stay
    // untouched.
    if (r.rowCount() != 1) {
        m_error = QStringLiteral("La caja no tiene saldo en la moneda ") + currency.trimmed() + QStringLiteral(".");
        return false;
    }
    *cash = r.value(0, "nsaldoefec").toDecimal();
    *documents = r.value(0, "nsaldodocu").toDecimal();
    return true;
}

// Only desks that have a camonecaja row for the currency qualify, and the desk itself is left out.
// The currency is bound first because its placeholder sits in the join, ahead of the WHERE.
bool DeskHoldings::dryDesks(const QString& currency, Cursor* out) {
    if (m_c.exec(QStringLiteral("SELECT d.ccodigocaj, d.cdetalleca FROM cadefcajas d JOIN camonecaja m"
                                " ON m.ccodigocaj = d.ccodigocaj AND m.ccodmoneda = ?"
                                " WHERE d.ccajaseca = 'S' AND d.ccodigocaj <> ? ORDER BY d.ccodigocaj"),
                 {currency.trimmed(), m_desk}, out))
        return true;
    return failed(QStringLiteral("dryDesks"), QStringLiteral("No se pudieron leer las cajas secas."));
}

bool DeskHoldings::pendingMoves(bool toThisDesk, Cursor* out) {
    // Column names cannot be bound as parameters, so they are put into the text from these fixed
    // literals. When toThisDesk is true, the filter is ccajadesti = m_desk and ccajaotra shows
    // ccodigocaj, the sending desk; when false the two swap.
    const QString other = toThisDesk ? QStringLiteral("ccodigocaj") : QStringLiteral("ccajadesti");
    const QString mine = toThisDesk ? QStringLiteral("ccajadesti") : QStringLiteral("ccodigocaj");
    // Desk and currency names are outer joins, so a move with no matching name is still listed,
    // with an empty text.
    if (m_c.exec(QStringLiteral("SELECT m.nidtrasla, m.%1 AS ccajaotra, COALESCE(k.cdetalleca, '') AS cdetalleca, m.ccodmoneda,"
                                " COALESCE(c.cdescmoned, '') AS cdescmoned, m.nmontoefec, m.nmontodocu,"
                                " m.nmontoefec + m.nmontodocu AS ntotal, m.dfechacrea, m.ccodusuari, m.cdescripci"
                                " FROM catraslado m LEFT JOIN cadefcajas k ON k.ccodigocaj = m.%1"
                                " LEFT JOIN comoneda c ON c.ccodmoneda = m.ccodmoneda"
                                " WHERE m.ctipotras = 'S' AND m.cstatustra = 'P' AND m.%2 = ? ORDER BY m.nidtrasla")
                     .arg(other, mine),
                 {m_desk}, out))
        return true;
    return failed(QStringLiteral("pendingMoves"), QStringLiteral("No se pudieron leer los traslados pendientes."));
}

}  // namespace cashdesk::moves
