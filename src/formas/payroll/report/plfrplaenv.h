#pragma once
// The report of the payroll sent (plfrplaenv): the employer, payroll type, cut-off date,
// budget item and currency lists that reload one another, the member filter, the marks
// of credit lines and products, the grouping and order, and the mode switches
// (SentReportModes); the print button runs the report (SentReportRun) and prints it or
// writes it to a spreadsheet (SentReportExport). Not resizable; reads only.
#include "SentReportModes.h"
#include "SentReportRun.h"
#include "clases/forms/frmsimplenor.h"

class CursorGrid;
class MarkColumnModel;
class QLabel;
class QPushButton;
class QTableView;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txttexcarc;

class plfrplaenv : public frmsimplenor {
    Q_OBJECT
public:
    explicit plfrplaenv(QWidget* parent = nullptr);

    // The captured selections (each a single blank after opening).
    QString prp_cidasociad = QStringLiteral(" "), prp_dfechacorte1 = QStringLiteral(" "),
            prp_dfechacorte2 = QStringLiteral(" "), prp_cinstitucion = QStringLiteral(" "),
            prp_proyeccion = QStringLiteral(" "), prp_cpartidas = QStringLiteral(" ");
    // The wait texts shown during the last run, in order (an empty text removed one).
    QStringList notices;
    const payroll::sentreport::SentReportModes& modes() const { return m_modes; }

    bool met_existeinst(const QString& employer);
    QString met_cinstuasoc(const QString& member);
    bool met_condicionregistros();
    void run();

protected:
    bool load() override;
    bool init() override;

private:
    void build();
    void met_actgrid();
    bool met_proyecciones(bool opening = false);
    bool met_fechascierre(bool opening = false);
    bool met_partidas(bool opening = false);
    void employerChosen(bool byUser);
    void payrollTypeChosen(bool byUser);
    void memberFilterToggled(bool on);
    void searchMember();
    void validateMember();
    void clearMemberFilter();
    void setMarks(Cursor& rows, int value);
    void marksChanged();
    void applyModes();
    void putPrintFolder();
    void chooseFolder();
    void notice(const QString& text);
    QString employerArg() const;
    QDate chosenDate() const;

    Cursor curlincred, curproduct, Cur_Institucion, Cur_Planilla, Cur_Fecha, Cur_Presup, curMoneda, curParametros;
    payroll::sentreport::SentReportModes m_modes;

    cmbingrsql *cmbinstitucion, *cmbproyeccion, *cmbfechas, *Cmbpartidas, *cmbMoneda, *cmborden;
    checkboxqx *Check3, *chkCompAplica, *chkValidarArchivo, *chkMostarDetalle, *chkExcel, *chkformatocorto;
    txttexcarc *TxtIDAsoci, *TxtNombAsoci, *txtarchivo;
    QPushButton *cmdbusqueda, *cmdselcred, *cmddescred, *cmdselprod, *cmddesprod, *cmdbuscardirectorio;
    optiongroupqx *Opg_PCA, *OpgOrden;
    QTableView *grdlinecre, *grdproduct;
    MarkColumnModel *m_lines, *m_products;
    botonimpresora* Botonimpresora1;
    QLabel* lblEspera;
};
