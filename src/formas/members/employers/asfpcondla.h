#pragma once
// Labour conditions ("Condiciones Laborales"): the catalogue screen of ascondlabo, a form
// set in the shared set of cursors with the maintenance group cmgmantenimie. A condition
// applies when a member enters or when a member leaves; it names the member condition
// ("Estatus") and the payment form its members take and, for a leaving condition, how the
// liquidation settles them: with or without custody, the means of paying out the surplus
// (letters C, N, P, T), the default ledger account, whether dates and employers change.
//
// Controls (objectName: column):
//   shacuadro31  txtccondlabor "Código:" (padded with "0" to two on leaving),
//                txtcnombcondl "Descripción:", chkentrada "Entra a la Entidad" and
//                chksalida "Sale de la Entidad" (centrasale "E" / "S"), chkcmodificar,
//                cmbccondasoci "Estatus", cmbcformapago "Forma de Pago :", chkcvalfecing,
//                chkcprasigaut, cmbclistaprec "Lista de precios:" (shown for client 0336)
//   shacuadro32  "Tipo Liquidación": chkcustodia "Custodias" (ccustofirme "C" / "E");
//                "Destino del Sobrante": chksolicitud, chktransferencia, chkproducto,
//                chkcuentacontable (cperdesliq); chkcpermmodif; txtccuenconta with its
//                search cmdccuenconta and description txtdesccuenconta
//   shacuadro33  "Modifica Fechas": chkcmodfecins, chkcmodfecent
//   shacuadro34  "Cambio de Institución": chkcvalcamint with cmbcinstudest, chkcvalinstor
//                with cmbcinstuorig
//   cmgmantenimie1
// The ticks follow the rules of LabourConditionRules.h while editing.
#include "LabourConditionRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class FormGroup;
class checkboxqx;
class cmbingrsql;
class cmgmantenimie;
class txtcuecont;
class txttexcarc;

class asfpcondla : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit asfpcondla(QWidget* parent = nullptr);

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    // The ticks of the rules as the screen shows them.
    labour::Ticks ticks() const;

    // Loads the condition whose code is `key` (the first one after it when there is none,
    // the first of all when it is empty) and shows it.
    void met_ingredatbus(const QString& key);
    // The account box on leaving: shows the account's description; a heading account is
    // refused with its message (false, the focus stays); an account the chart does not
    // hold leaves the description empty.
    bool met_buscadetcta();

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
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;

private:
    void buildControls();
    bool loadList(const QString& cursor, const QString& sql, const QString& failure, const QStringList& boxes);
    void userTicked(labour::Tick which);
    void showTicks(const labour::Effects& e);
    void applyEnabling();
    bool leaveCode();
    // 1 the account is a posting account of the chart, 0 it is not (or is not there),
    // -1 the read failed; its description in `description`.
    int postingAccount(const QString& account, QString* description, bool* heading);
    QString paddedCode() const;
    checkboxqx* tick(labour::Tick t) const;
    void firstEntry(const char* list);
    // A new condition proposes the first member condition by name; ticked as a leaving
    // condition it proposes one that no entry condition gives (leavingStatus), until the
    // user chooses the status himself.
    void proposeStatus();
    QString leavingStatus();
    bool m_statusChosen = false;

    template <class T>
    T* control(const char* name) const {
        return m_form.get<T>(QString::fromLatin1(name));
    }

    FormGroup* m_set = nullptr;
    cmgmantenimie* m_grp = nullptr;
    FieldForm m_form;
    txttexcarc* txtccondlabor = nullptr;
    txtcuecont* txtccuenconta = nullptr;
    txttexcarc* txtdesccuenconta = nullptr;
};
