#pragma once
// DatosTrans: the transaction-line panel of the cashier window, the widgets of a LinePanel.
// The cashier's choices in the lists run the panel's rules as the cashier's, every value
// the rules set is shown again without firing the cashier's handlers. Enter saves the
// line and Esc ("Terminar de agregar") leaves the panel, as in the maintenance groups.
#include <QFrame>

class EditKeyFilter;
class botonbuscacuenta;
class txtcuecont;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class txtfechas;
class txtmontost;

namespace cashdesk::capture {

class LinePanel;

class DatosTrans : public QFrame {
    Q_OBJECT
public:
    explicit DatosTrans(QWidget* parent = nullptr);

    // The panel shown (not owned); null detaches.
    void attach(LinePanel* panel);
    LinePanel* panel() const { return m_panel; }
    // Shows the panel's state in the widgets and moves the focus where the rules sent it.
    void refresh();
    // The save button and the exit button.
    bool save();
    void leave();

    QComboBox *cmbTipoTransac = nullptr, *cmbProducto = nullptr, *cmbDocumento = nullptr, *cmbconcepto = nullptr,
              *cmbabono = nullptr, *cmbfiadores = nullptr;
    QLineEdit* txtDocumento = nullptr;
    txtmontost *txtmonto = nullptr, *txtcuota = nullptr, *txtsaldocr = nullptr;
    QSpinBox *spnCuotas = nullptr, *spnncuotamini = nullptr;
    txtfechas* txtfectran = nullptr;
    QCheckBox* chkArreglo = nullptr;
    QLabel *lbtprodcred = nullptr, *lbtetiquet3 = nullptr, *lbncuotamini = nullptr, *lbtabono = nullptr,
           *lbtcuotas = nullptr;
    QPushButton *Grabar1 = nullptr, *Cmdsalirforma1 = nullptr;
    // The extraordinary line's account box with its search and description, an expense
    // concept's centre and expense type, and the desk's centre of the account.
    txtcuecont* Txtccuentacon = nullptr;
    botonbuscacuenta* cmdBuscar = nullptr;
    QLineEdit* txtcdescripci = nullptr;
    QComboBox *ccodcentro = nullptr, *cconcgasto = nullptr, *cmb_centrocosto = nullptr;
    QLabel *lbtcentro = nullptr, *lbtgasto = nullptr, *lbtcentrocosto = nullptr;

signals:
    // The panel was left (its exit button or Esc), or closed by the lines limit.
    void closed();
    // A line was saved.
    void saved();

private:
    void chosen(QComboBox* box, int row);
    void focusWhereSent();
    LinePanel* m_panel = nullptr;
    EditKeyFilter* m_keys = nullptr;
    bool m_filling = false;
};

}  // namespace cashdesk::capture
