/*
 * Applies the payment of discounted invoices that a receipt carries: takes late interest and
 * commission off the session's retention, gathers the accounting lines, settles the invoices and
 * registers payables for refunded commission. The prepared data arrives in named cursors of a
 * DataSession, which windowSource ties to the window's parameters. The order is
 * refusalBeforeApply, then met_aplicadescuento, then consumeAfterCommit once the receipt is
 * committed. The apply stops at its first failure and neither commits nor rolls back, so undoing
 * earlier updates is the caller's part.
 */
#include "DiscountPosting.h"

#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/cashdesk/capture/linespage/ProvisionalDiscountReversal.h"
#include "formas/cashdesk/lists/ListRows.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include "db/Connection.h"
#include "db/DataSession.h"
#include "schema/cash/CashRecords.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <map>

namespace cashdesk::discounts {

namespace {

const QString kInvoices = QStringLiteral("cur_facdescuento");
const QString kPrepared = QStringLiteral("cur_detcontdesc");
const QString kClient = QStringLiteral("cur_datcandes");
// Optional, unlike the three above: with no such cursor, or an empty one, no payable is written.
const QString kPayables = QStringLiteral("_curcxps");
const QString kRefundTitle = QStringLiteral("Devolver Comisión");

using cashdesk::lists::rows::text;
using cashdesk::lists::rows::amount;

QString notPreparedMessage(const QString& conceptCode) {
    return QStringLiteral("El concepto extraordinario ") + conceptCode.trimmed()
           + QStringLiteral(" se cancela por descuento de facturas y no tiene un pago de facturas preparado. Elimine la"
                            " línea y captúrela de nuevo.");
}

}  // namespace

// Borrows the cursors and the flag by pointer, so both must outlive the returned source. Without a
// row in cur_paramdescu, cmonedextr stays empty, and then amounts are posted unconverted on the
// local accounts. The settlements factory is not filled in here; met_aplicadescuento refuses when
// it has none.
DiscountSource windowSource(DataSession& cursors, const window::OpenDesk& desk, bool* prp_modificadescuento) {
    DiscountSource s;
    s.cursors = &cursors;
    s.monedalocal = desk.monedalocal.trimmed();
    s.prp_modificadescuento = prp_modificadescuento;
    const Cursor& p = desk.cur_paramdescu;
    if (!p.isEmpty()) {
        s.cmonedextr = text(p, 0, "cmonedextr");
        s.cctareten1 = text(p, 0, "cctareten1");
        s.cctacomis1 = text(p, 0, "cctacomis1");
        s.cctagasde1 = text(p, 0, "cctagasde1");
    }
    return s;
}

// Answers an empty text when the line may be applied. The cursors hold one prepared payment for
// the whole receipt, and met_aplicadescuento posts all of it whatever line it is given, so a
// second discount line would post the same invoices again. An ordinal of 1 goes on to the cursor
// check, 2 is refused.
QString refusalBeforeApply(const DiscountSource& source, const QString& conceptCode, int ordinal) {
    if (ordinal > 1)
        return QStringLiteral("La transacción tiene más de una línea de descuento de facturas: aplique cada pago de"
                              " facturas por descuento en un recibo propio.");
    const DataSession* c = source.cursors;
    if (!c || !c->has(kInvoices) || !c->has(kPrepared) || !c->has(kClient)) return notPreparedMessage(conceptCode);
    return {};
}

QString DiscountPosting::parametersMessage() {
    return QStringLiteral("Inconsistencia al cargar los parametros de descuento.");
}
QString DiscountPosting::retentionMessage() {
    return QStringLiteral("Inconsistencia encontrada al rebajar el interes moratorio al monto de retención del Descuento.");
}
QString DiscountPosting::retentionAccountMessage() {
    return QStringLiteral("Inconsistencia encontrada al cargar la cuenta de Deposito Garantia de descuento ");
}
QString DiscountPosting::entryLinesMessage() {
    return QStringLiteral(
        "Inconsistencia encontrada al ingresar el detalle contable al aplicar el pago de facturas por Descuentos.");
}
QString DiscountPosting::exchangeDifferenceMessage() {
    return QStringLiteral("No fue posible incluir el detalle contable del diferencial cambiario.");
}
QString DiscountPosting::refundAccountReadMessage() {
    return QStringLiteral("Inconsistencia encontrada al cargar la cuenta de gasto por devolución de comisión.");
}
QString DiscountPosting::refundAccountMissingMessage() {
    return QStringLiteral("No se encuentra definida la cuenta de gasto por devolución de comisiones.\nPor favor revisar los"
                          " parametros de descuentos.");
}
QString DiscountPosting::settlementMessage() {
    return QStringLiteral("Inconsistencia encontrada al aplicar el pago de las facturas por Descuentos.");
}
QString DiscountPosting::payableMessage() {
    return QStringLiteral("Inconsistencia encontrada al registrar la Cuenta por Pagar");
}

DiscountPosting::DiscountPosting(Connection& c, const apply::ApplyDesk& desk, const DiscountSource& source)
    : m_c(c), m_desk(desk), m_source(source) {}

// Null means the cursor is not open, which is different from open with no rows. The pointer
// belongs to the DataSession, so it must not be kept past a close.
const Cursor* DiscountPosting::cursor(const QString& name) const {
    if (!m_source.cursors || !m_source.cursors->has(name)) return nullptr;
    return &m_source.cursors->cursor(name);
}

DiscountStep DiscountPosting::failed(const QString& message, const QString& title, int icon) const {
    DiscountStep s;
    s.ok = false;
    s.message = message;
    if (!title.isEmpty()) s.title = title;
    s.icon = icon;
    return s;
}

// For failures of the database itself: logs the error and adds the server's text under the
// message. Call it right after the failing statement, before anything else runs on m_c. Refusals
// over the data, such as a missing row, use failed instead.
DiscountStep DiscountPosting::engineFailed(const QString& message, const QString& title, int icon) const {
    errorlog::recordLast(QStringLiteral("cafpcajero.met_aplicadescuento"), m_c);
    return failed(message + u'\n' + sqlErrorMessage(m_c), title, icon);
}

// The accounts ending in 1 serve a discount in a foreign currency: when the installation
// names one and the receipt is not in the local currency.
bool DiscountPosting::foreignAccounts() const {
    // A receipt in the local currency uses the local accounts even when cmonedextr is set, while
    // the conversion of amounts in met_aplicadescuento depends on cmonedextr alone.
    return !m_source.cmonedextr.isEmpty() && m_desk.currency.trimmed() != m_source.monedalocal;
}

// Runs the steps in order and appends the entry lines to *lines, which must not be null. On a
// refusal the updates already made and the lines already appended remain, so the caller has to
// roll back and drop them. The line argument serves only to name the concept in a message; the
// data comes from the cursors.
DiscountStep DiscountPosting::met_aplicadescuento(const apply::ReceiptKeys& keys, const window::ReceiptCapture& capture,
                                                  const window::TransactionLine& line, std::vector<EntryLine>* lines) {
    const Cursor* invoices = cursor(kInvoices);
    const Cursor* prepared = cursor(kPrepared);
    const Cursor* client = cursor(kClient);
    if (!invoices || !prepared || !client) return failed(notPreparedMessage(line.ccodconcep));
    const QString receipt = keys.numerorecibo.trimmed();
    const bool foreignRates = !m_source.cmonedextr.isEmpty();

    // 1. Whether the late interest and commission come off the retention.
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT caplintret FROM separametr"), {}, &r)) return engineFailed(parametersMessage());
    if (r.rowCount() != 1) return failed(parametersMessage());
    if (text(r, 0, "caplintret") == u"S") {
        // 2.1 to 2.3: per session and supplier, in session order.
        std::map<std::pair<QString, QString>, std::pair<Decimal, Decimal>> groups;
        for (int i = 0; i < invoices->rowCount(); ++i) {
            // Two invoices of one session and supplier, with late interest 10.00 and 5.00 and
            // commission 2.00 and 1.00, make one group of 15.00 and 3.00, and so one update that
            // takes 18.00 off.
            auto& g = groups[{text(*invoices, i, "ccodsesion"), text(*invoices, i, "ccodprovee")}];
            g.first += amount(*invoices, i, "nmontomora");
            g.second += amount(*invoices, i, "nmontocomi");
        }
        Decimal lateInterest, commission;
        for (const auto& [key, sums] : groups) {
            lateInterest += sums.first;
            commission += sums.second;
            // A group with nothing to take off needs no session row, so it is passed over before
            // the row count check.
            if (sums.first.isZero() && sums.second.isZero()) continue;
            // Relative, and on the one session of that supplier: two desks paying invoices
            // of one session each take their own part off.
            if (!m_c.exec(QStringLiteral("UPDATE sesesiones SET nsaldreten = nsaldreten - ? WHERE ccodsesion = ?"
                                         " AND ccodprovee = ?"),
                          {(sums.first + sums.second).rounded(2), key.first, key.second}))
                return engineFailed(retentionMessage());
            // An update that matches no row still succeeds in SQL, so the count is what reveals a
            // missing session; it must be read before the next statement runs.
            if (m_c.rowsAffected() != 1)
                return failed(retentionMessage() + QStringLiteral("\nNo existe la sesión ") + key.first
                              + QStringLiteral(" del proveedor ") + key.second + u'.');
        }
        // Commission is part of this total and is also kept apart: with 15.00 and 3.00 the debit
        // line is based on 18.00 and the credit line on 3.00.
        const Decimal interestTotal = lateInterest + commission;

        // 2.4 and 2.5: the retention and commission accounts.
        if (!m_c.exec(QStringLiteral("SELECT cctaretenc, cctacomisi FROM separametr"), {}, &r))
            return engineFailed(retentionAccountMessage());
        if (r.rowCount() != 1) return failed(retentionAccountMessage());
        const bool foreign = foreignAccounts();
        const QString retention = foreign ? m_source.cctareten1 : text(r, 0, "cctaretenc");
        const QString commissionAccount = foreign ? m_source.cctacomis1 : text(r, 0, "cctacomisi");

        // 2.6: both lines, at the rate of the prepared lines' current row.
        const bool withLines = interestTotal > Decimal(0) && commission > Decimal(0)
                               && (!m_desk.installation.isClient({"0362"}) || !m_desk.switches.prp_usadescuento);
        if (withLines) {
            // A cursor with no current row falls back to the first one, and an empty cursor to a
            // rate of 1.
            const int current = prepared->currentRow() >= 0 ? prepared->currentRow() : 0;
            const Decimal rate = prepared->isEmpty() ? Decimal(1) : amount(*prepared, current, "ntipocambi");
            const Decimal factor = foreignRates ? rate : Decimal(1);
            // The line carries the rate even when the amount is not converted. With cmonedextr set
            // and a rate of 500, a total of 18.00 becomes 9000.00; without it the amount stays
            // 18.00 and the rate 500 is still written.
            const auto add = [&](const QString& account, const char* side, const Decimal& total, const char* detail) {
                EntryLine e;
                e.ccuentacon = account;
                e.ctipomovim = QString::fromLatin1(side);
                e.nmontomovi = (total * factor).rounded(2);
                e.cdocurefer = receipt;
                e.cdetalleli = QString::fromUtf8(detail);
                e.ntipocambi = rate;
                lines->push_back(e);
            };
            add(retention, "DB", interestTotal, "Registro de Cobro Total de los Intereses Moratorios ");
            add(commissionAccount, "CR", commission, "Registro de Cobro Total de los Intereses de Comisión");
        }
    }

    // 3. The prepared lines, each at its own rate.
    const QString reference = QStringLiteral("REC.: ") + receipt;
    // Sum of the lines flagged C, in their own unconverted amounts; it only decides whether step 5
    // looks for the expense account.
    Decimal refunds;
    for (int i = 0; i < prepared->rowCount(); ++i) {
        const Decimal rate = amount(*prepared, i, "ntipocambi");
        const Decimal value = amount(*prepared, i, "nmontomovi");
        EntryLine e;
        e.ccuentacon = text(*prepared, i, "ccuentacon");
        // Upper case first, so that db or cr passes the check on the side below.
        e.ctipomovim = text(*prepared, i, "ctipomovim").toUpper();
        e.nmontomovi = (value * (foreignRates ? rate : Decimal(1))).rounded(2);
        // A line the entry cannot carry: no account, no side, a negative amount.
        if (e.ccuentacon.isEmpty() || (e.ctipomovim != u"DB" && e.ctipomovim != u"CR") || e.nmontomovi.isNegative())
            return failed(entryLinesMessage());
        e.cdocurefer = reference;
        e.cdetalleli = text(*prepared, i, "cdetalleli");
        e.ntipocambi = rate;
        lines->push_back(e);
        if (text(*prepared, i, "bandera") == u"C") refunds += value;
    }

    // 4. The exchange difference of the lines so far.
    exchangedifference::Call call{m_desk.currency.trimmed(), keys.tipo_asiento, keys.asiento, reference};
    call.pending = lines;
    QString why;
    if (!exchangedifference::prgasiecamb(m_c, call, &why)) return failed(why + u'\n' + exchangeDifferenceMessage());

    // 5. A refund of commission needs its expense account; the refund lines themselves are
    // among the prepared lines.
    if (!refunds.isZero()) {
        if (!m_c.exec(QStringLiteral("SELECT cctagasdev FROM separametr"), {}, &r))
            return engineFailed(refundAccountReadMessage());
        // The query has to succeed even when the foreign account is used. Locally, a missing
        // parameter row and an empty account end in the same refusal.
        const QString expense = foreignAccounts() ? m_source.cctagasde1 : (r.isEmpty() ? QString() : text(r, 0, "cctagasdev"));
        if (expense.isEmpty()) return failed(refundAccountMissingMessage(), QStringLiteral("CXP"), 16);
    }

    // 7 and 8: the invoices settled by the installation's settlement class.
    const QString className = m_desk.installation.isClient({"0044"}) ? QStringLiteral("sesiones2") : QStringLiteral("sesiones");
    const std::unique_ptr<InvoiceSettlement> settlement = m_source.settlements ? m_source.settlements(m_c, className) : nullptr;
    if (!settlement) return failed(settlementMessage());
    // Only the cursor's presence was checked above, so without a client row the settlement gets an
    // empty code and a null date.
    const QString clientCode = client->isEmpty() ? QString() : text(*client, 0, "ccodclient");
    const QDate lastInterest = client->isEmpty() ? QDate() : client->value(0, QStringLiteral("dultcalint")).toDate();
    if (!settlement->met_cancfactmora(invoicesXml(*invoices, kInvoices), QString(), m_desk.codcaja.trimmed(), receipt,
                                      clientCode, lastInterest))
        return failed(settlement->prp_cmensaje.isEmpty() ? settlementMessage() : settlement->prp_cmensaje);

    // 9. The payables for the commission refunds, under the receipt this apply drew.
    if (const Cursor* payables = cursor(kPayables); payables && !payables->isEmpty()) {
        // One server time for the batch, so the payables of a receipt share it whatever the desk's
        // clock says.
        const QDateTime now = m_c.serverNow();
        if (!now.isValid()) return engineFailed(payableMessage(), kRefundTitle, 16);
        std::vector<Params> rows;
        for (int i = 0; i < payables->rowCount(); ++i) {
            const Decimal due = amount(*payables, i, "nmontocxp").rounded(2);
            // Values go by position and must keep the order of discountPayableColumns; the rounded
            // amount due goes in twice.
            rows.push_back({text(*payables, i, "ccodprovee"), text(*payables, i, "ccodfuente"), due, due,
                            QStringLiteral("Registro de CXP por devolución de comisión."), now, receipt,
                            m_desk.codcaja.trimmed(), payables->value(i, QStringLiteral("ndiasdevol")).toInt(),
                            text(*payables, i, "ccodsesion"), text(*payables, i, "cnumfactur"), m_desk.currency.trimmed()});
        }
        QString error;
        if (!m_c.insertRows(QStringLiteral("seregiscxp"), schema::columnNames(schema::cash::discountPayableColumns()), rows,
                            &error)) {
            errorlog::recordLast(QStringLiteral("cafpcajero.met_aplicadescuento"), m_c);
            return failed(payableMessage() + u'\n' + error, kRefundTitle, 16);
        }
    }

    // 11. Client 0044: the receipt stamped on the discount documents and refund notes.
    if (m_desk.installation.isClient({"0044"})) {
        for (const window::ChosenDiscount& d : capture.cur_NumerDescuentos)
            if (!m_c.exec(QStringLiteral("UPDATE gefadocume SET cnumrecibo = ? WHERE ccodsesion = ? AND cnumdocume = ?"),
                          {receipt, d.ccodsesion.trimmed(), d.cnumdocume.trimmed()}))
                return engineFailed(payableMessage(), kRefundTitle, 16);
        for (const window::ChosenNote& n : capture.cur_NumerNotas)
            if (!m_c.exec(QStringLiteral("UPDATE fsnotasfac SET cnumrecibo = ? WHERE ccodsesion = ? AND cnumdevolu = ?"),
                          {receipt, n.ccodsesion.trimmed(), n.cnumdevolu.trimmed()}))
                return engineFailed(payableMessage(), kRefundTitle, 16);
    }
    return {};
}

// Call only once the receipt is committed: until then a refused apply can be tried again with the
// prepared data still open. Afterwards, closing the cursors makes the next discount line fail
// refusalBeforeApply until a payment is prepared again, so the same invoices are not posted twice.
void consumeAfterCommit(DiscountSource& source, const Installation& in, window::ReceiptCapture& capture) {
    if (source.cursors) {
        for (const QString& name : {kPrepared, kInvoices, kClient, kPayables}) source.cursors->close(name);
        if (in.isClient({"0044", "0362"})) capture::linespage::closeWorkSets(*source.cursors);
    }
    if (source.prp_modificadescuento) *source.prp_modificadescuento = false;
    // Cleared so that the next receipt does not stamp its number over these documents and notes.
    if (in.isClient({"0044"})) {
        capture.cur_NumerDescuentos.clear();
        capture.cur_NumerNotas.clear();
    }
}

}  // namespace cashdesk::discounts
