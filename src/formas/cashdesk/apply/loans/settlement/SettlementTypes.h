#pragma once
// What the settlement of a loan line's payroll instalments is given: the capture line,
// the receipt being applied and the window's switches. The apply driver fills them from
// the window's state; the settlement steps are plain functions over them that run inside
// the receipt's transaction and answer false with `mensaje` set, leaving the rollback to
// the driver.
#include "core/Decimal.h"
#include "services/Installation.h"
#include "services/loans/Arrears.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cashdesk::apply::loans::settlement {

// The credit line of the capture (a row of cur_catransacc) and the member paying it.
struct LoanLine {
    QString member;        // the member id field
    QString operation;     // cdocumento
    QString line;          // ccodigolin
    QString paymentType;   // ccodtipabo
    QString origin;        // "CA" captured at the desk, "OT" from a draft
    // The four amounts the capture split the line into, and the line's balance.
    Decimal cargos, moratorios, intcorrmor, intereses, amortizaci, nsaldoactu;
    qint64 draft = 0;      // prp_numerogiro: the line's draft, 0 without one
    QDate typedDate;       // the transaction date typed in the capture
};

// The receipt being applied and what its loan transaction recorded.
struct ReceiptStamp {
    QString receipt;                 // numerorecibo
    QString entry, entryType;        // asiento, tipo_asiento
    QDateTime fecha_hora;            // the apply's time stamp (working date and time)
    QDate workingDate;               // vpbdfechahoy
    QString user;                    // vpbc_codusuario
    // The loan-transaction row's entry number, entry type and receipt (prp_cnumasientm,
    // prp_ctipasientm, prp_cnumrecibom).
    QString loanEntry, loanEntryType, loanReceipt;
    // The working date with the apply's time.
    QDateTime workingMoment() const { return QDateTime(workingDate, fecha_hora.time()); }
};

// The window's switches the settlement reads (set at opening or by the apply).
struct SettlementSwitches {
    bool considera_planitran = false;    // the employer counts in-transit instalments
    bool prp_cplaniresp = false;         // the server backs up a cancellation's instalments
    bool vpbc_devengo = false;           // accrual of interest per cut-off
    bool prp_actudvgusp = false;         // the accrued total through its procedure
    bool prp_cvalabopar = false;         // partial-payment validation
    bool prp_abonodesc = false;          // descending instalment with accrued interest
    bool prp_calcudevdes = false;        // that mode with a new instalment amount
    bool prp_usar_fecha_inferior = false;// back-dated transactions: settle to the typed date
    bool prp_cvalidcarg = false;         // new charge rows through USP_Gen_Cobros_IngreActuCargos_Filter
    bool prp_cargpercap = false;         // client 0295's capitalised period charges
    bool prp_actfecplan = false;         // USP_Gen_General_ActuFechasPlani_Filter exists
};

// Everything one settlement step needs besides the connection and the charge work set.
struct SettlementContext {
    Installation installation;
    LoanLine line;
    ReceiptStamp stamp;
    SettlementSwitches switches;
    // What the line read already for the instalments' arrears (the grace days, the
    // member's days a year); what is missing is read.
    ::loans::ArrearsInputs arrears;
};

}  // namespace cashdesk::apply::loans::settlement
