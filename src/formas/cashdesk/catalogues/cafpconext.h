#pragma once
// cafpconext: the extraordinary cash concepts (caconcextr), one at a time. The operator
// decides which marks a concept may carry (ConceptRules); the numbering kind and its
// counter are fixed when the concept is created; the account boxes open only while the
// auxiliary modules may change ledger accounts (coparametr.cmodctacon "S").
//
// Controls: txtccodconcep, txtcdetaconce, opgcnormaglob, txtnconsecnom, cmbcnumeconse,
// txtccuentacon (search cmdccuentacon, description txtdesccuentacon), txtdfechacrea,
// txtdfechamodi, opgccodoperad, opgcusaimpues, txtnimpuestos, txtccuentaimp (search
// cmdccuentaimp, description txtdesccuentaimp), chkcmodicuent, chkcgeneracxp,
// chkcesungasto, chkcreintegro, chkcfactoreos with opgtipofactoreo, chkcligasocio,
// cmbccodprovee, cmbccodcentro, cmbccodformpa, cmbccodsisext.
#include "ConceptRules.h"

#include "clases/forms/CatalogueScreen.h"

class cafpconext : public CatalogueScreen {
    Q_OBJECT
public:
    explicit cafpconext(QWidget* parent = nullptr);

    bool met_mascaracta();
    QString met_busca_desc_cta(const QString& account) const;
    bool cargar_proveedor();

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validborrar() override;
    void onPrint() override;

protected:
    bool load() override;
    bool moreSaveChecks() override;
    bool firstSaveChecks() override;
    Value columnValue(const QString& column) const override;

private:
    cashdesk::ConceptMarks marks() const;
    void showMarks(const cashdesk::ConceptMarks& m);
    // Which mark boxes are open, by the operator and the boxes ticked.
    void applyLocks();
    void applyTaxes(bool fromUser);
    void applyNumbering();
    bool ledgerEditable() const;
    bool m_extraLists = false;     // client 0462
    bool m_accountsOpen = false;   // cmodctacon "S", as read at new or modify
};
