#pragma once
// The capture of a member's incoming bank transfer (cbfptransf), a modal dialog opened
// with the member's id: the member's name (txtcidasociad), the date (txtfechas1, the
// working date), the amount (txtnmtotransf), the transfer's number (txtcnumtranfe), the
// bank it came from (cmbbanco, the default bank first), the association's account that
// received it (cmbctabancar, the bank's default account chosen) and its currency
// (combomoneda1, shown only). The save (cmdgrabar) asks right 1 on the option, runs the
// checks and records the transfer (TransferCapture); the dialog closes after the attempt.
//
// Opened from the menu without an id, the option first asks for the member through the
// member search (openFromMenu).
#include "clases/forms/frmformsimple.h"

class QLabel;
class QLineEdit;
class cmbingrsql;
class cmdsalirforma;
class combomoneda;
class grabar;
class txtdetalle;
class txtfechas;
class txttexcarc;

class cbfptransf : public frmformsimple {
    Q_OBJECT
public:
    explicit cbfptransf(const QString& member = {}, QWidget* parent = nullptr);

    // The option of the menu: the member search, then the capture for the member chosen;
    // null (after saying so) when the user chose no member.
    static QWidget* openFromMenu();

    const QString& cidasociad() const { return m_cidasociad; }
    // Keeps the id and shows the member's name (blank when none matches).
    void cidasociad_assign(const QString& member);
    // The banks, the default one first and chosen; true when loaded.
    bool cargar_bancos();
    // The bank's accounts with their currencies, `defaultAccount` chosen; true when loaded.
    bool cargar_cuentas_bancos(const QString& bank, const QString& defaultAccount);
    // The save button.
    void met_grabar();

protected:
    bool load() override;
    bool init() override;

private:
    void showCurrency();
    void bankChosen();
    QLabel* label(const QString& text, QWidget* buddy);

    QLineEdit* txtcidasociad;
    txtfechas* txtfechas1;
    txtdetalle* txtnmtotransf;
    txttexcarc* txtcnumtranfe;
    cmbingrsql* cmbbanco;
    cmbingrsql* cmbctabancar;
    combomoneda* combomoneda1;
    grabar* cmdgrabar;
    cmdsalirforma* cmdsalirforma1;
    QString m_cidasociad;
};
