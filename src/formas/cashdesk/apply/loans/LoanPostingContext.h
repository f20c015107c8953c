#pragma once
// What the posting of one loan line of a receipt works on (aplicar_creditos and the steps
// it calls): the connection inside the receipt's transaction, the desk, the line, the
// receipt's numbers and time stamp, what the window holds for the line (the member, the
// marked drafts, the payer list, the credit computations) and the receipt's journal
// lines being gathered. The steps leave their outcome here: the reason of a failure in
// `mensaje`, the consecutive the receipt line takes, the payer, the loan row read first.
#include "formas/accounting/entries/JournalEntry.h"
#include "formas/cashdesk/amounts/CreditAmounts.h"
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"
#include "formas/cashdesk/apply/loans/settlement/InstalmentSettlement.h"
#include "formas/cashdesk/apply/loanupdate/EarlyPaymentCharges.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdateChoice.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::apply::loans {

class ReceiptLoanMemo;

// A row of a drafts list of the window (the member's drafts, or all the desk's), with
// its mark.
struct ListedDraft {
    bool marcado = false;
    qint64 nconstrans = 0;
    QString cnumoperac, ccodigolin;
    std::optional<QString> cconplatra;      // absent where the column is not in the database
    std::optional<QDateTime> dfepagreal;    // NULL in the draft
};

// The loan as the driver reads it when it claims it (step E2), by one statement: what
// the line's steps take of the loan's row, its credit line's accounts and switches, the loan's first
// pending payroll cut-off, the arrears grace days and the server's day. The line's
// later steps take the loan from here instead of reading it again: the loan transaction
// its dates and figures as they stand before the payment, the journal lines its
// accounts. `current` is cleared where a server procedure ran in between that may have
// changed the loan or its instalments; the steps then read for themselves.
struct LoanHeaderRow {
    bool read = false;
    bool current = false;
    QString cnumasient, ccrerevolu, cenfovivie;
    Cursor row;
    // The loan's row when it was read and belongs to `member` (and, with `fresh`, when it
    // is still current); null otherwise.
    const Cursor* rowOf(const QString& member, bool fresh) const {
        if (!read || (fresh && !current) || row.isEmpty()) return nullptr;
        return row.value(0, QStringLiteral("cidasociad")).toString() == member.trimmed() ? &row : nullptr;
    }
};

// What a failed line asks of the window once the receipt has been rolled back.
struct WindowAfterFailure {
    bool emptyPayments = false;     // cur_formapago emptied, received total and change 0
    bool reloadAndClear = false;    // cargar_transacciones and limpiar_datos
};

struct LoanPostingContext {
    Connection& c;
    const ApplyDesk& desk;
    const window::TransactionLine& line;
    ReceiptKeys keys;                       // receipt and entry numbers, fecha_hora
    QString member;                         // txtcidasociad
    CreditAmounts& credit;                  // cur_creditos_apli, cur_cargos
    std::vector<EntryLine>& entryLines;     // the receipt's journal lines, written with the entry
    RateBook& rates;

    std::vector<ListedDraft> cur_girotran;       // the member's drafts
    std::vector<ListedDraft> cur_todosgirotran;  // all drafts of the desk
    bool guarantorsListed = false;          // cur_fiadores has rows
    bool considera_planitran = true;
    std::optional<QDate> transactionDate;   // the date typed in the capture container
    QString prp_existebitaasoc = QStringLiteral("N");   // kept by the window between lines
    // The charge rows last read for an instalment (the settlement leaves them here).
    Cursor cur_plcargospc;
    // The new payroll instalments the capture prepared (all the receipt's loans).
    std::vector<window::NewInstalment> cur_plenvitran_nuevo;
    // The descending-instalment mode of the line's credit line, and that mode with a new
    // instalment amount on the line (set by the apply's click).
    bool prp_abonodesc = false, prp_calcudevdes = false;
    bool deposit = true;                    // the receipt's movement is a deposit (opttipmov 1)
    // What the apply settled for the line before its transaction opened: the cashier's
    // answer to the term question, and the interest and balance of the loan's earliest
    // pending instalment (read for lines of the descending-instalment mode only).
    loanupdate::TermAnswer termAnswer = loanupdate::TermAnswer::NotAsked;
    std::optional<Decimal> earliestItemInterest, earliestItemBalance;
    // The window's drafts lists as the early-payment charges read them, and what the
    // receipt's credit lines posted of those charges so far (kept by the apply).
    const drafts::DraftRows* memberDraftRows = nullptr;
    const drafts::DraftRows* deskDraftRows = nullptr;
    loanupdate::ReceiptEarlyPayments* earlyPayments = nullptr;
    // What the receipt's loan lines share, read or drawn once for all of them (kept by the
    // apply); none: the line on its own, reading for itself.
    ReceiptLoanMemo* receiptMemo = nullptr;

    // Written by the steps.
    QString mensaje;
    qint64 prp_numerogiro = 0;
    qint64 consecutivo = -1;                // taken by the receipt line
    QString vlcc_quienpaga;                 // who paid the line
    QString prp_cnumasientm, prp_ctipasientm, prp_cnumrecibom;
    LoanHeaderRow loan;
    // The line's loan transaction loaded `credit` for this loan (cargar_datos_cr) and the
    // transit totals written since are in it: the update takes it as it stands.
    bool creditLoaded = false;
    settlement::SettlementResult settled;   // the instalments' settlement: accrued, prpr_pendcancela
    WindowAfterFailure afterFailure;
    // The loan's in-transit totals are left to actualizar_prestamo (updateWritesTransitTotals).
    bool transitTotalsDue = false;

    // The loan operation of the line (its document, trimmed) and its payment type.
    QString operation() const { return line.cdocumento.trimmed(); }
    QString paymentType() const { return line.ccodtipabo.trimmed(); }
    bool fromDraft() const { return line.nconstrans > 0; }
    bool fail(const QString& text) {
        mensaje = text;
        return false;
    }
};

}  // namespace cashdesk::apply::loans
