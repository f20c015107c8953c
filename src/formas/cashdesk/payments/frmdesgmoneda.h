#pragma once
// frmdesgmoneda: the cash count of the desk, modal over the cashier window that opens
// it (by name, given that window). It opens on the first of the desk's currencies
// (combomoneda1, whose change handler reads the currency's notes and coins of gemonedas);
// the cashier types how many of each are in the drawer and sees the total; "Registrar"
// records the count (the window's prp_arqueada set, and the total counted in the
// currency shown handed to the window for the closing) and closes the form. Nothing is
// written to the database here.
#include "core/Decimal.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class cmbingrsql;
class txtmontost;

namespace cashdesk::payments {

class PaymentsWindow;

class frmdesgmoneda : public QDialog {
    Q_OBJECT
public:
    explicit frmdesgmoneda(PaymentsWindow& window);

    // The change handler of the currency list: the chosen currency's denominations.
    void currencyChosen();
    Decimal total() const;

    cmbingrsql* combomoneda1 = nullptr;
    QTableWidget* grdDenominaciones = nullptr;
    txtmontost* txttotal = nullptr;
    QPushButton *cmdRegistrar = nullptr, *cmdSalir = nullptr;

private:
    void showTotal();
    PaymentsWindow& m_window;
    bool m_filling = false;
};

}  // namespace cashdesk::payments

using cashdesk::payments::frmdesgmoneda;

class ScreenRegistry;
// Registers frmdesgmoneda by name, unless a count form is registered already; it opens
// over the open cashier window.
void registerCashCountScreen(ScreenRegistry& registry);
