/*
 * Moves money between a bank account's balance and its temporary investments, as one transaction.
 * It draws the note's number, checks the account and the balance that must cover the amount, and
 * then writes the bank document, its two ledger lines and the matching journal entry before moving
 * the balances. The direction flag decides the document type, the counter, the balance tested and
 * the side of each line, so these must agree. A receipt is gathered along the way and given to the
 * caller's hook just before the commit. A refusal at any step returns without committing.
 */
#include "InvestmentTransfer.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "formas/banks/documents/RowInsert.h"
#include "services/AmountInWords.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QTime>

namespace bankdocs {

namespace {

using Step = TransferResult::Step;

const QString kCheckTitle = QStringLiteral("Mensaje de Error");
// Length of each stored half of the description: a text of 300 characters puts 250 in cdescripc1
// and 50 in cdescripc2.
constexpr int kDescriptionPart = 250;

// Reads from the first row only and trims, so blank padding in a column counts as empty in the
// checks below.
QString S(const Cursor& r, const char* col) { return r.value(0, QString::fromLatin1(col)).toString().trimmed(); }

// Gives the step and message of a refusal; the caller can tell from the step how far the transfer
// got.
TransferResult fail(Step step, const QString& text, const QString& title = QStringLiteral("Mensaje")) {
    TransferResult r;
    r.step = step;
    r.message = {text, title, Dialogs::Icon::Stop};
    return r;
}

}  // namespace

// The receipt's rows are added by these names in transfer(), so a column renamed here must be
// renamed there too.
const QStringList& InvestmentTransfer::receiptColumns() {
    static const QStringList c = {QStringLiteral("cnumasient"), QStringLiteral("ccuentacon"), QStringLiteral("detallecue"),
                                  QStringLiteral("tipomovimi"), QStringLiteral("montomovim"), QStringLiteral("numedocume"),
                                  QStringLiteral("detallelin"), QStringLiteral("ctipasient"), QStringLiteral("usuario"),
                                  QStringLiteral("dfechaasie"), QStringLiteral("montoenlet"), QStringLiteral("ctabancari"),
                                  QStringLiteral("cdetalleba"), QStringLiteral("cquenotaes")};
    return c;
}

// Returns the first problem found, or an empty message when the input can go on. transfer() calls
// it again itself, so a caller that skips it gains nothing.
Message InvestmentTransfer::checkInput(const TransferInput& in) {
    if (in.por.trimmed().isEmpty()) return {QStringLiteral("Debe ingresar el motivo del Movimiento"), kCheckTitle, Dialogs::Icon::Stop};
    if (in.description.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar la descripción del movimiento"), kCheckTitle, Dialogs::Icon::Stop};
    // Tested after rounding, so 0.004 is refused: it would be stored as 0.00.
    if (in.amount.rounded(2).signum() <= 0)
        return {QStringLiteral("Monto inválido - movimiento debe ser mayor a 0"), kCheckTitle, Dialogs::Icon::Stop};
    return {};
}

TransferResult InvestmentTransfer::transfer(const TransferInput& in, const BeforeCommit& beforeCommit) {
    Connection& c = m_c;
    // Runs before the transaction opens, so a missing reason or amount neither holds the account's
    // row nor uses up a number.
    if (const Message m = checkInput(in); !m.isEmpty()) {
        TransferResult r;
        r.step = Step::Check;
        r.message = m;
        return r;
    }
    const QString account = in.cctabancar.trimmed();
    const QString type = in.toInvestments ? QStringLiteral("NCI") : QStringLiteral("NDI");
    // Rounded once here; the balance test, header, bank lines, receipt and balance move all use
    // this same figure.
    const Decimal amount = in.amount.rounded(2);
    const QString description = in.description.trimmed();
    const QString por = in.por.trimmed();

    // Opened before the number is drawn, so that the number, the documents and the balances are
    // committed together or not at all.
    Transaction t(c);
    if (!t.ok()) return fail(Step::Begin, QStringLiteral("No se pudo iniciar la transacción.\n") + sqlErrorMessage(c));

    // The note's number: the account's row claimed with it, so the balances read next are
    // the ones this transaction moves.
    QString problem;
    // Each direction has its own counter, chosen by the same flag as the document type. A negative
    // number means failure, with the reason in problem.
    const qint64 number = bankcounters::claimNext(
        c, account, in.toInvestments ? bankcounters::Counter::InvestmentCredits : bankcounters::Counter::InvestmentDebits, &problem);
    if (number < 0) return fail(Step::Number, QStringLiteral("Error al seleccionar los consecutivos de inversiones\n") + problem);
    Cursor a;
    if (!c.exec(QStringLiteral("SELECT b.ccuentacon, b.ccuentatra, b.ctipasient, b.cbenefbanc, b.ccodmoneda, b.nsaldactu, b.nmontotran,"
                               " b.cincinvtem FROM bactasbanc b WHERE b.cctabancar = ?"),
                {account}, &a)
        || a.isEmpty())
        return fail(Step::Number, QStringLiteral("Error al seleccionar los consecutivos de inversiones\n") + sqlErrorMessage(c));
    const QString ledger = S(a, "ccuentacon"), investment = S(a, "ccuentatra"), entryType = S(a, "ctipasient");
    if (S(a, "cincinvtem") != u"S")
        return fail(Step::Check, QStringLiteral("La cuenta bancaria %1 no trabaja con saldos de inversiones temporales.").arg(account), kCheckTitle);
    // The two accounts become the ledger lines and the type leads to the entry's number, so a
    // blank in any of them stops the transfer before anything is inserted.
    if (ledger.isEmpty() || investment.isEmpty() || entryType.isEmpty())
        return fail(Step::Check, QStringLiteral("La cuenta bancaria %1 no tiene la cuenta contable de bancos, la de inversiones o el tipo"
                                                " de asiento.").arg(account), kCheckTitle);

    // What covers the amount, as stored now.
    if (in.toInvestments && amount > a.value(0, QStringLiteral("nsaldactu")).toDecimal())
        return fail(Step::Balance, QStringLiteral("Saldo sobrepasa saldo de bancos"), kCheckTitle);
    // Taking money out is tested against the invested balance, putting it in against the bank
    // balance. The full balance may be moved: with 500.00 available, 500.00 passes and 500.01 is
    // refused.
    if (!in.toInvestments && amount > a.value(0, QStringLiteral("nmontotran")).toDecimal())
        return fail(Step::Balance, QStringLiteral("Saldo sobrepasa saldo de inversiones"), kCheckTitle);

    // The day's rate of the account's currency (1 in the local currency).
    const double dayRate = fun_tipocambio(S(a, "ccodmoneda"), ledger);
    // fun_tipocambio reports its failures as the values -1 and -2 instead of a rate, so they must
    // be caught before the number is used in a conversion.
    if (dayRate == -1 || dayRate == -2)
        return fail(Step::Rate, QStringLiteral("Existe un problema para consultar el Tipo de Cambio ó el mismo no esta"
                                               "definido para el día de hoy, por favor revisar."),
                    QStringLiteral("Tipo de Cambio"));
    const Decimal rate = effectiveRate(Decimal::fromDouble(dayRate));
    // Two amounts go on from here: the bank's lines keep the account's currency together with the
    // rate, while the journal entry takes the local amount.
    const Decimal local = localAmount(amount, rate);

    // The entry's number: an empty counter counts as 1.
    if (!c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = 1 WHERE ctipasient = ? AND COALESCE(nconsecuti, 0) = 0"), {entryType}))
        return fail(Step::EntryNumber, QStringLiteral("Error al seleccionar el consecutivo del tipo de asiento\n") + sqlErrorMessage(c));
    // The number is claimed before the header is inserted because the header stores it. The
    // counter was raised from null or 0 to 1 just above, which has to come first, as the claim
    // draws from it.
    JournalEntryWriter writer(c);
    const JournalEntryWriter::Drawn drawn = writer.claimNumber(entryType);
    if (!drawn.ok) return fail(Step::EntryNumber, QStringLiteral("Error al actualizar el consecutivo de tipos de asiento\n") + drawn.message);

    const QDateTime now = c.serverNow();
    if (!now.isValid()) return fail(Step::Header, QStringLiteral("Error al ingresar el movimiento bancario\n") + sqlErrorMessage(c));
    // The header already carries the journal entry's type and number although the entry itself is
    // written later; both belong to the same transaction, so one is not committed without the
    // other.
    const Columns header = {
        {QStringLiteral("cctabancar"), account}, {QStringLiteral("ctipodocum"), type},
        {QStringLiteral("nnumdocume"), number}, {QStringLiteral("nnumeorden"), 0},
        {QStringLiteral("cbenefbanc"), por}, {QStringLiteral("dfechaapli"), Value()},
        {QStringLiteral("dfechamodi"), Value()}, {QStringLiteral("dfechacrea"), now},
        {QStringLiteral("nmontomovi"), amount},
        {QStringLiteral("cdescripc1"), text::leftCharacters(description, kDescriptionPart)},
        {QStringLiteral("cdescripc2"), text::midCharacters(description, kDescriptionPart, kDescriptionPart)},
        {QStringLiteral("cstatusmov"), "I"}, {QStringLiteral("ctransitom"), QString()},
        {QStringLiteral("cusuaplica"), QString()}, {QStringLiteral("cusumodifi"), QString()},
        {QStringLiteral("ccodprovee"), QString()}, {QStringLiteral("cusuaconci"), QString()},
        {QStringLiteral("cusuariosi"), in.user.trimmed()}, {QStringLiteral("nnumdocanu"), 0},
        {QStringLiteral("ctipasient"), entryType}, {QStringLiteral("cnumasient"), drawn.number},
        {QStringLiteral("ntipocamco"), 0}, {QStringLiteral("ntipocamve"), 0},
        {QStringLiteral("dfechaconc"), Value()}, {QStringLiteral("cmovextern"), "N"},
    };
    if (!insertRow(c, QStringLiteral("baencadocu"), header, &problem))
        return fail(Step::Header, QStringLiteral("Error al ingresar el movimiento bancario\n") + problem);

    // The two lines: the bank's ledger account and the investments', on opposite sides.
    struct Line { QString account, side; };
    // Putting money in credits the bank's ledger account and debits the investments; taking it out
    // reverses both. The two lines carry the same amount, so the document and the entry balance by
    // construction.
    const Line lines[2] = {{ledger, in.toInvestments ? QStringLiteral("CR") : QStringLiteral("DB")},
                           {investment, in.toInvestments ? QStringLiteral("DB") : QStringLiteral("CR")}};
    NewEntry e;
    e.ctipasient = entryType;
    e.description = description;
    // The entry is dated on the working date, or on the server's day when that date is invalid.
    // The time of day comes from this machine's clock, unlike the header's creation date, which is
    // the server's.
    const QDateTime stamp(in.workingDate.isValid() ? in.workingDate : now.date(), QTime::currentTime());
    e.dfechaasie = stamp;
    e.dfechacrea = stamp;
    e.cusuariosi = in.user.trimmed();
    TransferResult done;
    done.receipt = Cursor(receiptColumns());
    // Worked out once, outside the loop, since both receipt rows show the same amount in words.
    const QString words = fnccar_curtolet(amount);
    // Each pass produces three things from one line: the stored bank line, a line of the journal
    // entry held in memory and a row of the receipt.
    for (const Line& l : lines) {
        const Columns row = {
            {QStringLiteral("nnumdocume"), number},     {QStringLiteral("ccuentacon"), l.account},
            {QStringLiteral("ctipomovim"), l.side},     {QStringLiteral("nmontomovi"), amount},
            {QStringLiteral("cdocurefer"), QString()},  {QStringLiteral("cdetalleli"), QString()},
            {QStringLiteral("ctipodocum"), type},       {QStringLiteral("cctabancar"), account},
            {QStringLiteral("ntipocambi"), rate},
        };
        if (!insertRow(c, QStringLiteral("badetadocu"), row, &problem))
            return fail(Step::Lines, QStringLiteral("Error al ingresar el detalle bancario\n") + problem);
        // The fields are given by position, so this list depends on the order of the entry line's
        // members. The note's number is passed as text to tie the entry to the bank document.
        e.lines.push_back({l.account, l.side, local, QString::number(number), QString(), rate, QString(), QString()});
        // The name serves the receipt alone, so a null one prints as empty text and does not stop
        // the transfer.
        const Value name = c.scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {l.account});
        done.receipt.appendNamed({{QStringLiteral("cnumasient"), drawn.number}, {QStringLiteral("ccuentacon"), l.account},
                                  {QStringLiteral("detallecue"), name.toString().trimmed()}, {QStringLiteral("tipomovimi"), l.side},
                                  {QStringLiteral("montomovim"), amount}, {QStringLiteral("numedocume"), QString::number(number)},
                                  {QStringLiteral("detallelin"), por}, {QStringLiteral("ctipasient"), entryType},
                                  {QStringLiteral("usuario"), in.user.trimmed()}, {QStringLiteral("dfechaasie"), stamp.date()},
                                  {QStringLiteral("montoenlet"), words}, {QStringLiteral("ctabancari"), account},
                                  {QStringLiteral("cdetalleba"), S(a, "cbenefbanc")},
                                  {QStringLiteral("cquenotaes"), in.toInvestments ? QStringLiteral("H") : QStringLiteral("D")}});
    }
    // Written under the number claimed earlier, not a fresh one, because the header already refers
    // to it.
    const JournalEntryWriter::Result w = writer.writeUnder(e, drawn.number);
    if (!w.ok) return fail(Step::Entry, QStringLiteral("Error al ingresar el detalle contable\n") + w.message);

    // The balances move after the documents are written, using the same type and amount. The
    // account's row has been held since the number was claimed, so the balance tested above is
    // still the one being changed.
    if (!bankbalance::apply(c, account, bankbalance::movesFor(type, bankbalance::Event::Save, {}, amount), &problem))
        return fail(Step::Balances, QStringLiteral("Error al actualizar el consecutivo y saldos de la cuenta bancaria\n") + problem);

    // Print order: the debit line first.
    if (done.receipt.value(0, QStringLiteral("tipomovimi")).toString() != u"DB") {
        // The row is copied first because remove() drops it from the cursor. This happens when
        // money goes into investments, where the bank's credit line was written first; in the
        // other direction the debit already leads.
        const Cursor::Row first = done.receipt.row(0);
        done.receipt.remove(0);
        done.receipt.append(first);
    }
    done.ctipodocum = type;
    done.nnumdocume = number;
    done.ctipasient = entryType;
    done.cnumasient = drawn.number;
    done.rate = rate;
    // The hook sees the number, entry, rate and receipt while the transaction is still open, so it
    // can add its own writes or refuse. If it returns false its text becomes the message and
    // nothing is committed; ok is not yet set when it runs.
    if (beforeCommit) {
        QString error;
        if (!beforeCommit(done, &error)) return fail(Step::Commit, error);
    }
    if (!t.commit()) return fail(Step::Commit, QStringLiteral("No fue posible confirmar la nota.\n") + sqlErrorMessage(c));
    // Set only once the commit has succeeded, so a caller may take ok as proof that the note is
    // stored.
    done.ok = true;
    // Puts the receipt back on its first row, as adding and reordering rows may have left it
    // elsewhere.
    done.receipt.first();
    return done;
}

}  // namespace bankdocs
