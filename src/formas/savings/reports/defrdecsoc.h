#pragma once
// The products-per-member report screen (option 0403002): the product and member filter
// lists, the member, the date ranges, the period and currency with its rate, the grouping,
// order and formats. The print button hands the options to ProductsPerMemberRun and shows
// what it answers: the layout printed through Prints_Reportes or a workbook opened. Reads
// only.
#include "ProductsPerMemberRun.h"
#include "clases/forms/frmformsimple.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class combomoneda;
class txtfechas;
class txttexcarc;

class defrdecsoc : public frmformsimple {
    Q_OBJECT
public:
    explicit defrdecsoc(QWidget* parent = nullptr);

    QString prp_lnombasoci = QStringLiteral("N");
    QString cpbc_monelocal, cpbc_moneextra;
    double cpbn_tipcamhoy = 1;

    void met_gettipocambio();
    void met_valimoneda();
    // The options and the run's switches as the controls hold them.
    savingsreports::ProductsPerMemberOptions options() const;
    savingsreports::RunSwitches switches() const;
    void run();
    void graph();

protected:
    bool load() override;
    bool init() override;

private:
    struct DateRange { checkboxqx* box; txtfechas *from, *to; QWidget* pair; };   // pair: the two dates and their labels
    void build();
    bool loadList(cmbingrsql* list, const QString& sql, const QString& all, const Params& params = {});
    QDate dateThatApplies() const;
    // The rate of a currency for the day; -1 failed, -2 none.
    double rateOf(const QString& currency, const QDate& day);
    void memberToggled();
    void lookUpMember();
    void searchMember();
    void productsInterlock();
    void rangeToggled(const DateRange& r);
    void comparisonToggled(checkboxqx* box, cmbingrsql* ops);
    void totalToggled();
    void historyToggled();
    void groupingChanged();
    void exportToggled();
    void specialFormatRule();
    void detailedToggled();
    void portfolioToggled();
    void chooseFolder();
    void show(const savingsreports::RunOutcome& out, const savingsreports::ProductsPerMemberOptions& o);

    Installation m_in;
    cmbingrsql *cmbccoddeducc, *cmbccodigrupo, *cmbinstituciones, *cmbdivision, *cmbdepartamento, *cmbsubdepto,
        *cmbcondicionlaboral, *cmbformapago, *cmbcondafiliado, *cmbfrecuencia, *cmbestatus, *Cmbgestion, *dPerCierre,
        *cmbcopermonto, *cmbcoperinter, *cmbcopermoint, *cmbgroupby, *CmbOrdenRepo;
    combomoneda* cboMonedas;
    checkboxqx *chkcidasociad, *chkIngresoInst, *chkIngresoEnt, *chkSalidaEnt, *chkvencimiento, *chkBloqueado, *chkignora,
        *chkCuota, *chkPorcentaje, *chkMonto, *chkIntereses, *chktodo, *Check1, *chklHistorico, *chkTodoLocal, *chkCuotas,
        *chkExportarExcel, *Chkexcel2, *chkfrmdetaso, *chkcemailasoc, *chktasaint, *chkFormatEspecialProduc;
    DateRange m_joined{}, m_entered{}, m_left{}, m_maturity{};
    txttexcarc *txtcidasociad, *txtcuotamin, *txtcuotamax;
    QLineEdit *txtcnombre, *txtntipocambi, *txtArchivo;
    QLabel* lblctipocambi;
    QPushButton *cmdBuscaSocio, *cmdBuscarDirectorio, *Command1;
    botonimpresora* Botonimpresora1;
    bool m_datesLoaded = false;
};
