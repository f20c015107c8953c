#pragma once
// The bank-movements screen: one bank document at a time, its header and its ledger lines,
// walked in key order (account, type, number) within the user's accounts, found with the
// search bafpbusdoc, printed, and saved through BankDocumentSave. A form set: the main form
// with the maintenance group Cmgmantedetalle1 on baencadocu/badetadocu, the information
// form FrmInforma and the annulment form (hidden; the annulment plugs into annulHandler()).
//
// Controls (objectName): CmbTipBanc, CmbCueBanc, CmbTipoDoc, TxtDocumen, TxtNumOrde,
// TxtFecMovi, CmbEstMovi, CmbTipMone, TxtMonMovi, TxtNomBene, EdtDesMovi, txtCtaBancari,
// TXTcrefebanca, TxtNumeAsiento; the balances TxtSaldBan, TxtSaldTra, TxtSaldInv in
// fraSaldos; TxtTotDebe, TxtTotHabe, TxtDifSald, TxtTotline, TxtActline, TxtDetalle; the
// grids GrdDetMovi (local currency) and GrdDetMove (another currency); the markers
// lbltransit (in cntTransit), lblAnulado (cntAnulado), conForaneo, lblreimpre (CntReimpre),
// Lbltipdocu, cntcdatosndb with TxtEstNdb and TxtLoteNdb; chkligma, chkligprov,
// chknoligar, chkNegociable; CmdAnuMovi in OmGEscOpci; CmdConsult.
#include "BankDocumentHeader.h"
#include "MovementReads.h"
#include "MovementRules.h"

#include "formas/banks/documents/BankDocument.h"
#include "formas/banks/documents/BankDocumentFrame.h"
#include "services/AccountScope.h"

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class checkboxqx;

class bafpmovban : public bankdocs::BankDocumentFrame {
    Q_OBJECT
public:
    explicit bafpmovban(QWidget* parent = nullptr);
    ~bafpmovban() override;

    const movements::MovementSwitches& switches() const { return m_switches; }
    movements::MovementReads& reads() { return *m_reads; }
    QWidget* frmanula() const { return m_frmanula; }
    // The lines on screen (lines()) hold cdocurefer as stored and crefemostr as the grid
    // shows it. The list of the type box as built last:
    const movements::CodeList& typeList() const { return m_typeList; }

    // Shows the document of the current key (vpbc_valorllave); a key outside the user's
    // accounts is refused with a message and changes nothing. False when nothing is shown.
    bool met_ingredatbus();
    // The beneficiary's bank account into txtCtaBancari: kind "1" a member (or the
    // document's client), "2" a supplier.
    void met_cargacuent(const QString& id, const QString& kind = QStringLiteral("1"));
    // Fills FrmInforma from the document shown and shows it, locking the main form.
    void showInformation();

    // What the annul button does (the annulment form plugs in here); nothing by default.
    using AnnulHandler = std::function<void(bafpmovban& screen)>;
    static void setAnnulHandler(AnnulHandler handler);
    static const AnnulHandler& annulHandler();

    QString prp_llavebusqueda;    // the key the search answered last
    QString prp_codprovee;
    QString vpbc_codasociado;
    QString prp_cagrectaas;
    bool prp_lmonelocal = true;
    int vpbn_modificar = 0;
    bool vpbl_tipoingres = false;
    bool vpbl_tipomovimi0003 = true;
    Decimal vpbn_montomovim;

    // --- Entering a document: the field checks, the beneficiary's links and the import
    // (bafpmovban_entry.cpp).
    // New's question answered Yes: copy a document found with the search into the new one.
    void importDocument();
    // The bank data of an unlinked beneficiary, held while "No Ligar Maestro" is ticked.
    const std::optional<bankdocs::UnlinkedBeneficiary>& unlinkedBeneficiary() const { return m_unlinked; }
    bool prp_noligamaestro = false;
    bool prp_cargadesc = false;
    bool prp_nuevomov = false;
    QString prp_cincfecbco = QStringLiteral("N");
    Decimal vpbn_tipcambven, vpbn_tipcambcom;
    // Opens the members' bank-account screen on a member and waits for it; false when it
    // did not open or the user cancelled. Tests replace it.
    using MemberAccountsOpener = std::function<bool(const QString& member, QWidget* parent)>;
    static void setMemberAccountsOpener(MemberAccountsOpener opener);
    // The members' bank-account screen through the opener set (other bank screens use it).
    static bool openMemberAccounts(const QString& member, QWidget* parent);
    // Opens bafpinsinct on the document's account and bank; tests replace it.
    using UnlinkedOpener = std::function<std::optional<bankdocs::UnlinkedBeneficiary>(
        const QString& account, const QString& bank, bool bankInCcodbancas, QWidget* parent)>;
    static void setUnlinkedOpener(UnlinkedOpener opener);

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
    void build();
    std::vector<QWidget*> buildMarkers(QWidget* parent);
    // The header chain of a new document: the bank's accounts, the account's types, the
    // type's number, status, open boxes and line 1. False when a read failed (told).
    bool bankStep(bool plb_cambioauto);
    bool accountStep(bool plb_cambioauto);
    bool typeStep(bool plb_cambioauto);
    void setLocked(bool locked);
    void fillTypeBox(bool afterCancelOrSave);
    void fillAccountBoxes(const QString& bank, const QString& account);
    void applySecurity(const movements::MovementReads::Security& s, bool readOk);
    void showMarkers(const movements::DocumentState& d, qint64 number);
    void showBalances(const Cursor& account);
    void clearMarkers();
    void refreshTotals();
    bankdocs::DocumentInput documentInput() const;
    // A new deposit whose number was typed over the counter's: the user's answer to
    // whether the deposit counter follows it; every other document, true.
    static bool depositCounterFollows(const bankdocs::DocumentInput& d);
    bool refuse(const QString& text, const QString& title = QStringLiteral("Mensaje del sistema"));
    std::optional<Params> parseKey(const QString& text) const;

    // Entering a document (bafpmovban_entry.cpp).
    class Transfer;
    void connectEntry();
    bool leaveNumber();
    bool leaveDate();
    bool leaveAmount();
    void leaveDescription();
    void linkMember(bool checked);
    void linkSupplier(bool checked);
    void noLink(bool checked);
    void beneficiaryCheck(bool plb_cambioauto);
    void met_verifmoneda();
    void met_actsaldbatr();
    void setLineOne(const QString& ledger);
    void prepareModify();
    void askImport();
    std::optional<bankdocs::UnlinkedBeneficiary> m_unlinked;
    QString m_lineOneAccount;     // line 1's ledger account as the amount check chose it

    QWidget* m_frmanula = nullptr;
    std::unique_ptr<movements::MovementReads> m_reads;
    movements::MovementSwitches m_switches;
    movements::CodeList m_typeList;
    Cursor m_costCentres, m_accountRow;
    QFrame *cntTransit = nullptr, *cntAnulado = nullptr, *CntReimpre = nullptr, *cntcdatosndb = nullptr;
    QLabel *lbltransit = nullptr, *lblAnulado = nullptr, *conForaneo = nullptr, *lblreimpre = nullptr, *Lbltipdocu = nullptr;
    QLabel *TxtEstNdb = nullptr, *lblLoteNdb = nullptr, *TxtLoteNdb = nullptr;
    checkboxqx *chkligma = nullptr, *chkligprov = nullptr, *chknoligar = nullptr, *chkNegociable = nullptr;
    bool m_annulRule = false;
    bool m_typesAfterCancel = false;
    movements::AccountTypeSettings m_typeSettings;
    movements::TypeProposal m_proposal;
};
