#pragma once
// The change of product for one member: a thin screen over ProductChangeModel (the
// member, the two instances, the amounts, the charges and the checks) and
// ProductChangeRun (the posting run); after a committed run it prints the voucher
// "derecampro" and looks the member up again.
//
// Controls (objectName): txtcidasociad with cmdbusqueda and Botoninfoaso1, txtcnombreaso,
// CmbOrigen, nmtoprinci, nmtointere, CmbDestino, nmtoprinci1, nmtointere1, ChkPrincipal,
// TxtMtoPrincipal, ChkInteres, TxtMtoInteres, chkcapitaliza, chkccobrariva,
// txtnMtoCargos, txtipoc1, the panel CntAplica (LblOrigen, LblDestino, TxtMtoPOrig,
// TxtMtoIOrig, TxtMtoPDest, TxtMtoIDest), EdtComentario, the note clscomentario1,
// CmdAplica and Cmdsalirforma1.
//
// The voucher is created and released as the whole products area does with a report it
// does not show: it goes straight to the workstation's default printer, with no preview
// and no print dialog.
#include "ProductChangeModel.h"
#include "clases/forms/frmformsimple.h"

#include <memory>

class FieldPanel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class botoninfoaso;
class botonprocesa;
class checkboxqx;
class cmbingrsql;
class txtdetalle;
class txttexcarc;

class DEFPCAMPRO : public frmformsimple {
    Q_OBJECT
public:
    explicit DEFPCAMPRO(QWidget* parent = nullptr);
    ~DEFPCAMPRO() override;

    savings::productchange::ProductChangeModel& model() { return *m_model; }
    // The server's procedures and switches (tests install fakes before start()).
    void setServer(savings::productchange::Server server);
    void setInstallation(Installation installation);

    Cursor cur_campro;
    QString ctipasient, cnumasient, cmensaje;

    // The search button's click.
    void searchMember();
    // The run button: the checks, the question, the run, the voucher and the member again.
    void runChange();
    // The voucher of the committed change; false when nothing was printed.
    bool comprobante();

protected:
    bool init() override;

private:
    void refresh();
    void fillList(cmbingrsql* list, const std::vector<savings::productchange::InstanceChoice>& items, int chosen);

    savings::productchange::Server m_server;
    std::optional<Installation> m_installation;
    std::unique_ptr<savings::productchange::ProductChangeModel> m_model;
    FieldPanel* m_panel;
    txttexcarc* m_id;
    txttexcarc* m_name;
    botoninfoaso* m_info;
    cmbingrsql* m_origin;
    cmbingrsql* m_destination;
    txtdetalle *m_oP, *m_oI, *m_dP, *m_dI, *m_p, *m_i, *m_charges, *m_rate;
    checkboxqx *m_chkP, *m_chkI, *m_capitalise, *m_incomeTax;
    QLabel *m_withdrawal, *m_deposit;
    txtdetalle *m_panelOP, *m_panelOI, *m_panelDP, *m_panelDI;
    QPlainTextEdit* m_comment;
    botonprocesa* m_run;
    bool m_refreshing = false;
};
