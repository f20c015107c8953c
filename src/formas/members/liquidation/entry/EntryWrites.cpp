// LiquidationEntry: the documents written once built and checked, the accrued interest
// recorded, the destination note.
#include "LiquidationEntry.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/cashdesk/apply/loanupdate/ToleratedCall.h"
#include "formas/members/liquidation/posting/LoanPaymentRecord.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <utility>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kScreen = QStringLiteral("asfpliqaso");

// A negative row, meaning no bank account chosen, reads as empty text.
QString bankValue(const Cursor& c, int row, const char* column) {
    return row < 0 ? QString() : c.value(row, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

// Writes the payment request in two steps: the bank save numbers and stores it, then an update
// completes its header with values the save does not take. Failure of either step is answered as a
// failure.
LoanStepAnswer LiquidationEntry::writeRequest(const EntryArguments& a, int bankRow, const Decimal& amount,
                                              const QString& requestType, const std::vector<DocLine>& lines) {
    const Cursor& banks = m_ctx.curctasbanc;
    const QString account = bankValue(banks, bankRow, "cctabancar");
    const QString text = description(a, Text::Request);
    bankdocs::RequestDocument d;
    d.header.cctabancar = account;
    d.header.cbenefbanc = a.memberName.trimmed();
    d.header.nmontomovi = amount.rounded(2);
    d.header.description = text;
    d.header.user = m_inputs.user;
    d.header.cidasociad = a.member.trimmed();
    // Ties the request to this liquidation by its consecutive number, in the field that holds an
    // operation.
    d.header.cnumoperac = s("L-") + m_ctx.values.vpbc_cconsectut.trimmed();
    d.header.ctiposolic = requestType;
    d.numbering = bankdocs::RequestDocument::Numbering::SkipUsed;
    d.movementDate = d.liquidationDate = d.workingDate = m_today;
    for (const DocLine& l : lines) {
        bankdocs::DocumentLine line;
        // Only the chosen side receives the amount; the other keeps its initial value. Any side
        // other than "DB" goes to credit.
        line.ccuentacon = l.account;
        (l.side == u"DB" ? line.nmontodebe : line.nmontohabe) = l.amount;
        line.cdocurefer = l.reference;
        line.cdetalleli = l.detail;
        line.ntipocambi = l.rate;
        d.lines.push_back(std::move(line));
    }
    const bankdocs::SaveResult saved = bankdocs::BankDocumentSave(m_conn, m_in).saveRequest(d);
    // A failure while taking the number gets its own lead text; other failures show the save's
    // message as it is.
    if (!saved.ok)
        return failed(saved.step == bankdocs::SaveResult::Step::Number
                          ? s("Se produjo una inconsistencia al seleccionar el número de orden.\n") + saved.message.text
                          : saved.message.text);
    // Kept before the header update, because that statement finds the new row by this number.
    m_requestNumber = saved.nnumdocume;
    m_requestLines = lines;

    // The liquidation's own header values, which the request screen's save writes otherwise:
    // a request made outside the banks' module, the account's entry type and funding class
    // as the list loaded them, the request type as chosen (a blank when none), the
    // description as composed in the first part, and the columns a new request starts
    // empty with (no authorisation, no levelling, no reprint, no debit-note status).
    const bool funded = banks.value(bankRow, s("nsaldactu")).toDecimal() > Decimal();
    QString set = s("cdescripc1 = ?, cdescripc2 = ?, ctransitom = 'N', cmovextern = 'S', ctipasient = ?, ctiposaldo = ?,"
                    " ctiposolic = ?, cautorizar = '', cnoautoriz = '', nigualadoc = 0, dfeciguala = NULL, cusaconcil = '',"
                    " creimprime = '', cstatusnde = '', cautoanula = 'N'");
    // Adds a literal and no placeholder, so the order of the bound values below is the same for
    // every client.
    if (m_in.isClient({"0379", "0272"})) set += s(", coridocume = 'ASO'");
    // The update must touch exactly one row: a statement that runs but matches nothing is also a
    // failure. The description is split at 250 characters, so a text of 300 puts 250 in cdescripc1
    // and 50 in cdescripc2.
    if (!m_conn.exec(s("UPDATE baencadocu SET ") + set + s(" WHERE cctabancar = ? AND ctipodocum = 'ORD' AND nnumdocume = ?"),
                     {text.left(250), text.mid(250), bankValue(banks, bankRow, "ctipasient"), funded ? s("P") : s("N"),
                      requestType, account, m_requestNumber}) ||
        m_conn.rowsAffected() != 1) {
        errorlog::recordLast(kScreen, m_conn);
        return failed(s("No se pudo completar la solicitud de pago de la liquidación.\n") + sqlErrorMessage(m_conn));
    }
    return LoanStepAnswer::done();
}

// Builds the journal entry from the lines and writes it under the number already reserved in the
// arguments. The entry date and creation date are the same value: the current time, or midnight of
// the working date.
LoanStepAnswer LiquidationEntry::writeEntry(const EntryArguments& a, const QString& text, const QString& mark, bool withTime,
                                            std::vector<DocLine> lines) {
    const QDateTime date = withTime ? now() : QDateTime(m_today, QTime(0, 0));
    NewEntry e;
    e.ctipasient = a.entryType.trimmed();
    e.description = text;
    e.dfechaasie = date;
    e.dfechacrea = date;
    e.cmarcadoas = mark;
    e.cusuariosi = m_inputs.user;
    e.casieforan = s("S");
    const QString memberId = a.member.trimmed();
    e.lines.reserve(lines.size());
    // The lines are copied here, as the originals are kept in m_entryLines after a successful
    // write. Each one carries the member's identification.
    for (const DocLine& l : lines)
        e.lines.push_back({l.account, l.side, l.amount, l.reference, l.detail, l.rate, memberId, QString()});
    // The padded form is used both for the context and for the writer, so the stored document
    // number matches the entry's.
    const QString number = JournalEntryWriter::padNumber(a.entryNumber);
    // The entry is the pay-out document from here on, whatever the insert answers.
    LiquidationValues& v = m_ctx.values;
    v.vpbc_tipodocum = e.ctipasient;
    v.vpbc_numdocume = number;
    // A journal entry has no bank account, so this holds a single blank.
    v.vpbc_ctabancar = s(" ");
    const QString problem = s("No se pudo guardar el asiento de la liquidación.\n");
    JournalEntryWriter writer(m_conn);
    // In the firm run the header and lines go ahead with the run's next statement.
    const JournalEntryWriter::Result written =
        m_inputs.aheadRefused
            ? writer.sendUnder(e, number, JournalEntryWriter::AheadLines::OneBatch,
                               [refused = m_inputs.aheadRefused, problem](const QString& why) { refused(problem + why); })
            : writer.writeUnder(e, number);
    if (!written.ok) return failed(problem + written.message);
    m_entryLines = std::move(lines);
    return LoanStepAnswer::done();
}

// For each loan it adds the registered interest to the payroll rows it came from, then leaves one
// movement for the loan's total.
void LiquidationEntry::registerAccrued(const std::vector<AccruedRegistration>& accrued) {
    // Every statement tolerated: what the loans collected of their accrued interest is
    // recorded where it can be, and a failure does not stop the liquidation.
    // The server's time only where a record takes it: none without accrued interest.
    if (accrued.empty()) return;
    LoanPaymentRecord record(m_conn, m_ctx, m_in, m_today, m_inputs.user);
    // Read once, so all the movements of this liquidation carry the same time.
    const QDateTime at = now();
    for (const AccruedRegistration& r : accrued) {
        for (const AccruedRegistration::Item& item : r.items) {
            record.met_fepaginte(r.operation, item.paid, item.instalment);
            const QDate cutoff = item.instalment.dfechacort.date();
            // The range runs from midnight of the cut-off to just before the next midnight, so a
            // row matches whatever time its dfechacort holds. COALESCE is needed because adding to
            // a null would leave null.
            if (!m_conn.execTolerant(s("UPDATE plenvitran SET nintdeveng = COALESCE(nintdeveng, 0) + ? WHERE cnumoperac = ?"
                                       " AND dfechacort >= ? AND dfechacort < ?"),
                                     {item.registered.rounded(2), r.operation, QDateTime(cutoff, QTime(0, 0)),
                                      QDateTime(cutoff.addDays(1), QTime(0, 0))}))
                errorlog::recordLast(kScreen, m_conn);
        }
        // With the switch on, the procedure call takes the place of the insert below, and the
        // continue keeps the movement from being recorded twice. It gets the date and amount as
        // text.
        if (m_ctx.switches.prp_actudvgusp.trimmed() == u"S") {
            cashdesk::apply::loanupdate::callTolerated(
                m_conn, kScreen, s("Usp_Gen_Credito_IngresaTransDvg_Filter"),
                {at.toString(s("dd/MM/yyyy HH:mm:ss")), member(), r.operation, r.total.rounded(2).toString(2), r.receipt,
                 s("LIQUIDACIONES")});
            continue;
        }
        if (!m_conn.execTolerant(s("INSERT INTO crtransdvg (dfetransac, cidasociad, cnumoperac, nmtodeveng, cnumrecibo, cdetalle)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                                 {at, member(), r.operation, r.total.rounded(2), r.receipt, s("LIQUIDACIONES")}))
            errorlog::recordLast(kScreen, m_conn);
    }
}

// Answers the member's default account at the given institution as a note, with separate texts for
// no account there and for accounts without a default.
QString LiquidationEntry::memberBankAccountNote(const QString& bank) {
    const QString start = s(" -Cuenta del asociado: ");
    Cursor rows;
    // The member's accounts at the institution of the chosen bank account (members' bank
    // codes belong to institutions through asinstbanc); a failed read adds nothing.
    if (!m_conn.execTolerant(s("SELECT a.ccuentiban, a.cctabancas, a.ccuentadef FROM asctasbanc a JOIN asinstbanc i"
                               " ON i.ccodbanca = a.ccodbanca WHERE a.cidasociad = ? AND i.ccodinstit = ? ORDER BY a.cctabancas"),
                             {member(), bank}, &rows)) {
        errorlog::recordLast(kScreen, m_conn);
        return QString();
    }
    if (rows.isEmpty()) return start + s("No tiene cuenta asignada para el banco elegido.");
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows come ordered by cctabancas, so if several are marked as default the first in that
        // order is used.
        if (rows.value(r, 2).toString().trimmed() != u"S") continue;
        const QString iban = rows.value(r, 0).toString().trimmed();
        // The IBAN is preferred; the plain account number serves only when it is blank.
        const QString account = iban.isEmpty() ? rows.value(r, 1).toString().trimmed() : iban;
        // Also leaves the account in the context, but only when a default is found; otherwise
        // prp_ctasociado keeps its earlier value.
        m_ctx.properties.prp_ctasociado = s(" nº ") + account;
        return start + account;
    }
    return start + s("No tiene cuenta predeterminada.");
}

// Composes the text that tells where the money went and stores it in vpbc_destinoplata. An empty
// number reads "No genero", and the document text appears only with a surplus above zero.
void LiquidationEntry::destinationNote(const Decimal& surplus, const QString& type, const QString& number,
                                       const QString& documentText) {
    QString note = s("Tipo: ") + type + s(", Asiento: ") + (number.isEmpty() ? s("No genero") : number);
    if (surplus > Decimal()) note += s(", Doc: ") + documentText;
    // Without a bank document the note ends here with a full stop, and the bank rows are not read.
    if (!m_inputs.chkcheque) {
        m_ctx.values.vpbc_destinoplata = note + u'.';
        return;
    }
    const int row = chosenBankRow();
    const Cursor& banks = m_ctx.curctasbanc;
    note += s(". Banco: ") + bankValue(banks, row, "cnombbanca") + s(", Cuenta: ") + bankValue(banks, row, "cctabancar");
    // Option 2 is a transfer and adds the member's own account, looked up by the bank's
    // ccodibanca; any other option is worded as a cheque.
    if (m_inputs.opgtipsolic == 2)
        note += s(" Solicitud de Transferencia # ") + QString::number(m_shownRequest) +
                memberBankAccountNote(bankValue(banks, row, "ccodibanca"));
    else
        note += s(" Solicitud de Cheque # ") + QString::number(m_shownRequest);
    m_ctx.values.vpbc_destinoplata = note;
}

}  // namespace members::liquidation
