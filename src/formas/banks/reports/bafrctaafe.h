#pragma once
// The report of the ledger accounts that bank documents touched (option 1309003): for one
// account (among those with documents, within the user's accounts), the ledger lines of
// its documents whose ledger account lies in a range and whose date of the chosen kind
// lies in a range of whole days, in one of three orders, printed through barectaafe. The
// print asks right 5 (a refusal is audited "20"); after each print the default account
// is chosen again.
//
// Controls (objectName): cmbcuenta, txtcuentaini, cmdbuscaini, txtcuentafin, cmdbuscafin,
// txtfechaini, txtfechafin, cmbfecha, opgorden, Botonimpresora1, Cmdsalirforma1.
#include "LedgerLinesReport.h"
#include "clases/forms/frmsimplenor.h"
#include "services/AccountScope.h"

class QPushButton;
class botonimpresora;
class cmbingrsql;
class optiongroupqx;
class txtcuecont;
class txtfechas;

class bafrctaafe : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafrctaafe(QWidget* parent = nullptr);

    // Reads the default account and chooses it when the list holds it, else no account.
    bool met_selcuendefa();
    // Client 0015: false (with its message) when the dates lie outside the user's.
    bool met_validaciones();
    // Opens the ledger-account search of a box; true when an account was chosen.
    bool searchAccount(txtcuecont* box);
    ledgerlines::Selection selection() const;
    // The print button's run; true when the print dialog was opened.
    bool run();
    const Cursor& costCentres() const { return m_costCentres; }

protected:
    bool load() override;
    bool init() override;

private:
    bool checkEndDate();

    cmbingrsql *cmbcuenta, *cmbfecha;
    txtcuecont *txtcuentaini, *txtcuentafin;
    QPushButton *cmdbuscaini, *cmdbuscafin;
    txtfechas *txtfechaini, *txtfechafin;
    optiongroupqx* opgorden;
    botonimpresora* Botonimpresora1;
    AccountScope m_scope = AccountScope::unrestricted();
    Cursor m_costCentres;
    QString prp_ccuentdefa = QStringLiteral(" ");
};
