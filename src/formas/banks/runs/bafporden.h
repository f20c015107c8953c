#pragma once
// The authorisation of payment requests (bafporden): the accounts whose requests must be
// authorised (bactasbanc.cautorizar "S"), the open cheque requests of the chosen account
// in one state (opgtransito: "Autorizados", "Denegados", "Sin Autorizar"), ordered by
// number or beneficiary (opgOrden), all or a range of numbers (chkSolicitudes,
// txtSoli_Inicial, txtSoli_Final); the run (RequestAuthorisation) changes the marked
// requests and prints them (bareautsol) after the commit.
#include "BankMarkRunScreen.h"
#include "RequestAuthorisation.h"

class optiongroupqx;
class txttexcarc;

class bafporden : public BankMarkRunScreen {
    Q_OBJECT
public:
    explicit bafporden(QWidget* parent = nullptr);
    runs::AuthorisationState state() const;
    // The filter of the current choice.
    runs::AuthorisationFilter filter() const;

protected:
    bool load() override;
    bool readRows(Cursor* out) override;
    bool run(const std::vector<int>& marked) override;

private:
    optiongroupqx *Opgtipsolic, *opgtransito, *opgOrden;
    checkboxqx* chkSolicitudes;
    txttexcarc *txtSoli_Inicial, *txtSoli_Final;
};
