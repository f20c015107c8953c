#pragma once
// The chart of accounts screen: keeps cocatalogo, one row per ledger account, on the
// maintenance cycle of cmgmantenimie. The user browses the accounts in code order,
// creates an account under an existing parent, changes its descriptions and flags, and
// deletes a posting account without balances and without journal-entry lines. For each
// account the screen shows its level, its nine balance figures and its annexes.
//
// What a save or a delete writes is one transaction: the account's row, its mirror in
// the parallel accounting database (coparametr.cusaconpar "S"), the switch of its parent
// to a header account after a save (back to a posting account after the delete of its
// last posting child) and, for client "E039", the copies of a new expense account
// across the cost directions. The questions that follow a save come after the commit.
//
// Controls (objectName: column or role):
//   Rangos            crangocont; the ranges by initial account (description, code)
//   TxtCuenta         ccuentacon, under the code mask (coparametr.cmascaraco)
//   TxtNivelConta     nnivelcont
//   TxtDetaCuenta     cdescripci (150)        TxtDetalling   cdescringl (50)
//   Monedas           ccodmoneda, the currencies of comoneda
//   OptAuxiliar       cauxiliarc   optCuentaActiva cctaactiva   OptPresupues cpresupue
//   OptCtroCosto      ccentrocos   OptConcilTrib   cparcalren (tax-reconciliation switch)
//                     options "Si" (1, "S") and "No" (2, "N")
//   txtnporcaplic     nporcaplic, "999.99" (when the column exists)
//   chkHistorica      chistorica   chkDistPorc     cutidispor (memo ranges D and H only)
//   OptRevaluaciones  crevaluaco: "Dólares" 1, "Colones" 2, "No Revalúa" 3; set by the
//                     screen, never clicked
//   grdAnexos         the annexes of the account (coanexocue, described by coanexocon)
//   Txtcctaconref     cctaconref, with its search button cmdbusca2 (client "0071")
//   txtndebmesant, txtncremesant, txtnsaldoant    previous debits, credits and balance
//   txtnmtodebito, txtnmtocredit, txtnsaldomes    the month's
//   txtndebactual, txtncreactual, txtnsaldoact    the totals and the current balance
//   lbtmescontable    the current accounting month
//   cmgmantenimie1    the maintenance group (print hidden: the screen prints nothing)
//
// The open screen is named "frmcatalogo": the account look-up window (cofpbuscue) finds
// it by that name and hands it the account picked there through buscacuenta().
#include "ChartRules.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/ParallelLedger.h"

#include <vector>

class ChartMaintenanceGroup;
class CursorGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class checkboxqx;
class cmbingrsql;
class combomoneda;
class lbtetiquet;
class optiongroupqx;
class txtdetalle;
class txttexcarc;

