#pragma once
// Banks: the catalogue of bainstbanc on the maintenance group cmgmantenimie (print
// hidden). A bank carries its contact data, the transfer-file format (required) and the
// cheque-authorisation format of its files, and two defaults the bank documents rely on:
// the one default bank (cescogeban "S") and each bank's default account.
//
// Controls (objectName: column):
//   txtccodibanca  ccodibanca, four digits padded with "0"; txtcnombbanca, txtcdirebanca,
//   txtctelebanca, txtctfaxbanca, txtcaparbanca, txtcemailbanc, txtccontaban1..3;
//   spnnlongcuent nlongcuent; txtcnumclient cnumclient; opgcescogeban cescogeban ("Si",
//   "No"); cmbcctabancar cctabancar (the bank's accounts); txtcnombcorto; cmbccodformba
//   (baformato) and cmbccodcheque (baformatc), code and routine; txtcidswiftaba;
//   chkcletrasecb cletrasecb (shown for client 0017 only, its value kept elsewhere).
//
// The format tables are read whole into the two lists when a bank is created or
// modified (met_cargaformbanc); a bank shown lists only its own formats. The one-default
// rule is applied when the edit starts and again inside the save's transaction.
#include "clases/forms/CatalogueScreen.h"

class cmbingrsql;
class optiongroupqx;

class bafpbancos : public CatalogueScreen {
    Q_OBJECT
public:
    explicit bafpbancos(QWidget* parent = nullptr);

    // Both format tables whole into the two lists, nothing chosen; a failed read stops
    // loading (the statement goes to the clipboard), leaving the lists as far as they got.
    void met_cargaformbanc();

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;

protected:
    bool moreSaveChecks() override;
    CodeOutcome emptyCodeLeft() override;
    CodeOutcome checkCode(const QString& code) override;
    void codeAccepted() override;

private:
    // The default bank: its code and name (empty when none); false when the read failed.
    bool readDefaultBank(QString* code, QString* name) const;
    // The default options open or locked by the one-default rule, with their tips.
    void applyDefaultRule(bool modifying);
    // The bank's accounts into the default-account list; the number of accounts, -1
    // when the read failed.
    int loadAccounts(const QString& bank);
    bool leaveName();

    cmbingrsql* m_accounts;
    cmbingrsql* m_transferFormats;
    cmbingrsql* m_chequeFormats;
    optiongroupqx* m_default;
    bool m_lettersShown = false;
};
