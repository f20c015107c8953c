#pragma once
// The payroll generation window (plcalcinte, "Proyección de movimientos"): the payroll
// type (CmbTipoPlanilla), its employers with the cut-off each will run (LstInstitu, several
// choices), the switches chkEnviaP and chklHistorico with the closing date dPerCierre, the
// run button Botonprocesa1 and three progress bars (interest, items, summary), each with
// its percentage and a count "n de N", and cmdCancelar, which rolls back the employer in
// course at the next progress report. The run itself is payroll::run::PayrollRun; while it
// runs the other controls are locked.
#include "PayrollRun.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class botonprocesa;
class cmbingrsql;
class cmdsalirforma;
class xpprogressbar;

class plcalcinte : public frmformsimple {
    Q_OBJECT
public:
    explicit plcalcinte(QWidget* parent = nullptr);

    // The type's employers again, with the dates the next run processes.
    void met_cargainstituciones();
    // Botonprocesa1 once its right was granted.
    payroll::run::PayrollRunResult met_procesar();
    bool running() const { return m_running; }
    bool prp_vlolskip() const { return m_vlolskip; }

protected:
    bool load() override;
    bool init() override;

private:
    friend class PlcalcinteQuestions;
    void setRunning(bool on);
    void showProgress(payroll::run::Phase phase, int done, int total);
    void resetProgress();

    QLabel* Label1 = nullptr;
    cmbingrsql* CmbTipoPlanilla = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* LstInstitu = nullptr;
    QCheckBox* chkEnviaP = nullptr;
    QCheckBox* chklHistorico = nullptr;
    QComboBox* dPerCierre = nullptr;
    botonprocesa* Botonprocesa1 = nullptr;
    cmdsalirforma* Cmdsalirforma1 = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QLabel* LblNomIns = nullptr;
    QLabel* LblNotice = nullptr;
    xpprogressbar* bars[3] = {};
    QLabel* percentages[3] = {};
    QLabel* counts[3] = {};

    Cursor curTipoPlanilla;
    payroll::run::RunSwitches m_switches;
    bool m_vlolskip = false;
    bool m_running = false;
    bool m_cancel = false;
};
