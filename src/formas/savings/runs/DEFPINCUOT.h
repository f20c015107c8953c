#pragma once
// The bulk quota change "Cambio Global de Cuotas": a thin screen over BulkQuotaChange.
// The member condition, employer and payroll type filters, the product list (limited
// to the user's products), "Definir Cuota" / "Definir Porcentaje" with their amount
// boxes, the run (audit "17" before the question) and the reset after it. It stays
// above the other windows and has no close box.
//
// Controls (objectName): cmbEstatus, cmbInstitucion, cmbTipoPlan, cmbDeduccion,
// DefineCuota, TxtMtoPrincipal, DefinePlanilla, TxtMtoInteres, CmdAplica, Cmdsalirforma1.
#include "BulkQuotaChange.h"
#include "clases/forms/frmformsimple.h"

class FieldPanel;
class QPushButton;
class checkboxqx;
class cmbingrsql;
class txtdetalle;

class DEFPINCUOT : public frmformsimple {
    Q_OBJECT
public:
    explicit DEFPINCUOT(QWidget* parent = nullptr);

    void runChange();

protected:
    bool init() override;

private:
    bool fillProducts();
    void boxTicked(checkboxqx* box, txtdetalle* amount, bool percent);
    bool amountLeft(txtdetalle* amount, bool percent);
    void reset();

    FieldPanel* m_panel;
    cmbingrsql *m_status, *m_employer, *m_payroll, *m_product;
    checkboxqx *m_quota, *m_percent;
    txtdetalle *m_quotaValue, *m_percentValue;
    QPushButton* m_run;
};