class cofpcatalo : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    // The options of the "Si" / "No" groups.
    enum YesNo { Si = 1, No = 2 };
    // The revaluation options, numbered as crevaluaco.
    enum Revaluation { Dolares = 1, Colones = 2, NoRevalua = 3 };

    explicit cofpcatalo(QWidget* parent = nullptr);

    ChartMaintenanceGroup* grp() const { return m_grp; }

    // Switches set when the screen loads.
    bool prp_aplicaconctrib = false;      // tax reconciliation in use (coparcontr.cactivacon "S")
    bool prp_nporcaplic = false;          // cocatalogo.nporcaplic exists
    bool prp_bloqueoporcentaje = false;   // cocontricc holds percentages per cost centre
    QString prp_cmonelocal;               // the local currency: default of a new account
    QString prp_cmascaraco;               // the code mask

    // State kept between the steps of the cycle: another account was asked for after a
    // save, under the code and range of the account just saved; a change is under way.
    bool vpbb_incluir = false;
    QString vpbc_cuentacon;
    QString vpbc_tiporango;
    bool vpbb_modificar = false;

    // Called by the account look-up window once the user picked an account there (its
    // code in the public variable vpbc_valorllave): shows that account.
    Q_INVOKABLE void buscacuenta();

    // The exit checks of the code, reference and percentage boxes (their Valid).
    bool validCuenta();
    bool validReferencia();
    bool validPorcentaje();

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;
    bool met_validborrar() override;
    bool met_procposbor(MaintenanceAction a) override;
    void met_ejecpostbor() override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // cofpcatalo.cpp: the controls and the start-up.
    void buildControls();
    QWidget* buildAccountFrame();
    QWidget* buildOptionsFrame();
    QWidget* buildBalancesFrame();
    void connectControls();
    bool readRanges();
    void readSwitches();

    // cofpcatalo_show.cpp: showing a row and the controls' own rules.
    void showEmpty();
    void showBalances(const QString& range, const Decimal& ndebmesant, const Decimal& ncremesant,
                      const Decimal& nmtodebito, const Decimal& nmtocredit);
    void loadAnnexes(const QString& code);
    void setRangeByScreen(const QString& range);
    void rangePickedByUser();
    void updateCodeTip();
    bool isMemoRange() const;
    void taxOptionPicked();
    void updatePercentageVisibility();
    bool percentageLocked() const;
    void lockAll();
    // The code in a box under the code mask, as the chart stores it: separators in
    // place, blanks in the unfilled digit positions, trailing blanks dropped; empty when
    // it holds no digit.
    QString codeIn(const txttexcarc* box) const;
    QString shownCode() const;   // the code of the row shown

    // cofpcatalo_save.cpp: the values of a save and the rules written with it.
    chartrules::AccountFields fields() const;
    bool openParallelLedger();
    void showParallelFailure();
    bool prepareReplicas(const QString& code);
    void afterEachButton(int option);
    void offerStatementGroups(const QString& code, const QString& description);

    // cofpcatalo_lookup.cpp: the look-ups.
    bool readCodeMask(QString* mask);
    void buscarReferencia();

    ChartMaintenanceGroup* m_grp = nullptr;
    cmbingrsql* Rangos = nullptr;
    txttexcarc* TxtCuenta = nullptr;
    txtdetalle* TxtNivelConta = nullptr;
    txttexcarc* TxtDetaCuenta = nullptr;
    txttexcarc* TxtDetalling = nullptr;
    combomoneda* Monedas = nullptr;
    optiongroupqx* OptAuxiliar = nullptr;
    optiongroupqx* optCuentaActiva = nullptr;
    optiongroupqx* OptPresupues = nullptr;
    optiongroupqx* OptCtroCosto = nullptr;
    optiongroupqx* OptConcilTrib = nullptr;
    lbtetiquet* lbtConcilTrib = nullptr;
    txtdetalle* txtnporcaplic = nullptr;
    lbtetiquet* lbtnporcaplic = nullptr;
    checkboxqx* chkHistorica = nullptr;
    checkboxqx* chkDistPorc = nullptr;
    optiongroupqx* OptRevaluaciones = nullptr;
    CursorGrid* grdAnexos = nullptr;
    txttexcarc* Txtcctaconref = nullptr;
    lbtetiquet* lbtcctaconref = nullptr;
    QPushButton* cmdbusca2 = nullptr;
    txtdetalle* m_figures[9] = {};
    QLabel* lbtmescontable = nullptr;

    // The parameters row, read at start.
    QString m_cmoddescta;
    // The current edit began as a new account whose code passed its check, and that code.
    bool m_beganAsNew = false;
    QString m_checkedCode;
    // The save or delete under way: the mirror, the copies of client "E039", the values
    // written, and the parent of a deleted account to show once the delete is committed.
    ParallelLedger m_ledger;
    std::vector<chartrules::ReplicaCandidate> m_replicas;
    ColumnValues m_written;
    QString m_savedCode, m_savedRange, m_savedDescription;
    QString m_parentOfDeleted, m_showAfterDelete;
};
