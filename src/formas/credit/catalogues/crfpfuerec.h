#pragma once
// Sources of funds: the catalogue screen of crfuenrecu on cmgmantenimie, with its monthly
// sub-form frmAsigmon in the screen's form group (the main form is held disabled while
// the sub-form is up).
//
// The month amounts count for a save only once accepted in the sub-form ("Actualización"
// and its accept button) after the new or modify button: the acceptance mark vpbc_campos.
// An insert writes all 31 columns (twelve zero used amounts); an update never writes the
// used amounts nor the creation date, and is keyed on the stored code (the code box stays
// locked on modify). A source that a credit line names (crrecuxlin, crcodlinea.ccodifuent)
// cannot be deleted. The print is the maintenance group's own listing.
//
// Controls (objectName: column):
//   txtccodifuent  ccodifuent, 3, padded with "0" when left
//   txtcdetafuent  cdetafuent, 30
//   txtdfechacrea, txtdfechamodi  the dates (shown only)
//   cmdconsulta "Consulta", cmdactualiza "Actualización"  the sub-form
//   chkcvalgensol  cvalgensol, chkcvalaprsol  cvalaprsol (ticking one clears the other)
#include "clases/forms/CatalogueScreen.h"

class FormGroup;
class frmAsigmon;

class crfpfuerec : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpfuerec(QWidget* parent = nullptr);

    frmAsigmon* months() const { return m_months; }
    // The acceptance mark: the amounts were accepted since new or modify.
    bool vpbc_campos() const { return m_accepted; }

    void openConsulta();
    void openActualizacion();

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

protected:
    QDate today() const override;
    bool firstSaveChecks() override;
    Value columnValue(const QString& column) const override;

private:
    void setSubFormButtons(bool browsing);
    void acceptMonths();
    QString amountsText(const Cursor* stored) const;

    FormGroup* m_group = nullptr;
    frmAsigmon* m_months = nullptr;
    bool m_accepted = false;
    bool m_forNew = false;
};
