#pragma once
// The cashier window's forms of payment: the payment switch (editando_formapago), the
// entry page's events and its save (Grabar1), the new and delete buttons of "Formas de
// Pago", the cash count, the voucher e-mail and the apply of the receipt the capture hands
// over. The rules are PaymentRules; this class only shows what they answer, on the
// controls the window hands it, and reaches the rest of the window through
// PaymentsWindow.
#include "db/Cursor.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class CursorGrid;
class QLineEdit;
class QPushButton;
class txtmontost;

namespace cashdesk::window {
class ReceiptCapture;
struct OpenDesk;
}

namespace cashdesk::payments {

class PaymentEntryPage;
class PaymentsWindow;
struct CapturedReceipt;

// The window's controls the forms of payment show and read.
struct PaymentControls {
    PaymentEntryPage* entry = nullptr;
    CursorGrid* grid2 = nullptr;
    txtmontost *txtnmonto_total = nullptr, *txttotalrecibido = nullptr, *txttotalvuelto = nullptr;
    txtmontost* txtnsaldoefec = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QPushButton *cmdnueva_fpago = nullptr, *cmdborra_fpago = nullptr, *cmdArqueo = nullptr, *cmdaplitran = nullptr,
                *cmdcenvcorreo = nullptr;
};

class WindowPayments : public QObject {
public:
    // `prp_modificadescuento` and `lastPosting` are the window's: the discount screens
    // and the line panel read them too.
    WindowPayments(PaymentsWindow& window, window::ReceiptCapture& capture, const PaymentControls& controls,
                   bool* prp_modificadescuento, QDateTime* lastPosting);
    ~WindowPayments() override;

    // The entry page's lists and events, and the page's buttons; once the desk is open.
    void connectPaymentEntry();
    void showPaymentTotals();
    // The forms of payment of the capture shown again in grid2.
    void showForms();
    // The form of payment grid2 has current (the first when none) removed with a line;
    // false when there was none.
    bool dropCurrentForm();

    void setEditandoFormapago(bool editing);
    bool grabarFormaPago();
    void nuevaFormaPago();
    void borrarFormaPago();
    void arqueo();
    bool correoComprobante();
    void aplicarTransaccion();
    // The receipt handed to the last apply.
    const CapturedReceipt* lastHandOver() const { return m_handOver.get(); }

private:
    void paymentFormChosen();
    // The window's own answers, under the names the window's code gives them.
    void applyControlStates();
    void refreshLines();
    bool cerrada();
    QString currency() const;

    PaymentsWindow& m_window;
    window::ReceiptCapture& m_capture;
    const window::OpenDesk& m_desk;
    PaymentEntryPage* m_paymentEntry;
    CursorGrid* grid2;
    txtmontost *txtnmonto_total, *txttotalrecibido, *txttotalvuelto, *txtnsaldoefec;
    QLineEdit* txtDescripcion;
    QPushButton *cmdnueva_fpago, *cmdborra_fpago, *cmdArqueo, *cmdaplitran, *cmdcenvcorreo;
    bool* prp_modificadescuento;
    QDateTime* m_lastPosting;
    Cursor m_formapago;
    std::shared_ptr<CapturedReceipt> m_handOver;
};

}  // namespace cashdesk::payments
