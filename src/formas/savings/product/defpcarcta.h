#pragma once
// "Cuentas Contables por Tipo de Cargo": the two ledger accounts of each charge type of
// the savings products (decargosdec), the charge's own and its interest's; nothing
// else of the type. Browse, search, print (the maintenance group's) and modify only.
//
// Controls (objectName: what it holds):
//   txtcodigo     "Código Tipo Cargo:"       ccodcargos, never editable
//   txtdescripci  "Desc. del Cargo:"         cdescripci, never editable
//   txtcuenta     "Cuenta Contable:"         ccuentacon, the account box (txtcuecont)
//   Command1      its lookup
//   Txtdesccue    "Descrip. Cta.:"           the description of txtcuenta, never editable
//   txtcuenta2    "Cta. Cont. Intereses:"    ccuentaint, may stay empty
//   Command2      its lookup
//   lbtdescriptip the tip label under "Tips:"
// Each lookup is a search window over the posting accounts that fills its own box and
// runs that box's check. Leaving a box with an account that is not a posting account
// opens its lookup, with no message. Whenever the screen puts an account into txtcuenta
// (a row shown, a lookup accepted) its description is shown, or emptied. The save
// refuses, once, when the charge account or a given interest account is not a posting
// account; it updates the code, the description and the two accounts only.
#include "LedgerAccountScreen.h"

class defpcarcta : public LedgerAccountScreen {
    Q_OBJECT
public:
    explicit defpcarcta(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    bool met_validsalvar() override;

private:
    // The search window over the posting accounts for one box; true when a row was
    // accepted (its code is then in the box and the box's check has run).
    bool lookUp(const QString& box);
    void checkChargeAccount(bool searchWhenMissing);
    void checkInterestAccount();
    // An interest account that is empty or begins with a blank is not looked up.
    bool interestGiven() const;
};
