#pragma once
// The budget maintenance (option 2901001): the budget rows of copresup on the maintenance
// group, one row per account (and per centre in cost-centre mode), with its twelve
// budgeted months, its transfer flag and observations. The months the budget closing
// passed are locked (budget::openMonths), coparametr.cblockpres "N" blocks every change,
// and only the users of copreusude may set the transfer flag. Its form group holds the
// amount-change dialog (frmcambmon) and the balances view (frmsaldocue); the page
// "  Gráfica  " draws the twelve months with BudgetChart.
//
// The key is (ccuentacon, ccodcentro): the table's key refuses a second row of one account
// and centre even when two workstations insert it at once.
#include "BudgetSettings.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Decimal.h"

#include <QString>
#include <array>

class BudgetChart;
class FormGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class checkboxqx;
class cmgmantenimie;
class frmcambmon;
class frmsaldocue;
class optiongroupqx;
class txtcuecont;
class txtdetalle;

class prfpmanpre : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("2901001");
    static inline const QString kScreen = QStringLiteral("prfpmanpre");
    explicit prfpmanpre(QWidget* parent = nullptr);

    cmgmantenimie* group() const { return Cmgmantenimie1; }
    frmcambmon* amountChange() const { return m_change; }
    frmsaldocue* balances() const { return m_balances; }
    bool usesCentres() const { return prp_lusacentro; }
    QString account() const;
    QString centre() const;   // empty outside cost-centre mode
    Decimal month(int m) const;
    txtdetalle* monthBox(int m) const { return m_months[size_t(m)]; }
    QLabel* monthLabel(int m) const { return m_labels[size_t(m)]; }

    // The month lock rule: closes the locked boxes here and on the dialog, C's label in
    // blue; the open months (all when the read failed).
    std::array<bool, 13> met_buscamescierre();
    // The block rule for action "1" new, "2" modify, "3" show; false when it could not be
    // read (the screen closes).
    bool met_verificabloqueo(int action);
    void met_sumatoria();
    void met_graficar();
    // The centre's description; false (the focus kept in the box) when it could not be read.
    bool met_cargdescec();
    void openChange(bool percent);
    void openBalances();
    // The account search of a new row: the budgetable accounts without a row (for the
    // centre in the centre box in cost-centre mode).
    BusquedaSpec accountSearch() const;
    // The centre search: the usable centres of the budget.
    BusquedaSpec centreSearch() const;
    // The group's search: the budget rows with their account's description (and centre).
    BusquedaSpec rowSearch() const;

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;

protected:
    bool load() override;

private:
    void transferFlagChanged();
    void observationsEdited();
    void pageChanged(int page);
    void setMonthsEnabled(bool enabled);
    void showCentreControls();
    void centreEntered();

    // Under the chart's mask: the row keeps the account as the chart does.
    txtcuecont* txtccuentacon;
    QPushButton* cmdbuscacu;
    QLineEdit* txtcdescripci;
    QLineEdit* txtcdescringl;
    checkboxqx* chkctransmonto;
    QLabel* lbtcentro;
    QLineEdit* Txtccencos;
    QLineEdit* Txtcdescen;
    QPushButton* Cmdbuscace;
    QTabWidget* Pageframe1;
    std::array<txtdetalle*, 13> m_months{};
    std::array<QLabel*, 13> m_labels{};
    txtdetalle* txttotalpresu;
    QLineEdit* txtcobservarci;
    QPushButton* cmdcambiar;
    QPushButton* cmddesglozar;
    QPushButton* cmdsaldos;
    BudgetChart* Grafica;
    optiongroupqx* Optiongroup1;
    cmgmantenimie* Cmgmantenimie1;

    FormGroup* m_group = nullptr;
    frmcambmon* m_change = nullptr;
    frmsaldocue* m_balances = nullptr;
    budget::BudgetCentres m_centres;   // read at opening in cost-centre mode

public:
    bool prp_lusacentro = false;
    QString prp_nmescierre;
    QString prp_ciniperiod;
    QString prp_cfinperiod;
};
