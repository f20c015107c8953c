#pragma once
// "Cuenta Contable por Tipo de Movimiento": the ledger account of each movement type of
// the savings products (detipmovim), nothing else of the type. Browse, search, print and
// modify only; the types are created and deleted by their own catalogue.
//
// Controls (objectName: what it holds):
//   txtcodigo     "Código Tipo Mov.:"        ccodmovimi, never editable
//   txtnombre     "Nombre del Mov.:"         cnombretip, never editable
//   txtdescripci  "Desc. del Movimiento:"    cdescripci, never editable
//   txtcuenta     "Cuenta Contable:"         ccuentacon, the account box (txtcuecont)
//   Command1      the account lookup (botonbuscacuenta) over the posting accounts
//   Txtdesccue    "Descrip. Cta.:"           the account's description, never editable
//   lbtdescriptip the tip label under "Tips:"
// Leaving txtcuenta looks the account up among the posting accounts: found, its
// description is shown; not found (or the read failed), the lookup opens, with no
// message. The save refuses empty fields and an account that is not a posting account,
// in that order and both on one save; it updates the code, the name, the description
// and the account only. Print opens the movement-type listing defrtipmov.
#include "LedgerAccountScreen.h"

class defpctatip : public LedgerAccountScreen {
    Q_OBJECT
public:
    explicit defpctatip(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    bool met_validsalvar() override;
    void onPrint() override;

private:
    void leaveAccount();
    void showDescription();
};
