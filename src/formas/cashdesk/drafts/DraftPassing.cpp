/*
 * Moves marked drafts from the capture's lists into the receipt being captured. For a withdrawal
 * receipt the desk's cash and the product balances are checked first, over the whole list, so a
 * refusal leaves the receipt's lines, observations and instalments as they were; only the
 * refreshed balances stay in the rows. A deposit receipt goes straight to the passing. Each marked
 * draft then runs through pass(), which reads its plan, adds the line built by lineOf() and
 * replaces the loan's instalments. Everything meets in the shared ReceiptCapture, which must
 * outlive this object because it is held by reference.
 */
#include "DraftPassing.h"

#include "formas/cashdesk/lists/ListRows.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk::drafts {

using window::NewInstalment;
using window::TransactionLine;

namespace {

const QString kScreen = QStringLiteral("cafpcajero");
const QString kSystem = QStringLiteral("Mensaje del sistema");
// Longest text, in characters, that a pass leaves in the receipt's observations once it has added
// to them.
constexpr int kObservations = 200;

using cashdesk::lists::rows::amount;

void warn(const QString& message) { Dialogs::current().message(message, kSystem, Dialogs::Icon::Exclamation); }

// The marked withdrawal drafts' amounts, and whether there is one.
Decimal markedWithdrawals(const DraftRows& rows, bool* any) {
    // The flag tells "no withdrawal marked" from marked withdrawals that add up to zero, which the
    // sum alone cannot. Marked deposits count in neither.
    Decimal sum;
    *any = false;
    for (const DraftRow& r : rows)
        if (r.marcado && r.isWithdrawal()) {
            sum = sum + r.nmontotran;
            *any = true;
        }
    return sum;
}

}  // namespace

QString DraftPassing::cashExceededMessage() {
    return QStringLiteral("El saldo de los giros seleccionados excede el disponible en cajas");
}
QString DraftPassing::productExceededMessage() {
    return QStringLiteral("El saldo del giro seleccionado excede el disponible del producto.");
}
QString DraftPassing::otherKindMessage(const DraftRow& draft, const QString& receiptWord) {
    // The withdrawal word is padded, so the blanks are cut from this copy to let the sentence read
    // "es un Retiro y el recibo"; the draft's own tipo must keep them for its comparisons.
    QString kind = draft.tipo;
    while (kind.endsWith(u' ')) kind.chop(1);
    return QStringLiteral("El giro en tránsito ") + QString::number(draft.nconstrans) + QStringLiteral(" es un ") + kind +
           QStringLiteral(" y el recibo es un ") + receiptWord +
           QStringLiteral("\n\nEste giro en tránsito no se aplicará en este recibo");
}

// Uses the same two words as DraftRow::tipo, which is what allows pasar_girotransito() to compare
// a draft with the receipt directly.
QString DraftPassing::receiptWord() const {
    return m_ctx.movement == window::MovementKind::Deposit ? depositWord() : withdrawalWord();
}

void DraftPassing::met_actsaldpro(const QString& mode) {
    const bool all = mode == QLatin1String("S");
    if (!all && mode != QLatin1String("N")) return;
    const QString member = m_ctx.memberId.trimmed();
    if (!all && member.isEmpty()) return;
    // A reference, not a copy: the new balances must reach the capture's rows, where the checks
    // read them and lineOf() later copies them into the receipt line.
    DraftRows& rows = all ? m_capture.cur_todosgirotran : m_capture.cur_girotran;
    for (DraftRow& r : rows) {
        if ((all && !r.marcado) || !r.namesInstance()) continue;
        Cursor c;
        if (!m_c.exec(QStringLiteral("SELECT nmtoprinci, nmtointere FROM dededucaso"
                                     " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"),
                      {member, r.ccoddeducc.trimmed(), r.cnumdeducc.trimmed()}, &c)) {
            errorlog::recordLast(kScreen, m_c);
            Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al actualizar el saldo del producto."),
                                       kSystem, Dialogs::Icon::Stop);
            // The row keeps the balances the listing gave it and the remaining rows are still
            // refreshed. The same holds below when the instance has no row.
            continue;
        }
        if (c.isEmpty()) continue;
        r.nsaldoactu = amount(c, 0, "nmtoprinci");
        r.nsaldinter = amount(c, 0, "nmtointere");
    }
}

