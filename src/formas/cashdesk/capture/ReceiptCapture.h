#pragma once
// The receipt being captured at the cashier window: its lines, forms of payment, the
// desk's documents, the invoices and discount documents chosen and the new payroll
// instalments (CaptureRecords.h), with the editing state of the capture. What is enabled
// is one pure function of the desk and the capture (controlStates), which the window
// applies to its controls after every change. The capture writes nothing to the database.
//
// The amounts due of a credit line (the amounts-due process of formas/cashdesk/amounts/,
// its LineAmounts value) are copied into the line's principal, interest, arrears,
// charges, policy, balances and instalment count by the line capture, through
// TransactionLine's fields of the same names: that copy is made in this class when the
// two are joined.
#include "CaptureRecords.h"
#include "formas/cashdesk/desk/DeskOpening.h"

#include "formas/cashdesk/header/HeaderState.h"
#include "formas/cashdesk/drafts/DraftRow.h"
#include "formas/cashdesk/header/MemberHooks.h"
#include "formas/cashdesk/payments/CapturedReceipt.h"

#include <QDateTime>
#include <memory>
#include <vector>

namespace cashdesk::window {

// The movement kind of the receipt (optTipmov 1, 2, 3).
enum class MovementKind { Deposit, Withdrawal, Exchange };

class ReceiptCapture {
public:
    std::vector<TransactionLine> cur_catransacc;
    std::vector<PaymentLine> cur_formapago;
    std::vector<DeskDocument> cur_documentos;
    std::vector<ChosenInvoice> cur_fcfactura;
    std::vector<ChosenDiscount> cur_NumerDescuentos;
    std::vector<ChosenNote> cur_NumerNotas;
    std::vector<NewInstalment> cur_plenvitran_nuevo;

    bool editando_transaccion = false;
    bool modificando_transaccion = false;
    bool editando_formapago = false;
    bool cargando_giros = false;
    QString tipo_transaccion;   // "Créditos", "Productos", "Extraordinarios", "Certificados" or empty
    MovementKind movement = MovementKind::Deposit;
    // The capture's own key, made when its first line is kept and kept until the capture
    // is cleared: the applying stores it with the receipt, so one capture never makes two.
    QString applyKey;
    void keepApplyKey();

    // The header and what choosing the member found (HeaderRules, formas/cashdesk/header/):
    // the member's pending extraordinary charges (curcargosextras, prp_cargosextras), the
    // supervisor's authorisation of the receipt (prp_autorizada) and the loaders the
    // member's choice asks (a no-op until the window installs its own).
    HeaderState header;
    std::vector<PendingCharge> curcargosextras;
    bool prp_cargosextras = false;
    bool prp_autorizada = false;
    std::shared_ptr<MemberHooks> hooks = std::make_shared<MemberHooks>();

    // The drafts in transit listed at the desk (formas/cashdesk/drafts/), each with the
    // cashier's mark (marcado): the member's (cur_girotran, "Giros en Tránsito del
    // Cliente") and all members' (cur_todosgirotran, "Giros en tránsito pendientes").
    // The lines passed from them carry the draft's number (nconstrans).
    drafts::DraftRows cur_girotran, cur_todosgirotran;

    // A line captured at the desk: origin "CA", no draft, "A" as movement origin, the
    // working date with the time of capture.
    static TransactionLine deskLine(const QDateTime& capturedAt);
    // A line taken from a draft in transit: origin "OT", the draft's consecutive, whether
    // payroll in transit counts for it and its creation time.
    static TransactionLine draftLine(qint64 draft, bool payrollInTransit, const QDateTime& createdAt);

    // The receipt's total (txtnmonto_total: each line by its own payment type), the total
    // received and the change ("Vuelto / Faltante": received minus the total; 0 without
    // forms of payment).
    Decimal lineTotal() const;
    Decimal receivedTotal() const;
    Decimal change() const;
    // What the cash forms of payment ("01") received: cash the desk holds once the receipt
    // is applied, so the change can be given from it.
    Decimal cashReceived() const;

    // limpiar_datos: the lines, the forms of payment and the chosen invoices emptied.
    void clear();
    // The documents list as cargar_documentos read it.
    void setDocuments(const Cursor& documents);

    // The receipt handed to the applying, only while the apply rule holds: the desk, the
    // observations and the cash balance shown come from the window.
    std::optional<payments::CapturedReceipt> handOver(const OpenDesk& desk, const QString& observations,
                                                      const Decimal& cashShown) const;
};

// What the window knows of its desk when it applies the enabling rules.
struct DeskFacts {
    DeskState state = DeskState::Normal;
    qint64 linesPerReceipt = 0;   // txtnLineasXRecibo
    bool closed = false;          // cerrada for the window's currency
    bool seesCredits = false, seesProducts = false;
    bool memberChosen = false;
};

struct ControlStates {
    bool applyVisible = true, apply = false;            // cmdaplitran
    bool newLineVisible = true, newLine = false;        // cmdnueva_trans
    bool modifyLineVisible = true;                      // cmdmodi_trans
    bool newPaymentVisible = true, newPayment = false;  // cmdnueva_fpago
    bool modifyLine = false, deleteLine = false, linesGrid = true;
    bool seeCreditsVisible = false, seeCredits = false; // cmdgirocred
    bool seeProductsVisible = false, seeProducts = false;
    // Member id, name search, authorised person, currency, movement and transaction kind.
    bool header = true;
    bool remarks = true, exit = true;
    bool paymentsFrame = true;                          // Pageframe2 as a whole
    // The pages of Pageframe2 in tab order: "Formas de Pago", "Giros en Tránsito del
    // Cliente", "Transacciones del día", "Giros en tránsito pendientes", "Saldo Actual y
    // Cierre".
    bool pages[5] = {true, true, true, true, true};
    bool paymentCapture = false;                        // Pageframe1 shows the payment page
};

ControlStates controlStates(const DeskFacts& desk, const ReceiptCapture& capture);

}  // namespace cashdesk::window
