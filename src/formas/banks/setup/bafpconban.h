#pragma once
// Document-type options of a bank account: for one existing account at a time, the next
// number of each document type and of each annulment type, and the per-type options
// (number typed, date typed when including, date changed when modifying). The voucher
// options are shown locked and written back as they are. A counter the user changed is
// written only while the account still holds the number shown, so a document saved
// meanwhile keeps its number.
//
// Controls: the identity of AccountSubsetScreen; the grid txtcheques, txtdepositos,
// txtncre, txtndeb, txtorden (next numbers), txtanulck, txtanuldep, txtanulncd,
// txtanulndb, txtanulorden (annulments), chkemidep, chkemincd, chkemindb (vouchers),
// chkmoddep, chkmodncd, chkmodndb, chkincck ... chkincord, chkmodfck ... chkmodford.
#include "AccountSubsetScreen.h"

#include "clases/maintenance/GuardedColumns.h"

class bafpconban : public AccountSubsetScreen {
    Q_OBJECT
public:
    explicit bafpconban(QWidget* parent = nullptr);

    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;

protected:
    QStringList columns() const override;

private:
    GuardedColumns m_guard;
};
