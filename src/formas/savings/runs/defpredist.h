#pragma once
// The bulk application of an amount "Redistribución de Montos": a thin screen over
// BulkAmountApplication. The member condition, payroll type and employer ("TODOS" for
// all), the product (by its search), the instance number ("Utiliza Numerador:"), the
// cut-off date, the movement type, the amount (always positive; the type gives the
// sign), what the base is computed on and which balance receives the share. The run
// (right 6 through the run button) shows the distribution "dereredist" first, asks, runs
// in one transaction and closes the screen.
//
// Controls (objectName): cmbstatus, cmbplanilla, cmbinstitu, txtcodigo with Command1,
// Lbtetiquet8, Optiongroup3, cmbconsec, Lbtetiquet9, txtfecha, cmbmovi, txtmonto,
// Optiongroup1, Optiongroup2, Grabar1 and Cmdsalirforma1.
#include "BulkAmountApplication.h"
#include "clases/forms/frmsimplenor.h"
#include "reports/ReportVariables.h"

class FieldPanel;
class QLabel;
class botonprocesa;
class cmbingrsql;
class optiongroupqx;
class txtdetalle;
class txtfechas;
class txttexcarc;

class defpredist : public frmsimplenor {
    Q_OBJECT
public:
    explicit defpredist(QWidget* parent = nullptr);

    Cursor socio_0148;
    ReportVariables variables;

    // A product picked in the search (or given by a test).
    void chooseProduct(const QString& code);
    void searchProduct();
    void runApplication();

protected:
    bool init() override;

private:
    savings::amountapplication::Input input() const;
    void numberChoiceChanged();
    void showCount(int count);
    bool amountLeft();

    FieldPanel* m_panel;
    cmbingrsql *m_status, *m_payroll, *m_employer, *m_number, *m_movement;
    txttexcarc* m_product;
    QLabel *m_description, *m_count;
    optiongroupqx *m_useNumber, *m_base, *m_target;
    txtfechas* m_cutOff;
    txtdetalle* m_amount;
    botonprocesa* m_run;
};
