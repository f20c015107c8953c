#pragma once
// Transfers between a bank account and its temporary investments (option 1302002): the
// banks and accounts that work with temporary investments within the user's accounts,
// the balances of the chosen account, the kind of note (NCI or NDI), the amount, "Por:"
// and the description; the run-process button asks right 6, checks, and records the note
// through InvestmentTransfer with its audit line. After the commit only, the receipt
// (layout baremovtra) is printed, and reprinted while the user asks; a failed print
// leaves the note as committed.
//
// Controls (objectName): CmbTipBanc, CmbCueBanc, TxtCueBanc, TxtSaldBan, TxtCueInve,
// TxtInversi, OpGEscMovi, TxtMontotr, TxtNombre, EdtDescrip, Botonprocesa1, cmdsalirforma1.
#include "InvestmentTransfer.h"
#include "clases/forms/frmsimplenor.h"
#include "services/AccountScope.h"

class botonprocesa;
class clseditbox;
class cmbingrsql;
class optiongroupqx;
class txtdetalle;
class txttexcarc;

class bafpmovtra : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafpmovtra(QWidget* parent = nullptr);

    // Chooses a bank: its accounts, the default one shown.
    void chooseBank();
    // Shows the chosen account's ledger accounts and balances.
    void chooseAccount();
    // The checks of met_validar; true to go on.
    bool met_validar();
    // Records the note; true when it was committed.
    bool record();
    // Prints the receipt, and again while the user asks.
    void met_imprerecibo(const Cursor& receipt);

    const bankdocs::TransferResult& lastResult() const { return m_last; }

protected:
    bool load() override;

private:
    cmbingrsql *CmbTipBanc, *CmbCueBanc;
    txttexcarc *TxtCueBanc, *TxtCueInve, *TxtNombre;
    txtdetalle *TxtSaldBan, *TxtInversi, *TxtMontotr;
    optiongroupqx* OpGEscMovi;
    clseditbox* EdtDescrip;
    botonprocesa* Botonprocesa1;
    AccountScope m_scope = AccountScope::unrestricted();
    bankdocs::TransferResult m_last;
};
