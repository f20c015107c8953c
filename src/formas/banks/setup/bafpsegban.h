#pragma once
// The bank security parameters: the one row of gesegurban on the one-row maintenance
// group cmgmantsim (modify and save only). The row switches what the bank screens let a
// user change and see, the day windows of the cheque processes, where transfer files
// go and which consecutive they take. The optional columns of newer databases are each
// read and written only when the column exists (and the host-to-host pair only for
// client 0444); the pergensoli box shows for client 0094 alone, its value kept elsewhere.
//
// Controls (objectName: column): chkcsegurbanc, txtnnumdiarei, txtnnumdiaren,
// chkcutifecliq, chkcocultsald, chkcligaasoci, chkcmodconcil, chkcmodsalcon,
// txtnnumdiaent, chkcmodicuent, txtnlongcuent, txtcrutatrans with cmdrutatrans,
// txtnmindiacie, txtccartatran, txtcrutadocum with cmdrutadocum, chkcordengene,
// chkcenviaword, chkcgenuniant, chkcuticonftr, chkcagrectaas, chkpergensoli,
// chkcnofechsup, chkcactimaest, chkcusaconh2h with txtnconsech2h; the frame
// fraSeguridad " Seguridad Bancaria " and the group cmgmantsim1.
#include "BankSecurity.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class QGroupBox;
class cmgmantsim;

class bafpsegban : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit bafpsegban(QWidget* parent = nullptr);

    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    const banks::BankSecuritySwitches& switches() const { return m_switches; }
    // The folder the transfer folder's browse button starts in when the path is empty.
    static QString outgoingFolder();
    // The folder of the template's browse button, which takes only a template inside it:
    // the installation's letter templates (TemplatePicker::installationFolder) when that
    // folder exists, else the application's data folder.
    static QString lettersFolder();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;

protected:
    bool load() override;

private:
    void build();
    void browseFolder();
    void browseTemplate();
    void templateToggled(bool on);
    // The host-to-host consecutive the database holds now; nothing when it cannot be read.
    std::optional<qint64> storedHostToHost() const;

    cmgmantsim* m_grp = nullptr;
    QGroupBox* m_frame = nullptr;
    FieldForm m_form;
    banks::BankSecuritySwitches m_switches;
    QStringList m_columns;
    // Read when the screen opens, for the screens that follow its settings.
    QString prp_cocultsald, prp_cligaasoci, prp_cagrectaas;
};