bool DraftPassing::pasar_girotransito() {
    DraftRows& rows = m_capture.cur_girotran;
    if (receiptIsWithdrawal()) {
        bool any = false;
        const Decimal w = markedWithdrawals(rows, &any);
        const Decimal asked = m_capture.lineTotal() + w;
        // An amount equal to the desk's cash passes. With lines of 100 000 in the receipt and
        // marked withdrawals of 60 000, a desk holding 160 000 is enough and one holding 159 999
        // is refused.
        if (any && asked > m_ctx.deskCash) {
            warn(cashExceededMessage());
            return false;
        }
        // Must come before the balance checks: the listing took the balances from the draft
        // itself, while this reads the instance's own from dededucaso.
        met_actsaldpro(QStringLiteral("N"));
        Decimal d;
        for (const DraftRow& r : rows)
            if (r.marcado && r.isWithdrawal()) d = d + r.nsaldoactu;
        const bool countsInterest = m_ctx.installation.isClient({"0235", "0220", "0067"});
        for (const DraftRow& r : rows) {
            if (!r.marcado || !r.namesInstance()) continue;
            Decimal a = r.nsaldoactu;
            // Interest counts as available at these clients, or when the draft itself carries
            // interest. With a balance of 100 000 and interest of 2 500, the product offers 102
            // 500 in those cases and 100 000 otherwise.
            if (countsInterest || r.ninteresco > Decimal()) a = a + r.nsaldinter;
            if (a <= Decimal()) {
                warn(productExceededMessage());
                return false;
            }
            if (any && asked > Decimal()) {
                d = d - a;
                if (d < Decimal() && a < asked) {
                    warn(productExceededMessage());
                    return false;
                }
            }
        }
    }
    // Starts afresh for each pass; one marked draft that sends a voucher is enough to set it, and
    // later drafts do not clear it.
    m_emailShown = false;
    const QString word = receiptWord();
    for (const DraftRow& r : rows) {
        if (!r.marcado) continue;
        if (sendsVoucher(r)) m_emailShown = true;
        // A draft of the other kind is told and left out, and the loop goes on with the next one.
        if (r.tipo != word) {
            Dialogs::current().message(otherKindMessage(r, word), kSystem, Dialogs::Icon::Information);
            continue;
        }
        // False means that the receipt is full, not that this draft failed: it has already been
        // passed, and the marked drafts after it are left out.
        if (!pass(r, Count::CancelledInstalments)) break;
    }
    return true;
}

bool DraftPassing::pasar_giros() {
    DraftRows& rows = m_capture.cur_todosgirotran;
    if (receiptIsWithdrawal()) {
        bool any = false;
        const Decimal n = m_capture.lineTotal() + markedWithdrawals(rows, &any);
        // Tested even when no withdrawal is marked, since the lines already in the receipt are
        // part of the total.
        if (n > m_ctx.deskCash) {
            warn(cashExceededMessage());
            return false;
        }
        met_actsaldpro(QStringLiteral("S"));
        for (const DraftRow& r : rows) {
            if (!r.marcado || !r.namesInstance()) continue;
            if (r.nsaldoactu <= Decimal() || (n > Decimal() && r.nsaldoactu - n < Decimal())) {
                warn(productExceededMessage());
                return false;
            }
        }
    }
    m_emailShown = false;
    for (const DraftRow& r : rows) {
        if (!r.marcado) continue;
        if (sendsVoucher(r)) m_emailShown = true;
        if (!pass(r, Count::InstalmentsLeft)) break;
    }
    return true;
}

// True when the setting is on and the line of the draft's loan is found in caparlinot. A draft
// without a loan number is answered without a query, and a failed query is only logged and counts
// as no.
bool DraftPassing::sendsVoucher(const DraftRow& draft) {
    if (m_ctx.prp_cenvcorreo != QLatin1String("S") || draft.cnumoperac.trimmed().isEmpty()) return false;
    Cursor c;
    if (!m_c.exec(QStringLiteral("SELECT 1 FROM crprestamo p JOIN caparlinot n ON n.ccodigolin = p.ccodigolin"
                                 " WHERE p.cnumoperac = ? LIMIT 1"),
                  {draft.cnumoperac.trimmed()}, &c)) {
        errorlog::recordLast(kScreen, m_c);
        return false;
    }
    return !c.isEmpty();
}

