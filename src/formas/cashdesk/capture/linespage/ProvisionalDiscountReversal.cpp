/*
 * Undoes a provisional discount payment, using the work cursors that the payment left in the
 * window's session. provisionalPayment copies those cursors into a plain record, and
 * reverseProvisionalPayment runs every step of reverseInside in one transaction, so a failure at
 * any step undoes the earlier ones. closeWorkSets is the caller's to run, and only after success:
 * while the cursors remain, the reversal can be tried again, and once they are closed there is no
 * payment left to find.
 */
#include "ProvisionalDiscountReversal.h"

#include "formas/cashdesk/lists/ListRows.h"
#include "db/DataSession.h"
#include "db/Connection.h"
#include "formas/accounting/entries/EntryAnnulment.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk::capture::linespage {

namespace {
using cashdesk::lists::rows::text;
using cashdesk::lists::rows::amount;

// cur_numeasiento has to be in this list, since its presence is what tells provisionalPayment that
// there is something to reverse.
const char* const kWorkSets[] = {"cur_numeasiento", "cur_facdescuento", "cursesliqret", "cur_montosaldos", "cur_cuentabanco"};
}  // namespace

// None means that no payment was made. A cursor without rows still gives a payment, with an empty
// entry number, and the annulment step is then skipped.
std::optional<ProvisionalPayment> provisionalPayment(DataSession& cursors) {
    if (!cursors.has(QStringLiteral("cur_numeasiento"))) return std::nullopt;
    ProvisionalPayment p;
    const Cursor& entry = cursors.cursor(QStringLiteral("cur_numeasiento"));
    if (entry.rowCount() > 0) {
        const Value number = entry.value(0, QStringLiteral("cnumerasiento2"));
        p.cnumerasiento2 = number.isNull() ? QString() : number.toString().trimmed();
        p.nnumedocument2 = entry.value(0, QStringLiteral("nnumedocument2")).toInt();
    }
    // Only one of the two sets is read: cursesliqret when it exists, even if it is empty,
    // otherwise cur_facdescuento.
    const QString workName = cursors.has(QStringLiteral("cursesliqret")) ? QStringLiteral("cursesliqret")
                                                                          : QStringLiteral("cur_facdescuento");
    if (cursors.has(workName)) {
        const Cursor& work = cursors.cursor(workName);
        for (int i = 0; i < work.rowCount(); ++i) {
            DiscountedInvoice row{text(work, i, "ccodsesion"), text(work, i, "cnumfactur"), amount(work, i, "nmontoapli"),
                                  amount(work, i, "nmontofact"), amount(work, i, "nmontorete")};
            // Equal rows are kept once, in the order they were first met.
            if (std::find(p.work.begin(), p.work.end(), row) == p.work.end()) p.work.push_back(row);
        }
    }
    if (cursors.has(QStringLiteral("cur_montosaldos"))) {
        const Cursor& b = cursors.cursor(QStringLiteral("cur_montosaldos"));
        for (int i = 0; i < b.rowCount(); ++i)
            p.balances.push_back({text(b, i, "cnumfactur"), text(b, i, "ccodsesion"), amount(b, i, "nsaldoante")});
    }
    // The column is not in every form of this cursor, so it is looked for before it is read.
    if (entry.rowCount() > 0 && entry.hasColumn(QStringLiteral("cnumliqret"))) {
        const Value number = entry.value(0, QStringLiteral("cnumliqret"));
        p.cnumliqret = number.isNull() ? QString() : number.toString().trimmed();
    }
    if (cursors.has(QStringLiteral("cur_cuentabanco"))) {
        const Cursor& a = cursors.cursor(QStringLiteral("cur_cuentabanco"));
        if (a.rowCount() > 0) p.ccuentabacon = text(a, 0, "ccuentabacon");
    }
    return p;
}

void closeWorkSets(DataSession& cursors) {
    for (const char* name : kWorkSets) cursors.close(QString::fromLatin1(name));
}

