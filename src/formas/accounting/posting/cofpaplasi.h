#pragma once
// The posting screen "aplicación de asientos": lists the unposted entries of the current
// accounting period, lets the user mark them (the marks are stored at once in
// coasientos.cmarcadoas) and runs the posting (PostingRun) in the mode given by the menu:
// 1 preliminary (into copreliminar), any other value firm (into cocatalogo).
//
// Controls (objectName): grdaplicar (the list, "Marcado" its only editable column),
// Optiongroupqx1 ("Todos" / "Por tipo de asiento"), cmbtipasie, chkmarcar ("Marcar"),
// chkfechap, txtdfechpreli, calendario, chkver, lbtnumasientos, lbtdesbalanceados,
// lbtestado (status text), xpprogressbar1, botonprocesa, cmdsalirforma.
#include "PostingRun.h"
#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"
#include "services/AccountingPeriod.h"

class MarkColumnModel;
class QCalendarWidget;
class QLabel;
class QTableView;
class botonprocesa;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtfechas;
class xpprogressbar;

class cofpaplasi : public frmsimplenor {
    Q_OBJECT
public:
    explicit cofpaplasi(QWidget* parent = nullptr);
    ~cofpaplasi() override;

    // 1 preliminary, any other value firm.
    int vpbn_opmayoriza = 2;
    QDateTime inicio_periodo, fin_periodo;
    QString cmensaje;
    Cursor curdetasie;
    Cursor curtipasie;
    AccountingPeriod parametros;

    bool cargar_periodo_contable();
    bool met_selecasient(const QString& type = {});
    bool met_asignafecha();
    bool met_actcopreliminar();
    bool aplicar_asientos(int mode);
    // The run button's process (after the button's own right check).
    void met_procesa();
    // Marks or unmarks every entry of the period ("Marcar").
    void met_marcartodos();
    // A pick in the calendar.
    void met_fechaelegida(const QDate& picked);

protected:
    bool load() override;
    bool init() override;

private:
    void setMark(int row, bool marked);
    void typeChoiceChanged();
    void laterDatesToggled();
    QString chosenType() const;
    void setStatus(const QString& text);

    MarkColumnModel* m_model;
    QTableView* m_grid;
    optiongroupqx* m_types;
    cmbingrsql* m_typeCombo;
    checkboxqx* m_markAll;
    checkboxqx* m_laterDates;
    txtfechas* m_dateBox;
    QCalendarWidget* m_calendar;
    checkboxqx* m_showCalendar;
    QLabel* m_count;
    QLabel* m_unbalanced;
    QLabel* m_status;
    xpprogressbar* m_progress;
    botonprocesa* m_run;
    bool m_loading = false;
};
