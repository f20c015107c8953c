#pragma once
// The member parameters ("Parámetros Especiales de Asociados"): the one row of asparamete
// and the statement-file extension of geparamgen on the one-row maintenance group
// cmgmantsim, in the application's shared set of cursors. The row is shown locked; modify
// unlocks each page's fields by its rules; the save checks the second cheque, the re-entry
// rule and a change of the key protection (the key process asfpencrip), then writes only
// the columns the user changed, the extension with them in the same transaction, and sets
// the installation's words for members and work units once the save is committed.
//
// Which columns exist and which fields show is fixed when the screen opens: the fifteen
// switches and the column list are MemberParamColumnList of the installation; the rows
// go to and from the fields through MemberParamReader and MemberParamWriter.
//
// Pages (paginas) and controls (objectName: column):
//   "Parámetros Especiales" (page1)  fraValores: txtcedula, txttipo, txtpago, txtdeduc,
//       txtinstitu, txtdivisi (its caption the work-centre word), txtentida, txtentra,
//       txtsale, txtpresup, txtenvio, txtcondic, txtnacion, cmbgrabafec; fraMaestro:
//       OpgCriterioBusca, the switches (chkcIgnoraVal, Chkcutiempres with Txtnidempresa,
//       chkEncriptCla, chk_foto, chk_chabcampca, chkBloqtrans, ChkImpTabPag, chkingaso,
//       Chkccleyusura, CHK_ccapacespe, chkcpermeneda, chkcbloqueinf), txtImagen,
//       txt_titboleta; fraCorreo: edtccommemail, txtnombre1, txtpuesto1, txtnombre2,
//       Txtpuesto2
//   "Condiciones Laborales" (page3)  cmbcondlae, cmbcondlas (never shown), opgcesasociad,
//       opgcescentrab
//   "Parámetros  Liquidaciones" (page4)  TXTCONSECUTIVO, the lists, chkusamasprocu with
//       cmdahcusto, the comments, edtMensaje, txtdetacorreo, the options, the second
//       cheque (chkdoscheq, ccuentacon with cmdbuscacta and cdescripc1, CboInstBancaria,
//       CboCtaBancaria), chkccambliqut with ccuentaliq, cmdccuentaliq, txtdescrip2 and
//       chkcusactains, the re-entry rule (Chkcreingcust, txtncantreing, txtdfecreingr)
//   "Estado de Cuenta" (page2)  chkfianzas, chkfiaxoper, chkdispon, CmbFormatoReporte,
//       cmbFormatoCorreo, TxtFormatoClave, Spnncaractere, txtCRUTASALID with cmdrutenvio,
//       txtDescrip, txtcrutaenvmo with cmdcrutaenvmo, cextencion, cemailcome, nbloquemai,
//       ntimertime, txtccuentadon with cmdccuentadon, txtcrutaadicional with
//       cmdcrutaadicional
//   lbttips "Tips:" and lbtmensaje (the tip line), cmgmantsim1.
#include "MemberParamColumnList.h"
#include "MemberParamLists.h"
#include "MemberParamMapping.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/Installation.h"

#include <optional>

class QLabel;
class QTabWidget;
class cmgmantsim;

class asfpparame : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
    Q_PROPERTY(bool prp_estadoproc MEMBER prp_estadoproc)
public:
    // The installation is the signed-in one unless a test gives another.
    explicit asfpparame(QWidget* parent = nullptr, std::optional<Installation> in = std::nullopt);

    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    QTabWidget* pages() const { return m_pages; }
    const MemberParamColumnList& columnList() const { return *m_list; }
    const MemberParamSwitches& switches() const { return m_list->switches(); }
    // The state of the key protection box when the modification began.
    bool prp_encriptcla = false;
    // Set by the key process screen when it has done its work.
    bool prp_estadoproc = false;
    // The custody-products feature of Usp_Gen_Asociados_GetProductosCus_Filter: "N" on.
    QString prp_cprodujoin;

    // Opens the key process window (the direction) and answers whether it did its work;
    // tests replace it.
    std::function<bool(int direction)> runKeyProcess;

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;

protected:
    bool load() override;
    bool init() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildLabourPage();
    QWidget* buildLiquidationPage();
    QWidget* buildStatementPage();
    FieldPanel* panel(QWidget* frame, std::vector<Field> fields, int columns = 1);
    void connectRules();
    void fillLists();
    void applyVisibility();
    void readCustodyFeature();
    MemberParamValues shownValues() const;

    // Page rules (asfpparame_rules.cpp).
    void pensionToggled();
    void manualSalaryToggled();
    void secondChequeToggled();
    void contributionToggled();
    void moreCustodyToggled();
    void reentryToggled();
    void bankChosen();
    void reloadBankAccounts(const QString& bank);
    bool leaveReentryCount();
    bool leaveAccount(const QString& box, const QString& description, const QString& button);
    void showAccountDescription(const QString& box, const QString& description);
    bool leaveDonationsAccount();
    void openCustodyPairs();
    void browseFolder(const QString& box);
    void browseAttachment();
    QString extension() const;

    // Save checks (asfpparame_save.cpp).
    bool checkSecondCheque();
    bool checkReentry();
    bool checkKeyProtection();
    bool refuse(const QString& text, const QString& title, const QString& focus = {});

    template <class T>
    T* control(const char* name) const {
        return m_form.get<T>(QString::fromLatin1(name));
    }
    bool ticked(const char* name) const;

    Installation m_installation;
    std::optional<MemberParamColumnList> m_list;
    std::vector<StatementFormat> m_formats;
    MemberParamLists m_lists;
    cmgmantsim* m_grp = nullptr;
    QTabWidget* m_pages = nullptr;
    QLabel* lbtmensaje = nullptr;
    FieldForm m_form;
    // Whether the liquidation number's box was open in this modification.
    bool m_consecutiveOpen = false;
    // The extension as read when the row was shown.
    QString m_loadedExtension;
};
