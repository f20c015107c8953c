#pragma once
// Custody entities ("Localidades", crcodcusto): the places or institutions that keep the
// guarantee documents of loans, internal or external, with a ledger account to debit, one
// to credit and an entry type. A catalogue on cmgmantenimie with the code zero-filled to
// four characters.
//
// The two accounts open on new and modify only while the accounting parameters let the
// auxiliary modules change ledger accounts (coparametr.cmodctacon "S", read afresh each
// time; a failed read keeps them locked). Leaving an account box with an account that is
// not a posting account of the chart empties it and opens the account search. A save with
// a required value missing names it; an entity that a custody location names is not
// deleted (nor when the locations cannot be read).
//
// Controls (objectName: column): txtcodigo ccodcustod, txtnombre cnomcustod, opgestatus
// cstatcusto ("Interno" I / "Externo" E), txtcuentadb ccuencondb (with its search cmdcuentadb
// and the description txtdescuentadb), txtcuentacr ccuenconcr (cmdcuentacr, txtdescuentacr), cmbtipasien
// ctipasient (entry types usable by the auxiliary modules).
#include "clases/forms/CatalogueScreen.h"

class botonbuscacuenta;
class txtcuecont;
class QLineEdit;

class crfplocali : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfplocali(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

private:
    struct AccountBox {
        txtcuecont* box = nullptr;
        botonbuscacuenta* search = nullptr;
        QLineEdit* description = nullptr;
    };
    AccountBox accountBox(const QString& name) const;
    void showDescription(const AccountBox& a) const;
    bool leaveAccount(const AccountBox& a);
    // Opens or locks the two accounts from the accounting parameters, emptying them first
    // when `clear`.
    void openAccounts(bool clear);

    AccountBox m_debit;
    AccountBox m_credit;
};
