#pragma once
// Employers ("Instituciones de Trabajo"): the catalogue screen of asinttrab on the
// maintenance group cmgmantenimie. An employer carries four payroll slots (a payroll type
// and its next cut-off date each, no type twice), the formats of its payroll files, the
// program that produces them (plformatos), switches read by the payroll, the cash desk and
// the liquidation, a ledger account, and settings that only some installations use. The
// cut-off dates are entered when the employer is created; afterwards only the payroll
// advances them.
//
// Controls (objectName: column), in keyboard order:
//   shacuadro31  txtcinstasoc "Código Institución" (padded with "0" to ten on leaving),
//                txtcsiglasins "Siglas", txtcnombinsti "Nombre de la Institución",
//                cmbctipasient "Tipo Asiento" (entry types usable outside the editor)
//   shacuadro32  per slot n = 1..4: cmbccodplaniN "Tipo de Proyección para Cálculo N"
//                (payroll types by days per period, "PLANILLA NO DEFINIDA" last),
//                txtdFecCorteN "Fecha de corte", txtcconsplanN "Consecutivo Planilla" (0368)
//   shacuadro33  optcformatenv "Formato de envío:", optcformatrec "Formato de recepción:"
//                (ASCII, DBF, Excel), and the check boxes of the switches
//   shacuadro34  the boxes of single installations (credit code and id length 0094,
//                cooperative 0464, schema and view 0101, prefix 0263, online prefix 0095,
//                the delinquency box and its days 0233)
//   shacuadro35  txtccuentacon "Cuenta Contable" (only through cmdccuentacon, described in
//                txtdesccuentacon; shown while asparamete.cusactains is "S"),
//                txtcprograma "Programa de Planillas", cmdpartidas (budget items)
//   cmgmantenimie1, then lbttips "Tips:" and the tip line lbtmensaje
//
// A control that an installation does not show still holds its row's value and writes it
// back. The payroll program and, for client 0094, the default employer of the member
// parameters are written inside the save's transaction.
#include "EmployerRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/MemberParameters.h"

class QLabel;
class QPushButton;
class checkboxqx;
class cmbingrsql;
class cmgmantenimie;
class optiongroupqx;
class txtcuecont;
class txtfechas;
class txttexcarc;

class asfpinstra : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit asfpinstra(QWidget* parent = nullptr);

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    // The switches fixed at opening: "S" while the liquidation-interest column is present
    // and its feature active; true while the cut-off change applies (0190 and the column).
    QString prp_cusafecliq() const { return m_switches.liquidationInterest ? QStringLiteral("S") : QStringLiteral("N"); }
    bool prp_cambfec() const { return m_switches.cutoffChange; }
    const employers::Switches& switches() const { return m_switches; }

    // Loads the employer whose code is `key` (the first one after it when there is none,
    // the first of all when it is empty) and shows it.
    void met_ingredatbus(const QString& key);
    // The budget-items button: opens the payroll's budget items of the employer shown.
    void met_partidas();

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;

private:
    void buildControls();
    void buildTips();
    void applySwitches();
    bool loadLists();
    bool readLiquidationInterestSwitch() const;

    // Boxes while editing.
    bool leaveCode();
    bool leaveAcronym();
    void delinquencyChanged();
    void onlineChanged();
    // Looks the account up and shows its description; false when the read failed (its
    // message shown).
    bool lookUpAccount();

    // The code of the box, trimmed and padded; empty stays empty.
    QString paddedCode() const;
    QString company() const;
    void showFormat(optiongroupqx* group, const QString& stored);
    bool refuse(const QString& text, const QString& title);

    template <class T>
    T* control(const char* name) const {
        return m_form.get<T>(QString::fromLatin1(name));
    }

    cmgmantenimie* m_grp = nullptr;
    FieldForm m_form;
    FieldPanel* m_clientPanel = nullptr;
    QLabel* lbtmensaje = nullptr;
    QPushButton* cmdpartidas = nullptr;
    txttexcarc* txtcinstasoc = nullptr;
    txttexcarc* txtcprograma = nullptr;
    txtcuecont* txtccuentacon = nullptr;
    txttexcarc* txtdesccuentacon = nullptr;
    checkboxqx* chkcopermordi = nullptr;
    checkboxqx* chkcactivpref = nullptr;
    checkboxqx* chkcusafecliq = nullptr;
    txttexcarc* txtnoperdiave = nullptr;
    txttexcarc* txtcprefiinst = nullptr;

    employers::Switches m_switches;
    // The member parameters as read at opening (empty when there is no row).
    MemberParameters m_parameters;
};
