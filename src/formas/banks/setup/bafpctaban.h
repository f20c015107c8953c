#pragma once
// Bank accounts: the screen of bactasbanc on the maintenance group cmgmantenimie, with
// its own set of cursors. It creates and deletes accounts and edits every column of one
// but the bank, the number, the currency and the balances that bank documents move.
// While the restriction of accounts to users is on (AccountScope), it navigates and
// searches only the signed-in user's accounts.
//
// Which columns it reads and writes follows the installation (BankAccountRules.h), and
// which controls are open follows the lock table there, over the mode, the accounting
// parameter cmodctacon and the bank security parameters, read when an edit begins.
// Counters and the reconciliation period and balances are written by an update only
// when the user changed them and they still hold the value shown; entries per
// transaction, the closing entry and the reconciliation date only when the account is
// created. Deleting the bank's default account clears that default.
//
// Controls (objectName: column): the heading cmbbanco ccodibanca, txtctabanca cctabancar,
// txtcCtaBcaCom cctabcacom, Txttiuc nnumeroiuc, txtanombre cbenefbanc, cmbmoneda
// ccodmoneda, cnumclient; the ledger txtctacont, txtctasob, txtctatra, ccuentarev with
// their searches cmdbusqueda, cmdbusqueda1, cmdbusqueda2, Command3, and cmbasiento
// ctipasient; the balances txtsaldoactu, txtcktransito, txtmontotran, txtmontosobr; the
// reconciliation txtsaldoant, txtsaldolibro, txtmesconci, txtanoconci, txtfecha; the
// counters and per-type options of the matrix (txtcheques ... chkmodfcom), txttransfer,
// nconslotck, txtnconsci, txtnconsdi; the options chkconti ... Chkupdconsec, opgmovdefa,
// chk_cusaformat with cboFormatos; the tip label lbtDescripTip; cmgmantenimie1.
#include "BankAccountRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/AccountScope.h"

#include <optional>

class QLabel;
class cmbingrsql;
class cmgmantenimie;
class txtcuecont;

class bafpctaban : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit bafpctaban(QWidget* parent = nullptr);

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    template <class T>
    T* get(const QString& name) const {
        return findChild<T*>(name);
    }
    // Set when the screen opens.
    QString prp_cuticueusu() const { return m_scope.isOn() ? QStringLiteral("S") : QStringLiteral("N"); }
    bool prp_iuc() const { return m_switches.iuc; }
    bool prp_cusaformat() const { return m_switches.format; }
    const QStringList& columnList() const { return m_columns; }
    // The state the lock table is applied with now.
    banks::AccountLockState lockState() const;

    // Locks or opens "Opera Inv.Temporales": locked once the account works with
    // investments (an investment balance, or an investment counter above 0).
    void met_inversion();

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procposbor(MaintenanceAction a) override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;

private:
    void build();
    void connectEvents();
    // Reads the settings an edit follows (accounting and security parameters).
    void readSettings();
    void applyLocks();
    void showIuc();
    void showInvestmentCounters(bool shown);
    // Step 6: the controls' events.
    void overdraftClicked();
    void investmentsClicked();
    bool leaveOverdraftAmount();
    bool leaveMonth();
    bool leaveLedgerAccount(txtcuecont* box, bool clearWhenMissing);
    bool leaveAnnulmentAccount();
    // The values of the statements.
    Value columnValue(const QString& column, bool forInsert) const;
    Value shownValue(const QString& column) const;
    bool postingAccountsValid();

    cmgmantenimie* m_grp = nullptr;
    FieldForm m_form;
    QLabel* m_tip = nullptr;
    cmbingrsql* m_banks = nullptr;
    cmbingrsql* m_currencies = nullptr;
    cmbingrsql* m_entryTypes = nullptr;
    cmbingrsql* m_formats = nullptr;
    AccountScope m_scope = AccountScope::unrestricted();
    banks::BankAccountSwitches m_switches;
    QStringList m_columns;
    GuardedColumns m_guard;
    // Settings read when the edit began.
    std::optional<bool> m_ledgerChanges;
    bool m_securityRead = false;
    banks::AccountLockState m_settings;
    bool m_overdraftRefused = false;
    // The mode the controls are set for: the group enters it once its callback is done.
    banks::AccountMode m_editMode = banks::AccountMode::Browse;
};
