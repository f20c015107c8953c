#pragma once
// The members' bank accounts (asctasbanc): a MemberRowScreen in a modal window that stays
// on top while it is active, opened from the menu or, with a member id, by the bank
// movements and the payment requests when a member has no account at the institution of
// a transfer; closing hands back true, and the caller reads the member's accounts again.
//
// The key is the member, the account type, the member bank and the account number. The
// IBAN, the bank for transfer files (client 0498) and the IUC (client 0163) are read and
// written only where their column exists and their switch is on (MemberAccountRules).
//
// Controls (objectName: column), after the member's (MemberRowScreen):
//   txtcctabancas "Número de Cuenta:", cmbctipoctaba "Tipo de Cuenta", cmbccodbanca
//   "Institución Bancaria", cmbccodmoneda "Moneda", opgccuentadef "Cuenta por Defecto"
//   ("Sí" / "No"), txtcctabancli "Cuenta Cliente:", chkcusactacli "Utilizar Cuenta
//   Cliente" and cmbccodbancli "Institución Bancaria Cliente" (client 0015),
//   txtccuentiban "IBAN:", txtnnumeroiuc "IUC:", cmbccodbancas "Institución Bancaria"
//   (banks for transfer files).
#include "MemberAccountRules.h"
#include "MemberRowScreen.h"

#include "services/Installation.h"

class asfpctaban : public MemberRowScreen {
    Q_OBJECT
public:
    explicit asfpctaban(QWidget* parent = nullptr, std::optional<Installation> in = std::nullopt);

    const memberaccounts::Switches& switches() const { return m_switches; }
    // Whether the IUC is asked for the row as the controls hold it.
    bool iucAsked() const;
    // The client account's length read when its box last took the focus (0 no limit).
    int clientAccountLength() const { return m_clientLength; }

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;
    bool init() override;
    void openMemberSearch() override;
    void memberChosen() override;

private:
    void loadLists();
    void connectRules();
    memberaccounts::Account account() const;
    void showIuc();
    void applyLetters();
    void defaultChosen();
    // The default per institution: a second default account at the institution turns the
    // option to "No" with the message. False when the read failed.
    bool checkDefaultAtInstitution();
    bool leaveMember();
    bool leaveClientAccount();
    bool leaveBankList();
    void clientAccountToggled();
    void cancelEdit(const QString& text);
    bool refuse(const QString& text, const QString& title, Dialogs::Icon icon, QWidget* focus = nullptr);

    Installation m_installation;
    memberaccounts::Switches m_switches;
    memberaccounts::Key m_original;   // the row the modification began with
    int m_clientLength = 0;
};