// Returns whether the receipt has room for another draft. An unreadable plan also gives true, so
// that the caller goes on with the remaining drafts.
bool DraftPassing::pass(const DraftRow& draft, Count count) {
    // The plan first: a draft whose plan cannot be read is not passed at all.
    Cursor plan;
    if (!m_c.exec(QStringLiteral("SELECT * FROM cagiroplan WHERE nconstrans = ? ORDER BY dfechacort"), {draft.nconstrans},
                  &plan)) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(sqlErrorMessage(m_c), kSystem, Dialogs::Icon::Stop);
        return true;
    }
    std::vector<TransactionLine>& lines = m_capture.cur_catransacc;
    // The draft number identifies its line; a draft found here skips the new line but still goes
    // through the steps below.
    const bool inReceipt =
        std::any_of(lines.begin(), lines.end(), [&](const TransactionLine& l) { return l.nconstrans == draft.nconstrans; });
    if (!inReceipt) {
        lines.push_back(lineOf(draft, count));
        m_capture.keepApplyKey();
    }

    // The joined text is cut at the limit: 190 characters plus an observation of 30 give 200, and
    // the last 20 are lost. Once the trimmed text has reached 200, nothing more is added.
    if (m_observaciones.trimmed().size() < kObservations)
        m_observaciones = (m_observaciones + draft.cobservaci).left(kObservations);

    // A draft without a plan leaves the loan's instalments in the capture untouched.
    if (plan.rowCount() > 0) {
        std::vector<NewInstalment>& items = m_capture.cur_plenvitran_nuevo;
        const QString member = draft.cidasociad.trimmed(), loan = draft.cnumoperac.trimmed();
        // The old rows of the same member and loan go first, so passing a draft again replaces its
        // plan instead of doubling it. Both sides are trimmed, so padding cannot hide a match.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const NewInstalment& i) {
                                       return i.cidasociad.trimmed() == member && i.cnumoperac.trimmed() == loan;
                                   }),
                    items.end());
        // The plan's columns carry the payroll instalment's names; what differs is set after.
        const QDateTime working(m_ctx.workingDate, QTime(0, 0));
        for (NewInstalment& i : window::fromCursor(window::newInstalmentColumns(), plan)) {
            i.ccodigener = i.ccodigolin;
            i.dfechamovi = i.dfechaapli = working;
            i.npagosacum = i.ncuotapaga;
            i.nmtopoliza = Decimal();
            i.ciddeudorf = i.cidasociad;
            // Must run before the next line, which sets nmtointeto to zero; in the other order the
            // interest would be lost.
            i.nintecobra = i.nmtointeto;
            i.nmtointeto = Decimal();
            items.push_back(std::move(i));
        }
    }
    // Counted after the line was added: with a limit of 10, the ninth line gives true and the
    // tenth gives false.
    return qint64(lines.size()) < m_ctx.linesPerReceipt;
}

TransactionLine DraftPassing::lineOf(const DraftRow& draft, Count count) {
    TransactionLine l = window::ReceiptCapture::draftLine(draft.nconstrans, draft.cplanitran == QLatin1String("S"),
                                                          draft.dfechacrea);
    l.ccodconcep = draft.ccodconcep;
    l.nmontotran = draft.nmontotran;
    // The two codes are joined, so a draft that carries only one of them gets just that one.
    l.cproductos = draft.ccodigolin.trimmed() + draft.ccoddeducc.trimmed();
    l.ccodtipabo = draft.ccodtipabo;
    // Loans are identified by the operation number; products and certificates both use cnumdeducc.
    l.cdocumento = draft.corigdeduc == QLatin1String("CR") ? draft.cnumoperac : draft.cnumdeducc;
    l.cdesproduc = draft.cdetalleli.trimmed();
    l.cdesmovimi = draft.cdetatipab;
    l.cdesconcep = draft.cdetaconce;
    l.ctipotrans = draft.corigdeduc == QLatin1String("CR")   ? QStringLiteral("Créditos")
                   : draft.corigdeduc == QLatin1String("CD") ? QStringLiteral("Certificados")
                                                             : QStringLiteral("Productos");
    l.amortizaci = draft.namorprinc;
    l.intereses = draft.ninteresco;
    l.moratorios = draft.ninteresmo;
    l.intcorrmor = draft.nintcormor;
    l.poliza = Decimal();
    // The receipt line has one field for charges, so two of the draft's amounts share it: 1 500
    // and 500 give 2 000.
    l.cargos = draft.nmontcargo + draft.nmontotros;
    l.dfepagreal = draft.dfepagreal;
    l.admision = draft.ncuotadmin;
    l.nsaldoactu = draft.nsaldoactu;
    l.nsaldinter = draft.nsaldinter;
    l.cidfiadore = draft.cidfiadore;
    l.ncuotapres = draft.ncuotapres;
    l.ninterevol = draft.ninterevol;
    if (count == Count::CancelledInstalments) {
        l.nnumcuotas = draft.ncuotcance;
    } else if (m_ctx.installation.isClient({"0020"})) {
        // The loan's instalments still to pay after those already paid.
        const Value paid = m_c.scalar(QStringLiteral("SELECT npagosefec FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                                      {draft.cidasociad.trimmed(), draft.cnumoperac.trimmed()});
        // Example: instalment number 36 with 12 already paid gives 24; a null count of paid
        // instalments is taken as 0. At other clients a draft from the all-members list keeps the
        // number that draftLine() set.
        l.nnumcuotas = draft.nnumecuota - (paid.isNull() ? 0 : paid.toInt());
    }
    // Comes last so that it wins over both counts above: a product draft with advance payments
    // shows their number.
    if (!draft.ccoddeducc.trimmed().isEmpty() && draft.npagosadel > 0) l.nnumcuotas = draft.npagosadel;
    return l;
}

}  // namespace cashdesk::drafts
