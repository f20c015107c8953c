#pragma once
// The accounting parameters screen: keeps the one row of coparametr on the one-row
// maintenance group cmgmantsim. The row is shown locked; modify unlocks what may still
// change at this stage of the books, save checks and writes the row and, when the base
// salary for income tax changed, the base-salary log cobitasalb in the same transaction.
//
// What may change narrows as the books advance: while the chart (cocatalogo) has no
// account, the three masks, both currencies, both years and the profit range; while no
// line exists in codesgnoapli or codesghist, the three months; while no closing snapshot
// (cocatahist) exists, the period kind. The rest unlocks on every modify.
//
// Which columns are read and written depends on the database (feature probes) and on the
// installation's client (fnc_eselcliente), decided once when the screen opens.
//
// Pages (pgfparametros) and controls (objectName: column):
//   "Generales"      txtcmascaraco, txtcmascaramo, txtcmascarapo (masks); cmbcmonelocal,
//                    cmbcmonerefer; chkcactivafec, chkcmodctacon, chkcmoddescta,
//                    chkcciepremes, chkcutiasifor; chkgastosdif (no column: the
//                    deferred-expenses sub-module is used) with cmbctipasigas and
//                    txtdfecciegas; chkctraprepro; chkcblockpres (ticked stores "N");
//                    optntipoperio; chkcciemonext; chkcordpartac; optntiporeser;
//                    cmbctipresumen; txtdfechpreli (shown only); chkcvalinclct;
//                    chkcincsabres, chkcincdomres, chkcincfonres; chkcusaconpar with
//                    txtcnomdbparl; chkcactrlpres; chkcimportasi; chkcincferres;
//                    chkcaltercuen; chkcIsrDifCam; chkcresliqmul; chkcnofechsup
//   "Fiscales"       spnciniperiod, spncfinperiod; cmbcmescierre, cmbcmesconact,
//                    cmbcmespresup; cmbcrangopyga with txtdescrango; the accounts
//                    txtccuentauti, txtccuentapyg, txtcctaresliq, txtcctaincobr,
//                    txtcctadisexc, each with its search button cmd<column> and its
//                    description box txtdes<column>; cmbctipasient; txtnSalBaseRF,
//                    txtnSalMiniLU
//   "Firmas"         txtcoencabez1..4 (Nombre), txtcodetalle1..4 (Cargo)
//   "Transacciones en Línea"  txtdfechatran; cmbctipasietr (clients 0362 and 0462)
//   "Estimación Contable"     (client 0104) txtcctagasest, txtcctaestima with their
//                    search buttons and description boxes; txtnporceesti
//   lbttips "Tips:" and lbtmensaje, the tip area; cmgmantsim1, the maintenance group.
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "core/Decimal.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class checkboxqx;
class cmbingrsql;
class cmgmantsim;
class lbtetiquet;
class optiongroupqx;
class txtcuecont;
class txtdetalle;
class txtfechas;
class txttexcarc;

class cofparamet : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    // The options of the two option groups, numbered as their columns.
    enum PeriodKind { Mensual = 1, DefinidoPorUsuario = 2 };
    enum ReserveKind { PorcentajeMensual = 1, PorcentajePorRango = 2 };

    explicit cofparamet(QWidget* parent = nullptr);

    cmgmantsim* grp() const { return m_grp; }

    // The screen's switches, set when it opens.
    bool prp_lctadisexc = false;            // client "E039" and cctadisexc exists
    QString prp_cincferres = QStringLiteral("N");
    QString prp_caltercuen = QStringLiteral("N");
    QString prp_creformafi = QStringLiteral("N");   // the base salary for income tax is in use
    QString prp_nsalanodeduc = QStringLiteral("N");  // the non-deductible salary, usury-law case
    bool prp_isrdifcam = false;             // cIsrDifCam exists
    Decimal prp_salariobaseactual;          // the base salary before the change: the log's old value
    bool lcierres = false;                  // a closing snapshot exists

    // The field checks run when the user leaves a box (their Valid).
    bool validMascaraContable();
    bool validMascaraMonto();
    bool validMascaraPorcentaje();
    bool validSalarioNoDeducible();

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;

protected:
    bool load() override;
    bool init() override;