// Runs inside the caller's transaction and stops at the first failure, leaving earlier changes for
// the caller to roll back. The annulment must work on the same connection as c, or its changes
// would fall outside that transaction. message must not be null.
bool reverseInside(Connection& c, EntryAnnulment& annulment, const ProvisionalPayment& p, const ReversalSteps& steps,
                   QString* message) {
    auto failed = [&](const QString& text) {
        *message = text;
        return false;
    };
    auto statementFailed = [&] {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        return failed(sqlErrorMessage(c));
    };
    if (!p.cnumerasiento2.isEmpty() &&
        !annulment.anular_asiento(steps.entryType, p.cnumerasiento2,
                                  QStringLiteral("Anulacion transaccion de pagos de facturas ")))
        return failed(annulment.prp_mensaje);
    // A document number of 0 means that there is no bank document to update. The bank account is
    // part of the key, so the number alone does not identify the document.
    if (p.nnumedocument2 != 0 &&
        !c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = ? WHERE ctipodocum = ? AND nnumdocume = ? AND cctabancar = ?"),
                {QStringLiteral("U"), QStringLiteral("ORD"), p.nnumedocument2, p.ccuentabacon.trimmed()}))
        return statementFailed();
    for (const DiscountedInvoice& w : p.work) {
        const auto before = std::find_if(p.balances.begin(), p.balances.end(), [&](const PriorBalance& b) {
            return b.cnumfactur == w.cnumfactur && b.ccodsesion == w.ccodsesion;
        });
        // An invoice whose earlier balance was not recorded keeps the balance it has now.
        if (before == p.balances.end()) continue;
        if (!c.exec(QStringLiteral("UPDATE sefacturas SET nsaldofact = ? WHERE cnumfactur = ? AND ccodsesion = ?"),
                    {before->nsaldoante, w.cnumfactur, w.ccodsesion}))
            return statementFailed();
    }
    // Each batch, retention and invoice once: an invoice paid twice in the work list keeps
    // one retention.
    std::vector<const DiscountedInvoice*> retained;
    // Two rows of one invoice with applied amounts of 100 and 200 and a retention of 50 each are
    // different work rows, yet the batch gets 50 back and not 100. Rows with different retentions,
    // such as 50 and 30, both count and give back 80.
    for (const DiscountedInvoice& w : p.work) {
        const bool seen = std::any_of(retained.begin(), retained.end(), [&](const DiscountedInvoice* r) {
            return r->ccodsesion == w.ccodsesion && r->cnumfactur == w.cnumfactur && r->nmontorete == w.nmontorete;
        });
        if (seen) continue;
        retained.push_back(&w);
        // This adds to the stored value, whereas the invoice balance above is overwritten. Running
        // it twice for the same payment would give the retention back twice.
        if (!c.exec(QStringLiteral("UPDATE sesesiones SET nsaldreten = nsaldreten + ? WHERE ccodsesion = ?"),
                    {w.nmontorete, w.ccodsesion}))
            return statementFailed();
        // The log rows go only for a retention above zero, and only when the steps ask for it.
        if (steps.dropRetentionLog && w.nmontorete > Decimal() &&
            !c.exec(QStringLiteral("DELETE FROM fsbitarete WHERE ccodsesion = ? AND cnumfactur = ?"), {w.ccodsesion, w.cnumfactur}))
            return statementFailed();
    }
    return true;
}

Reversal reverseProvisionalPayment(Connection& c, EntryAnnulment& annulment, const ProvisionalPayment& p) {
    Reversal out;
    Transaction t(c);
    if (!t.ok()) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        out.message = sqlErrorMessage(c);
        return out;
    }
    // Default-built steps supply the entry type and decide whether the retention log is dropped.
    if (!reverseInside(c, annulment, p, ReversalSteps{}, &out.message)) {
        t.rollback();
        return out;
    }
    if (!t.commit()) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        out.message = sqlErrorMessage(c);
        return out;
    }
    // Set only once the commit has succeeded, because the caller closes the work cursors on the
    // strength of it.
    out.ok = true;
    return out;
}

}  // namespace cashdesk::capture::linespage
