#pragma once
// The product movements report screen (option 0403003): the member, employer and payroll
// type, product, movement type and origin with their exceptions, branch, labour
// condition, user, currency with its rate, dates, report kind and order, and the
// balances, payroll and export switches. The print button hands the options to
// MovementsReportRun and shows what it answers. Reads only.
#include "MovementsReportRun.h"

#include "clases/forms/frmsimplenor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class combomoneda;
class optiongroupqx;
class txtfechas;
class txttexcarc;

class defrmovimi : public frmsimplenor {
    Q_OBJECT
public:
    explicit defrmovimi(QWidget* parent = nullptr);

    bool prp_usuari = false;
    QString cpbc_monelocal, cpbc_moneextra;
    double cpbn_tipcamhoy = 1;

    bool met_gettipocambio();
    savingsmovements::MovementsOptions options() const;
    void run();

protected:
    bool load() override;
    bool init() override;

private:
    void build();
    void wire();
    // Fills a list from rows of (text, code) with its "all" entry; sorted by code unless
    // the entry goes last. False after the message when the read fails.
    bool loadList(cmbingrsql* list, const QString& sql, const Params& params, const QString& allText,
                  const QString& allCode, bool allLast);
    void loadEmployers();
    void loadPayrollTypes();
    void loadBranches();
    void loadUsers();
    void loadCutOffs();
    void loadOrders();
    bool servesOwnEmployersOnly();
    void lookUpMember();
    void searchMember();
    void employerChosen();
    void typeChanged();
    void originChanged();
    void reportKindChosen();
    void balancesToggled();
    void newColumnsToggled();
    void payrollToggled();
    void historyToggled();
    void allLocalClicked();
    void exportToggled();
    void chooseFolder();
    void showNewColumnsBox();
    void show(const savingsmovements::MovementsOutcome& out);

    Installation m_in;
    cmbingrsql *cmbInstitucion, *CmbTipoPlanilla, *cmbdeducc, *cmbtipmov, *cmb_excep_tipos, *cmborigen, *cmb_excep_orig,
        *Cmbsucursal, *CmbCondLaboral, *cmb_usuarios, *dPerCierre, *cmborden;
    combomoneda* cboMonedas;
    txttexcarc* TxtIDAsoci;
    QLineEdit *txtNombreaso, *txtntipocambi, *txtArchivo;
    QPushButton *cmdbusqueda, *cmdBuscarDirectorio;
    txtfechas *txtfechaini, *txtfechafin;
    optiongroupqx *opgreporte, *opgOrden;
    checkboxqx *chkTodoLocal, *Check3, *chktipocambio, *chkSaldos, *chk_columnas, *chkreplanilla, *chklHistorico,
        *chkExportarExcel;
    QLabel *lblOrden, *lblTipoCambio, *lblExcepTipos, *lblExcepOrig, *lblArchivo, *lblCierre;
    botonimpresora* Botonimpresora1;
};
