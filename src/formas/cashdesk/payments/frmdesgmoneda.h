#pragma once
// frmdesgmoneda: the cash count of the desk, modal over the cashier window that opens
// it. The cashier chooses a currency (combomoneda1, from the desk's currencies), types
// how many of each of its notes and coins (gemonedas) are in the drawer, and sees the
// total; "Registrar" records the count (recorded() is then true) and closes the form.
// Nothing is written to the database.
#include "core/Decimal.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class cmbingrsql;
class cafpcajero;
class txtmontost;

namespace cashdesk::payments {

class frmdesgmoneda : public QDialog {
    Q_OBJECT
public:
    explicit frmdesgmoneda(cafpcajero* window);

    // The change handler of the currency list: the chosen currency's denominations.
    void currencyChosen();
    Decimal total() const;
    bool recorded() const { return m_recorded; }

    cmbingrsql* combomoneda1 = nullptr;
    QTableWidget* grdDenominaciones = nullptr;
    txtmontost* txttotal = nullptr;
    QPushButton *cmdRegistrar = nullptr, *cmdSalir = nullptr;

private:
    void showTotal();
    bool m_recorded = false;
    bool m_filling = false;
};

}  // namespace cashdesk::payments

using cashdesk::payments::frmdesgmoneda;
