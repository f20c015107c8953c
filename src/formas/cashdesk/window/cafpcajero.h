#pragma once
// cafpcajero: the cashier window of one cashier at one desk, opened by the sign-in with
// the cashier's name, the desk's name, the cashier's code and the desk's code. The opening
// (DeskOpening) decides whether and in which state it opens; every refusal frees the desk,
// and so does closing the window. Each activation reloads the balances and the documents
// still to deposit. The capture itself (ReceiptCapture) and the pages' own work come with
// the later parts of the window; here are the header, the two page frames with their
// pages, the balances and the day's receipts.
//
// Controls: the header (txtnsigrec, lblnextrec, optTipmov, opgTipoTran, lbtetiquet4,
// Txtcidasociad, cmdBuscaSocio, txtcnombre, combomoneda1, txtDescripcion, lbtetiquet3,
// txtccedulaaut, cmdBucaAut, txtcnombreaut, cmdFirma, Cmdsalirforma1); Pageframe1 with the
// lines page (Page1: grdTransac, cmdnueva_trans, cmdmodi_trans, cmdborra_trans,
// cmdgirocred, cmdgiroprod, txtnmonto_total, txtnlineasxrecibo) and the payment-entry
// page (Page2: payments::PaymentEntryPage, chkProducto among its controls); Pageframe2
// with "Formas de Pago" (Page1: grid2, txttotalrecibido, txttotalvuelto, cmdnueva_fpago,
// cmdborra_fpago, cmdArqueo, cmdaplitran, cmdcenvcorreo),
// "Giros en Tránsito del Cliente" (Page4), "Transacciones del día" (Page6: gridRecibos,
// gridTransDia), "Giros en tránsito pendientes" (Page2) and "Saldo Actual y Cierre"
// (Page3: gridSaldos, txtnsaldoefec, txtnsaldoc, gridDocumentos and the buttons to the
// desk's other screens); the two day's pages are daypages/DayPages. The lines page and
// its panel (capture::WindowLines) and the forms of payment (payments::WindowPayments)
// reach the window through the interfaces their folders declare, which it implements.
#include "formas/cashdesk/desk/DeskOpening.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "WindowClosing.h"
#include "formas/cashdesk/capture/LinesWindow.h"
#include "formas/cashdesk/daypages/ReceiptPrinting.h"
#include "formas/cashdesk/closing/ClosingHost.h"
#include "formas/cashdesk/payments/PaymentsWindow.h"

#include "clases/forms/frmsimplenor.h"
#include "office/MailQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CursorGrid;
class QCheckBox;
class botoninfoaso;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class cmbingrsql;
class optiongroupqx;
class txtmontost;

namespace cashdesk {
class HeaderRules;
}
namespace cashdesk::window {
class DeskBalances;
}
namespace cashdesk::drafts {
class DraftsPage;
}
namespace cashdesk::payments {
class PaymentEntryPage;
class WindowPayments;
struct CapturedReceipt;
}
namespace cashdesk::daypages {
class DayActions;
class DayReceiptsPage;
class DeskBalancesPage;
}
namespace cashdesk::capture {
class DatosTrans;
class LinePanel;
class WindowLines;
}

