#pragma once
// The entry of bank-statement lines (bafpconcim): for the account chosen in the picker,
// its reconciliation month and year, the month's book and bank balances, the totals of
// its unreconciled lines, and the grid of the month's statement lines, which the user
// includes, modifies, deletes and looks up (the search form frmbuscador of the screen's
// form group). The screen is thin: the checks and the modes are StatementEntryRules, the
// figures MonthBalances, the writes StatementLinesSave.
//
// Include, modify and delete ask rights 1, 3 and 2 on the option; a refusal is logged
// (action "20") and shown. No other audit line is written.
//
// Controls (objectName): bancos_cuentas, txtnmesconcil, txtcmesconcil, txtnanoconcil,
// txtsaldolibro, txtsaldobanco, cnttotales (txtvalordeb, txtvalorcre, txtcantideb,
// txtcanticre), cmborden, chkvalidar, grdconcili, cmdincluir, cmdmodificar, cmdsalvar,
// cmdborrar, cmdbuscar, cmdsalirforma, botoncomentar.
#include "StatementEntryRules.h"
#include "StatementGrid.h"

#include "clases/forms/frmformsimple.h"

class FormGroup;
class QGroupBox;
class QPushButton;
class RightCheckedButton;
class bancos_cuentas;
class checkboxqx;
class cmbingrsql;
class cmdsalirforma;
class frmbuscador;
class txtdetalle;
class txttexcarc;

class bafpconcim : public frmformsimple {
    Q_OBJECT
public:
    explicit bafpconcim(QWidget* parent = nullptr);

    // Algorithm of loading: the account chosen in the picker, its month and lines.
    void loadAccount();
    void include();
    void modifyOrCancel();
    bool saveLines();
    void deleteLine();
    void showSearch();
    // The search form's accept: true when the line was found.
    bool searchLine(const reconciliation::SearchInput& in);
    void met_totales();

    reconciliation::ScreenMode mode() const { return m_mode; }
    reconciliation::StatementGrid* grid() const { return grdconcili; }
    frmbuscador* searchForm() const { return m_search; }

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(reconciliation::ScreenMode mode);
    void showMonth(int month, int year);
    void showBalances();
    reconciliation::SaveInput saveInput() const;
    void focusRefusedLine(const reconciliation::SaveResult& r);

    bancos_cuentas* m_picker = nullptr;
    txttexcarc *txtnmesconcil, *txtcmesconcil, *txtnanoconcil;
    txtdetalle *txtsaldolibro, *txtsaldobanco, *txtvalordeb, *txtvalorcre, *txtcantideb, *txtcanticre;
    QGroupBox* cnttotales;
    cmbingrsql* cmborden;
    checkboxqx* chkvalidar;
    reconciliation::StatementGrid* grdconcili;
    RightCheckedButton *cmdincluir, *cmdmodificar, *cmdborrar;
    QPushButton *cmdsalvar, *cmdbuscar;
    cmdsalirforma* m_exit;
    FormGroup* m_group;
    frmbuscador* m_search;

    reconciliation::ScreenMode m_mode = reconciliation::ScreenMode::Browse;
    Cursor Cur_Cuentas;                   // the account's row read at loading
    reconciliation::Month m_shown;        // the month and year shown
    int m_accountYear = 0;                // nanoconcil as read at loading
    bool m_loaded = false;                // an account was loaded
    std::vector<reconciliation::SnapshotLine> cur_concili;
};
