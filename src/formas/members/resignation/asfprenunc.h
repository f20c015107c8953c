#pragma once
// The resignation screen: an active member chosen by id or by the member search, his
// current data and past resignations, the resignation date, the labour condition after
// the exit, the reason and, per installation, an observation (client 0272) and the date
// the liquidation will be paid (client 0379). The process button runs
// ResignationProcess; after a resignation the screen clears itself for the next member.
#include "ResignationTypes.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class QLabel;
class QPushButton;
class QTabWidget;
class CursorGrid;
class botonprocesa;
class cmbingrsql;
class txtfechas;
class txttexcarc;

class asfprenunc : public frmformsimple {
    Q_OBJECT
public:
    explicit asfprenunc(QWidget* parent = nullptr);

    // The member id box's Valid: loads and shows the member; true when he was accepted.
    bool acceptMember();
    void search();
    void met_limpiar();
    // The resignation behind the process button (its right already granted).
    members::resignation::ResignationResult process();

    bool prp_fechpagoliquidacion() const { return m_switches.prp_fechpagoliquidacion; }
    QString prp_esupapreco() const { return m_switches.prp_esupapreco; }
    const Cursor& history() const { return Cur_Renuncias; }

    static QString leftMemberMessage();

protected:
    bool load() override;
    bool init() override;

private:
    void buildGeneralPage(QWidget* page);
    void labourConditionValid();
    void reasonChanged();
    bool paymentDateValid();
    void showHistory(const QString& id);
    void frozenAvailabilityNotice(const QString& id);
    members::resignation::ResignationChoice choice() const;

    QLabel* lblasociado = nullptr;
    txttexcarc* txtcidasociad = nullptr;
    QPushButton* cmdbuscar = nullptr;
    txttexcarc* txtcnombreaso = nullptr;
    txttexcarc* txtinstitu = nullptr;
    txttexcarc* txtlugartr = nullptr;
    QTabWidget* pagrenuncias = nullptr;
    QWidget* paggeneral = nullptr;
    QWidget* paghistorico = nullptr;
    QWidget* pagobservacio = nullptr;
    txtfechas* txtdfecsalida = nullptr;
    txttexcarc* txtdfechainga = nullptr;
    txttexcarc* txtccondlabor = nullptr;
    txttexcarc* txtcnombconda1 = nullptr;
    cmbingrsql* cmbccondlabor = nullptr;
    txttexcarc* txtcnombconda2 = nullptr;
    cmbingrsql* cmbccodigomot = nullptr;
    QLabel* lbldfecpagliq = nullptr;
    txtfechas* txtdfecpagliq = nullptr;
    CursorGrid* grd_liquidaciones = nullptr;
    txttexcarc* txtobservacio = nullptr;
    botonprocesa* Botonprocesa1 = nullptr;

    Cursor cur_parametroscli, curascondlabo, curasmotivliq, curasmaestras, Cur_Renuncias;
    members::resignation::ResignationSwitches m_switches;
    members::resignation::ResignationMember m_member;
    QString m_acceptedId;
};
