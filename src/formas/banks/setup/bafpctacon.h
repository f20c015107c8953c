#pragma once
// Ledger links of a bank account: for one existing account at a time, its ledger,
// temporary-investments and overdraft accounts, the entry type of its journal entries
// and the two flags that decide when its entries are written (per document, or by the
// closing process). The flags exclude each other on the screen. The holder's name may
// be changed here only while the accounting parameter cmodctacon is not "S".
//
// Controls: the identity of AccountSubsetScreen (txtanombre up to 40 characters);
// txtctacont ccuentacon, txtctatra ccuentatra, txtctasob ccuentasob with their searches
// cmdctacont, cmdctatra, cmdctasob; cmbasiento ctipasient; chkaplasi caplasiban,
// chkcgenasicon cgenasicon.
#include "AccountSubsetScreen.h"

class txtcuecont;

class bafpctacon : public AccountSubsetScreen {
    Q_OBJECT
public:
    explicit bafpctacon(QWidget* parent = nullptr);

    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;

protected:
    QStringList columns() const override;
    bool load() override;

private:
    // A flag ticked locks the other; both unticked leave both open.
    void applyFlags();
    bool leaveAccount(txtcuecont* box);
};
