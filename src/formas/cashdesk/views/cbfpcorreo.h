#pragma once
// cbfpcorreo ("Email"): the e-mail address the payment voucher of the chosen member goes
// to, opened by the cashier window's voucher e-mail button with the member id, the
// window's cursor set, the window and the address the window holds (empty: the member's
// own is shown). txtcemailasoc takes the address; "Aceptar" (cmdAceptar) checks it and
// keeps it as the member's, where the voucher reads it; "Cancelar" (cmdCancelar) closes
// and changes nothing.
#include "clases/forms/frmformsimple.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cashdesk::views {

class cbfpcorreo : public frmformsimple {
    Q_OBJECT
public:
    explicit cbfpcorreo(QWidget* parent = nullptr);
    bool aceptar();

protected:
    bool load() override;

private:
    QString m_member;
    QLabel* m_head = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton *m_accept = nullptr, *m_cancel = nullptr;
};

}  // namespace cashdesk::views