class cafpcajero : public frmsimplenor,
                   public cashdesk::payments::PaymentsWindow,
                   public cashdesk::capture::LinesWindow,
                   public cashdesk::closing::ClosingHost {
    Q_OBJECT
public:
    explicit cafpcajero(QWidget* parent = nullptr);
    ~cafpcajero() override;
    QWidget* widget() override { return this; }

    const cashdesk::window::OpenDesk& desk() const override { return m_desk; }
    cashdesk::window::ReceiptCapture& capture() { return m_capture; }

    // Reloads the desk's balances and shows those of the window's currency.
    void cargar_saldos() override;
    // The day's receipts and the lines of the chosen one.
    void cargar_transacciones() override;
    void cargar_documentos();
    // Applies the enabling rules to the controls.
    void applyControlStates() override;
    // The desk is closed today in the window's currency (asked afresh).
    bool cerrada() override;
    // The header's rules over this window's capture (after the opening).
    cashdesk::HeaderRules* headerRules() override { return m_header.get(); }
    // Shows the header's state in its controls.
    void showHeader() override;
    // The mandatory-products check the apply runs before its transaction, with the
    // supervisor's screen over this window; true lets the receipt be applied.
    bool met_obligatorios() override;

    // The transaction-line panel (DatosTrans): opened for a new line, the lines grid
    // shown again when it closes. The payer list of the line-split process is handed in.
    void openLinePanel();
    // The lines page's buttons: new line (its refusals, the pending charges, the lines
    // limit, then the panel), modify (not a draft's line), delete (the line, the current
    // form of payment, the receipt's debit notes and, for 0044, the provisional discount
    // payment), "Ver créditos" and "Ver productos".
    void cmdnueva_trans_click();
    void cmdmodi_trans_click();
    void cmdborra_trans_click();
    void cmdGiroCred_click();
    void cmdGiroProd_click();
    // The lines grid shown again from the capture's lines.
    void refreshLines() override;
    cashdesk::capture::DatosTrans* linePanel() const { return datosTrans; }
    cashdesk::capture::LinePanel* lineState() const override;

    // The drafts in transit: the member's (an empty id: every member's, shown nowhere) and
    // the page of all members' pending drafts.
    void cargar_girostransito(const QString& memberId);
    void format_gridtodosgiros();
    cashdesk::drafts::DraftsPage* memberDraftsPage() const { return m_memberDrafts; }
    cashdesk::drafts::DraftsPage* allDraftsPage() const { return m_allDrafts; }
    // The forms of payment (payments::WindowPayments): the payment switch (editando_formapago),
    // the entry's save (Grabar1), the new and delete buttons, the cash count, the voucher
    // e-mail and the apply of the receipt handed over.
    void setEditandoFormapago(bool editing);
    bool grabarFormaPago();
    void nuevaFormaPago();
    void borrarFormaPago();
    void arqueo();
    bool correoComprobante();
    void aplicarTransaccion();
    cashdesk::payments::PaymentEntryPage* paymentEntry() const { return m_paymentEntry; }
    // The receipt handed to the last apply (the tests read it).
    const cashdesk::payments::CapturedReceipt* lastHandOver() const;

    // imprimir_recibo: the receipt printer recibocaja called for a stored receipt (the
    // advance charge absent on a reprint). receiptPrinter() is the same as the apply's
    // ApplyQuestions::printReceipt takes it.
    void imprimir_recibo(const QString& number, const QString& payer, bool reprint,
                         const std::optional<QString>& advanceCharge = std::nullopt);
    std::function<void(const QString&, const QString&, bool, const QString&)> receiptPrinter() override;
    const cashdesk::daypages::ReceiptPrintCall& lastReceiptCall() const { return m_lastReceiptCall; }
    // The receipt note of client 0220 the receipt printing sees; a reprint empties it.
    QString vlcc_nota;
    // Set by the cash count (frmdesgmoneda) when the cashier records a count; the
    // closing sets it to false and requires it at a desk that must be counted.
    bool prp_arqueada = false;
    // The closing screen's request: the desk, the values the closing button kept, the
    // lines still captured and the cash counted since that press.
    cashdesk::closing::ClosingRequest closingRequest() const override;
    // A desk closed today while the window was open: the window takes the closed-for-today
    // state the opening gives such a desk. Asked when a screen of the day's pages closes.
    void showClosedWhenClosed();
    // The day's pages' actions: the reprint, the six buttons, the closing's values.
    cashdesk::daypages::DayActions* dayActions() const { return m_dayActions.get(); }
    // What closing the window runs besides freeing the desk (the work cursors, the undo
    // of a prepared invoice discount); filled by the parts that own them.
    cashdesk::window::ClosingHooks closingHooks;
    // The queue the receipts' e-mails are sent through, off the window's thread; made at
    // the first receipt, emptied (see MailQueue::close) when the window closes.
    office::MailQueue* mailQueue() override;
    // Whether the discount screens may still change the invoice-discount payment they
    // prepared; false once a receipt applied it.
    bool prp_modificadescuento = false;

protected:
    bool load() override;
    void unload() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The window is not left while a line or a form of payment is typed, and is left with
    // a captured, unapplied receipt only when the cashier says so.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildHeader(QWidget* parent, class QGridLayout* grid);
    QWidget* buildLinesPage();
    QWidget* buildPaymentsPage();
    QWidget* buildReceiptsPage();
    QWidget* buildBalancesPage();
    void connectDayPages();
    void runCashCount();
    void showBalance();
    QString currency() const override;
    // What the lines and the forms of payment ask of the window besides the above.
    DataSession& cursors() override { return session(); }
    bool dropCurrentPayment() override;
    void countRecorded(const QString& currency, const Decimal& total) override;
    std::map<QString, Decimal> m_counted;   // the cash counted since the last closing press
    void connectHeader();
    void headerChanged(bool accepted);

    cashdesk::window::OpenDesk m_desk;
    cashdesk::window::ReceiptCapture m_capture;
    std::unique_ptr<office::MailQueue> m_mailQueue;
    std::unique_ptr<cashdesk::window::DeskBalances> m_balances;
    std::unique_ptr<cashdesk::HeaderRules> m_header;
    bool m_showingHeader = false;
    bool m_opened = false;
    bool m_receiptsRead = false;
    Cursor m_lines;

    QLineEdit* txtnsigrec = nullptr;
    QLabel* lblnextrec = nullptr;
    optiongroupqx* optTipmov = nullptr;
    optiongroupqx* opgTipoTran = nullptr;
    QLabel* lbtetiquet4 = nullptr;
    QLineEdit* Txtcidasociad = nullptr;
    QPushButton* cmdBuscaSocio = nullptr;
    botoninfoaso* Botoninfoaso1 = nullptr;
    QLineEdit* txtcnombre = nullptr;
    cmbingrsql* combomoneda1 = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QLabel* lbtetiquet3 = nullptr;
    QLineEdit* txtccedulaaut = nullptr;
    QPushButton* cmdBucaAut = nullptr;
    QLineEdit* txtcnombreaut = nullptr;
    QPushButton* cmdFirma = nullptr;
    QPushButton* Cmdsalirforma1 = nullptr;
    class QShortcut* m_escape = nullptr;   // the window's Esc (see the constructor)
    QStackedWidget* Pageframe1 = nullptr;
    QTabWidget* Pageframe2 = nullptr;
    CursorGrid* grdTransac = nullptr;
    QPushButton *cmdnueva_trans = nullptr, *cmdmodi_trans = nullptr, *cmdborra_trans = nullptr;
    QPushButton *cmdgirocred = nullptr, *cmdgiroprod = nullptr;
    txtmontost* txtnmonto_total = nullptr;
    QLineEdit* txtnlineasxrecibo = nullptr;
    CursorGrid* grid2 = nullptr;
    txtmontost *txttotalrecibido = nullptr, *txttotalvuelto = nullptr;
    QPushButton *cmdnueva_fpago = nullptr, *cmdborra_fpago = nullptr, *cmdaplitran = nullptr, *cmdcenvcorreo = nullptr;
    QCheckBox* chkProducto = nullptr;
    cashdesk::daypages::DayReceiptsPage* m_receiptsPage = nullptr;
    cashdesk::daypages::DeskBalancesPage* m_balancesPage = nullptr;
    std::unique_ptr<cashdesk::daypages::DayActions> m_dayActions;
    cashdesk::daypages::ReceiptPrintCall m_lastReceiptCall;
    txtmontost *txtnsaldoefec = nullptr, *txtnsaldoc = nullptr;

    // The payment-entry page and the forms of payment.
    cashdesk::payments::PaymentEntryPage* m_paymentEntry = nullptr;
    QPushButton* cmdArqueo = nullptr;
    std::unique_ptr<cashdesk::payments::WindowPayments> m_payments;

    // The line panel and the lines page's buttons.
    cashdesk::capture::DatosTrans* datosTrans = nullptr;
    std::unique_ptr<cashdesk::capture::WindowLines> m_linesPage;
    // fecha_hora of the last receipt this window applied; null before the first.
    QDateTime m_lastPosting;

    // The drafts pages and their pass buttons.
    void connectDrafts();
    void draftsPageShown(int index);
    void passDrafts(bool allMembers);
    cashdesk::drafts::DraftsPage *m_memberDrafts = nullptr, *m_allDrafts = nullptr;
    int m_shownPage = 0;
};
