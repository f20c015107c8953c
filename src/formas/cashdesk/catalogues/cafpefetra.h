#pragma once
// cafpefetra: the ledger account of cash in transit of each currency (caefectran). A new
// row offers the currencies that have none yet; modify changes the account only.
//
// Controls: cmbccodmoneda ccodmoneda, Txtccuentacon ccuentacon with its search cmdBuscar
// and its description txtcdescripci.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class cmgmantenimie;

class cafpefetra : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cafpefetra(QWidget* parent = nullptr);
    cmgmantenimie* grp() const { return m_grp; }

    QString prp_mascara_cta;

    bool met_mascaracta();
    QString met_busca_desc_cta(const QString& account) const;

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;

protected:
    bool load() override;

private:
    bool leaveAccount();
    void showDescription();
    FieldForm m_form;
    cmgmantenimie* m_grp = nullptr;
};
