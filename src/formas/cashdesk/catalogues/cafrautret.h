#pragma once
// cafrautret: the report of the withdrawal authorisations (caautoreti) that authorised
// persons hold on the members' savings products, filtered by member and by product and
// instance.
//
// Controls: chkasociado, txtcidasociad, cmdBuscaSocio, txtcnombreaso, chkproducto,
// cmbproductos, cmbnumerador, cmdImprimir, cmdSalir.
#include "clases/forms/frmformsimple.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class cmbingrsql;
class txttexcarc;

class cafrautret : public frmformsimple {
    Q_OBJECT
public:
    explicit cafrautret(QWidget* parent = nullptr);

    bool leaveMember();
    void print();

protected:
    bool load() override;

private:
    void productChosen();
    void applyFilters();
    QCheckBox* m_byMember = nullptr;
    txttexcarc* m_member = nullptr;
    QPushButton* m_memberSearch = nullptr;
    QLineEdit* m_memberName = nullptr;
    QCheckBox* m_byProduct = nullptr;
    cmbingrsql* m_products = nullptr;
    cmbingrsql* m_instances = nullptr;
    Cursor m_productRows;
};
