#pragma once
// The header of the receipt being captured at the cashier window, as values: for whom it
// is made, its movement and transaction kind, currency, receipt number, the person who
// performs a withdrawal, and what the header's rules show, hide and lock. HeaderRules
// changes it on the header's events; the window shows it.
#include "core/Decimal.h"

#include <QString>

namespace cashdesk {

// opgTipoTran: 1 "Productos y Créditos", 2 "Extraordinarios", 3 "Canje de documento".
enum class TransactionKind { ProductsAndCredits = 1, Extraordinary = 2, DocumentExchange = 3 };

// One row of curcargosextras: what the member owes under one extraordinary concept.
struct PendingCharge {
    QString ccodconcep;
    Decimal nmontocarg;   // the member's pending charges of the concept, summed
    QString cdetaconce, ccuentacon, cidasociad;
};

struct HeaderState {
    QString receiptNumber;                 // txtnsigrec
    TransactionKind kind = TransactionKind::ProductsAndCredits;
    QString memberId;                      // Txtcidasociad
    QString clientName;                    // txtcnombre
    bool clientNameLocked = false;
    QString idLabel;                       // lbtetiquet4
    QString authorisedId, authorisedName;  // txtccedulaaut, txtcnombreaut
    bool authorisedLabelShown = false;     // lbtetiquet3
    bool authorisedSearchShown = false;    // cmdBucaAut
    bool authorisedBoxesShown = false;     // txtccedulaaut and txtcnombreaut
    bool memberSearchShown = true;         // cmdBuscaSocio
    QString currency;                      // combomoneda1
    QString paymentCurrency;               // the form-of-payment currency
    bool paymentCurrencyEnabled = false;   // only for exchanges
    bool paymentButtonsEnabled = true;     // add and remove forms of payment: not for withdrawals
    bool lineButtonsShown = true;          // new line and modify line: hidden for a member in arrears
    bool pendingDraftsPage = true;         // "Giros en tránsito pendientes"
    // The member's employer, payroll type and condition (cinstuasoc, ctipoplani,
    // cstatusaso); empty without member.
    QString cinstuasoc, ctipoplani, cstatusaso;
    bool validar_atrazo = true;            // off while the drafts page passes a member's drafts
};

}  // namespace cashdesk
