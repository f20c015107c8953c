#pragma once
// The payment-request screen: one request ("ORD") at a time, its header and its ledger
// lines, walked in key order (account, type, number as a tuple) within the user's
// accounts. A form set: the main form with the maintenance group Cmgmantedetalle1 on
// baencadocu/badetadocu, the information form FrmInforma and the annulment dialog
// "Anulación de Ordenes" (frmanula), both hidden until called.
//
// Opening: where cost centres affect banks the screen bafporden5 opens in its place; the
// currencies, the accounts per user, the accounting parameters, the banks with request
// accounts (none: "No posee Cuentas que permitan ingresar ordenes") and the linked-master
// probes must read, or the screen does not open. The header's events (the bank, account
// and type steps, the two dates) are the methods below; the annul button runs the
// annulment's refusals and opens the dialog.
//
// Controls (objectName): CboInstBancaria, CboCtaBancaria, CmbTipoDoc, TxtDocumen,
// TxtFecMovi, txtfecliq, CmbEstMovi, TxtNomBene, TxtNumOrde, CmbTipMone, TxtMonMovi,
// EdtDesMovi, Opgtipsolic, chkliga, cmd_nota; the balances TxtSaldBan, TxtSaldTra in
// fraSaldos; the banner lblAnulado in cntAnulado; CmdAnuMovi in OmGEscOpci; CmdConsult;
// the lines' grids GrdDetMovi and GrdDetMove with their totals.
#include "PaymentRequestRules.h"
#include "PaymentRequestSave.h"
#include "RequestReads.h"
#include "RequestTransferCheck.h"

#include "formas/banks/documents/BankDocumentFrame.h"
#include "formas/banks/movements/MovementReads.h"

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class RequestAnnulDialog;
class checkboxqx;

class bafpordene : public bankdocs::BankDocumentFrame {
    Q_OBJECT
public:
    explicit bafpordene(QWidget* parent = nullptr);
    ~bafpordene() override;

    RequestAnnulDialog* frmanula() const { return m_frmanula; }
    // What the shown request allows by its rules.
    bool modifyRule() const { return m_modifyRule; }

    // Shows the request of vpbc_valorllave (the first of the navigation when empty).
    bool met_ingredatbus();
    // The totals of the lines on screen, the difference box teal or red.
    void met_actuasaldos();
    // The account's currency and the rates of the movement date, the grid of the currency.
    void met_verifmoneda();
    // The account's book and transit balances into the header.
    void met_actsaldbatr();
    // The account's next request number into the number box; false when it cannot be read.
    bool met_verifdocume();
    void cargar_consecutivo();
    // The line check; false at the first bad line (told).
    bool met_verifmontos();
    // The chart search for the current line; false when the chosen account cannot be read.
    bool met_selcuecont();
    // The beneficiary's bank account for a transfer (member, or the linked masters).
    void met_validtrans();
    void met_validtransmaestro();
    // The lines' cost-centre distributions expanded; false (told) when one cannot be split.
    bool met_actdetalle();

    // The header's events: the bank (automatic when another method moved it), the account,
    // the document type, the movement and the liquidation dates. False keeps the focus.
    bool bankChanged(bool automatic);
    bool accountChanged();
    bool typeStep();
    bool movementDateLeft();
    bool liquidationDateLeft();
    // TxtMonMovi left: a negative amount refused, the bank line given the amount. False
    // keeps the focus.
    bool amountLeft();
    // Opgtipsolic chosen: the transfer check (client 0035 always, others while new).
    void kindChanged();
    // chkliga clicked: the link to a member (or, with the master feature, another master).
    void linkClicked();
    // The request on screen as the save takes it.
    requests::PaymentRequestInput requestInput();
    // The new and modify buttons' own handlers (client 0094's pergensoli).
    void onNewPressed();
    void onModifyPressed();
    // Opens the master-kind picker; tests put their own in (kind, or nothing on cancel).
    using MasterPicker = std::function<std::optional<QString>(QWidget* parent)>;
    void setMasterPicker(MasterPicker picker) { m_masterPicker = std::move(picker); }

    // CmdConsult: the information form; CmdAnuMovi: the annulment's refusals and dialog.
    void showInformation();
    void startAnnulment();

    // Screen state read by the methods above.
    requests::Period m_period;
    requests::DateSwitches m_dateSwitches;
    requests::Currency m_currency;
    requests::Totals m_totals;
    QString vpbc_imputmasca, vpbc_codasociad, vpbc_autoriza, vpbc_cuentacont;
    QString prp_cuticueusu = QStringLiteral("N"), prp_lnombasoci = QStringLiteral("N");
    QString prp_lnofechsup = QStringLiteral("N"), prp_cnofechsup = QStringLiteral("N");
    QString prp_existevistamaestro = QStringLiteral("N"), prp_cactimaest = QStringLiteral("N");
    QString prp_campoctipomaest = QStringLiteral("N"), prp_newcampo_cocompromi = QStringLiteral("N");
    QString prp_cagrectaas, prp_valormaestro, prp_tiporegistro, prp_maestroseleccionado, prp_clienteseleccionado;
    QString prp_ccuentcont, prp_llavebusqueda;
    qint64 vpbn_docuactual = 0;
    QString prp_ctipomovim;          // "I" new, "M" modify, empty otherwise
    Decimal vpbn_montomovim;         // the amount when the modification began
    QString prp_cctaconban;          // the bank account's ledger account (modify)
    Decimal m_previousAmount;        // the amount box's value when it was last left
    bool vpbl_tipoingres = false;
    bool vpbl_sobregirar = false;
    int vpbn_modifica = 0;
    bool linkedMasters() const;

    // Callbacks of the maintenance group.
    void met_iniciabarra() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_actudetalle() override;
    void met_actualiobjs() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    void met_imprimedats() override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;
    void unload() override;

private:
    class Host;
    void build();
    std::vector<QWidget*> buildSide(QWidget* parent);
    bool refuse(const QString& text, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Stop);
    bool readOpening();
    void fillBanks(const QString& bank);
    void fillAccounts(const QString& account);
    void showBalances(const Decimal& book, const Decimal& transit);
    void applySecurity();
    void applyPergensoli(const QString& failureText);
    QString currentBank() const;
    QString currentAccount() const;
    QDate movementDate() const;
    requests::RequestTransferInput transferInput() const;

    RequestAnnulDialog* m_frmanula = nullptr;
    std::unique_ptr<requests::RequestReads> m_reads;
    std::unique_ptr<movements::MovementReads> m_documents;
    requests::HeaderSwitches m_headerSwitches;
    bool m_columnListRead = true;
    Cursor m_centres;
    QFrame* cntAnulado = nullptr;
    QLabel* lblAnulado = nullptr;
    QLabel* lbltransit = nullptr;
    checkboxqx* chkliga = nullptr;
    QPushButton* cmd_nota = nullptr;
    bool m_modifyRule = false;
    bool m_annulRule = false;
    MasterPicker m_masterPicker;
    void installSave();
    void editStart();
    void applySecurityForEdit(bool visibilityRead);
    // Client 0094 while a request is entered or modified: pergensoli opens the link box
    // (the beneficiary from the linked member) or the name.
    void pergensoliForEdit(const QString& failureText);
};
