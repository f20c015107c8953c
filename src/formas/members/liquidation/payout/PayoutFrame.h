#pragma once
// The pay-out frame " Destino del sobrante de productos " of the liquidation's main form:
// the controls of PayoutPanel, each event of the clerk handed to the panel's handler and
// the panel's state shown again afterwards (without the widgets' own signals, so a value
// the frame shows runs no handler twice).
#include <QGroupBox>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class botonbuscacuenta;
class checkboxqx;
class txttexcarc;

namespace members::liquidation {

class PayoutPanel;
struct LiquidationContext;

class PayoutFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PayoutFrame(QWidget* parent = nullptr);

    // The panel the frame drives and the context whose lists it shows; null detaches.
    void attach(PayoutPanel* panel, LiquidationContext* ctx);
    // Shows the panel's state.
    void showState();

private:
    // Runs a handler of the panel, then shows its state.
    void run(const std::function<void(PayoutPanel&)>& handler);
    void fillAccounts();

    PayoutPanel* m_panel = nullptr;
    LiquidationContext* m_ctx = nullptr;
    checkboxqx *chkcheque, *chkproducto, *chkCtaConta, *chktransitoria, *chkndebito;
    QWidget* Opgtipsolic;
    QRadioButton *optCheque, *optTransfer;
    QLabel* Lbtetiquet2;
    QComboBox* cmbcuenta;
    QLabel* txtsobrantepro;
    QComboBox* cbomoviliqu;
    QLabel* lblcuenta;
    txttexcarc *TxtcCuenConta, *TxtcDetCuenConta, *TxtcCuentaCont0;
    botonbuscacuenta *CmdBuscar1, *Botonbuscacuenta1;
};

}  // namespace members::liquidation