private:
    // An account box with its search button, its description box and the rule of its
    // look-up: which accounts it accepts and the messages of a failed or empty look-up.
    struct AccountField {
        QString column;
        txtcuecont* box = nullptr;
        QPushButton* search = nullptr;
        txttexcarc* description = nullptr;
        lbtetiquet* caption = nullptr;
        QString filter;            // condition on cocatalogo; empty: any account
        QString lookupFailed;
        QString notFound;
        QString title;
    };
    // How one column of the row is shown and saved.
    struct Binding {
        std::function<void(const Value&)> show;
        std::function<Value()> save;
    };

    // cofparamet.cpp: the controls, the tips and the start-up.
    void buildControls();
    QWidget* buildGeneralPage();
    QWidget* buildFiscalPage();
    QWidget* buildSignaturesPage();
    QWidget* buildOnlinePage();
    QWidget* buildEstimationPage();
    AccountField* addAccount(const QString& column, const QString& caption, const QString& filter,
                             const QString& lookupFailed, const QString& notFound, const QString& title);
    void installTips();
    bool loadLists();
    void readSwitches();
    void loadDeferredTypes();
    void readClosings();
    void applyVisibility();

    // cofparamet_row.cpp: the column set, the row to the controls and the save values.
    QStringList columnSet() const;
    void buildBindings();
    void bind(const QString& column, std::function<void(const Value&)> show, std::function<Value()> save);
    void bindFlag(const QString& column, checkboxqx* box);
    void bindText(const QString& column, txttexcarc* box);
    void bindList(const QString& column, cmbingrsql* list);
    void bindMonth(const QString& column, cmbingrsql* list);
    void bindAccount(AccountField* field);
    void showRange(const QString& range);
    void showAccountDescription(AccountField& field);
    bool chartIsEmpty();
    bool noJournalLines();
    void deferredChanged();
    void parallelChanged();

    // cofparamet_checks.cpp: account look-ups and searches, save checks, base-salary log.
    bool checkAccount(AccountField& field);
    void searchAccount(AccountField& field);
    bool writeBaseSalaryLog();

    cmgmantsim* m_grp = nullptr;
    QTabWidget* pgfparametros = nullptr;
    QWidget* pagEstimacion = nullptr;
    QLabel* lbttips = nullptr;
    QLabel* lbtmensaje = nullptr;

    // Page "Generales".
    txttexcarc* txtcmascaraco = nullptr;
    txttexcarc* txtcmascaramo = nullptr;
    txttexcarc* txtcmascarapo = nullptr;
    cmbingrsql* cmbcmonelocal = nullptr;
    cmbingrsql* cmbcmonerefer = nullptr;
    checkboxqx* chkcactivafec = nullptr;
    checkboxqx* chkcmodctacon = nullptr;
    checkboxqx* chkcmoddescta = nullptr;
    checkboxqx* chkcciepremes = nullptr;
    checkboxqx* chkcutiasifor = nullptr;
    checkboxqx* chkgastosdif = nullptr;
    cmbingrsql* cmbctipasigas = nullptr;
    txtfechas* txtdfecciegas = nullptr;
    checkboxqx* chkctraprepro = nullptr;
    checkboxqx* chkcblockpres = nullptr;
    optiongroupqx* optntipoperio = nullptr;
    checkboxqx* chkcciemonext = nullptr;
    checkboxqx* chkcordpartac = nullptr;
    optiongroupqx* optntiporeser = nullptr;
    cmbingrsql* cmbctipresumen = nullptr;
    txtfechas* txtdfechpreli = nullptr;
    checkboxqx* chkcvalinclct = nullptr;
    checkboxqx* chkcincsabres = nullptr;
    checkboxqx* chkcincdomres = nullptr;
    checkboxqx* chkcincfonres = nullptr;
    checkboxqx* chkcusaconpar = nullptr;
    txttexcarc* txtcnomdbparl = nullptr;
    lbtetiquet* lbtcnomdbparl = nullptr;
    checkboxqx* chkcactrlpres = nullptr;
    checkboxqx* chkcimportasi = nullptr;
    checkboxqx* chkcincferres = nullptr;
    checkboxqx* chkcaltercuen = nullptr;
    checkboxqx* chkcIsrDifCam = nullptr;
    checkboxqx* chkcresliqmul = nullptr;
    checkboxqx* chkcnofechsup = nullptr;

    // Page "Fiscales".
    QSpinBox* spnciniperiod = nullptr;
    QSpinBox* spncfinperiod = nullptr;
    cmbingrsql* cmbcmescierre = nullptr;
    cmbingrsql* cmbcmesconact = nullptr;
    cmbingrsql* cmbcmespresup = nullptr;
    cmbingrsql* cmbcrangopyga = nullptr;
    txttexcarc* txtdescrango = nullptr;
    cmbingrsql* cmbctipasient = nullptr;
    txtdetalle* txtnSalBaseRF = nullptr;
    txtdetalle* txtnSalMiniLU = nullptr;
    lbtetiquet* lbtnSalBaseRF = nullptr;
    lbtetiquet* lbtsalariono = nullptr;
    lbtetiquet* lbtdeducible = nullptr;
    QGroupBox* fraFiscales = nullptr;

    // Page "Firmas".
    txttexcarc* txtcoencabez[4] = {};
    txttexcarc* txtcodetalle[4] = {};

    // Page "Transacciones en Línea".
    txtfechas* txtdfechatran = nullptr;
    lbtetiquet* lbtintegracion = nullptr;
    lbtetiquet* lbtctipasietr = nullptr;
    cmbingrsql* cmbctipasietr = nullptr;

    // Page "Estimación Contable".
    txtdetalle* txtnporceesti = nullptr;

    // The account boxes, by column (ccuentauti, ccuentapyg, cctaresliq, cctaincobr,
    // cctadisexc, cctagasest, cctaestima).
    std::vector<std::unique_ptr<AccountField>> m_accounts;
    AccountField* account(const QString& column) const;

    // Columns of the row and how each is shown and saved.
    QHash<QString, Binding> m_bindings;
    // Optional columns found in this database.
    bool m_hasSalMiniLU = false;     // the non-deductible salary is read and written
    bool m_hasResLiqMul = false;
    bool m_hasNoFechSup = false;
    bool m_showIsrDifCam = false;
    QString m_areaCode;              // gecompania.ccodareate, trimmed
};
