#pragma once
// The freezing of products "Congelación de Productos": one product's instances that are
// not frozen (freeze mode) or frozen (release mode), within the member, employer and
// work-centre filters; the marked ones are frozen (until released or until a limit date)
// or released by FreezeRun, and the report of the run prints after the commit.
//
// Controls (objectName): cmbDeducci with CmdBusqDed, ChkSelePro, chkPorFecha,
// txtdfechaFin, chkSeleAso with TxtCodAsoc, CmdBusqAso, TxtNomAsoc and Botoninfoaso1,
// chkInstitucion with cmbInstitucion, chkCentroTrabajo with cmbCentroTrabajo, Grdaplicar
// ("Marcado" its only editable column), Check1 ("Marcar"), OpgTiporep, LblPorcen,
// Xpprogressbar1, the note clscomentario1, and Commandgroup1's cmdAplicar / cmdSalir.
//
// Differences from the screen this one replaces, for the data's sake: a freeze "until a
// date" needs the date; each freeze keeps the instance's principal as its frozen amount;
// the report lists what the run touched (a release run's report is not empty); failed
// statements go to the error log, never to the clipboard.
#include "FreezeList.h"
#include "FreezeReport.h"
#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

class MarkColumnModel;
class FieldPanel;
class QLabel;
class QPushButton;
class QTableView;
class botoninfoaso;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtfechas;
class txttexcarc;
class xpprogressbar;

class defpconpro : public frmsimplenor {
    Q_OBJECT
public:
    explicit defpconpro(QWidget* parent = nullptr);

    Cursor CurDeducci_0019;
    Cursor CurDetMovi_0019;
    Cursor curReporte;

    // Builds the instance list.
    bool met_actuainform();
    // The run button: question, checks, the run, the report and the list again.
    void met_actuadocume();
    // Selects and prints the report of the run just committed; -1 when the selection fails.
    int met_generareporte(savings::freezing::Mode runMode);
    // The no-rights message when `count` is 0 or less.
    void met_mensaje(int count);
    // The product search's pick.
    void searchProduct();
    void searchMember();
    void markAll(bool marked);
    void exitScreen();

    static QString noRightsMessage();

protected:
    bool init() override;

private:
    savings::freezing::Mode mode() const;
    void modeChanged();
    void memberFilterChanged();
    void listFilterChanged(checkboxqx* filter, cmbingrsql* list);
    bool memberLeft();
    void limitDateLeft();
    SqlFilter restriction(bool* unread);
    void fillLists();
    void showProgress(int position, int count);

    FieldPanel* m_panel;
    cmbingrsql* m_product;
    checkboxqx* m_unfrozen;
    checkboxqx* m_byDate;
    txtfechas* m_limit;
    checkboxqx* m_memberFilter;
    txttexcarc* m_memberId;
    QPushButton* m_memberSearch;
    txttexcarc* m_memberName;
    botoninfoaso* m_info;
    checkboxqx* m_employerFilter;
    cmbingrsql* m_employer;
    checkboxqx* m_centreFilter;
    cmbingrsql* m_centre;
    QTableView* m_grid;
    MarkColumnModel* m_model;
    checkboxqx* m_markAll;
    optiongroupqx* m_reportKind;
    QLabel* m_percent;
    xpprogressbar* m_progress;
    QLabel* m_wait;
    QPushButton* m_run;
    QPushButton* m_exit;
    bool m_filling = false;
};
