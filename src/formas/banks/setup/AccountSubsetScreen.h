#pragma once
// The two screens that change a subset of an existing bank account's columns (the
// document-type options bafpconban and the ledger links bafpctacon): a form set holding
// one plain screen with the maintenance group cmgmantenimie over bactasbanc, new,
// delete and print hidden. Both show the account's identity locked (bank, number,
// currency, holder's name), reach every account the user may work with (AccountScope)
// in number order and search accounts by number or holder's name.
//
// Controls of the identity: cmbbanco ccodibanca, txtctabanca cctabancar, cmbmoneda
// ccodmoneda, txtanombre cbenefbanc; the group cmgmantenimie1.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/AccountScope.h"

class QVBoxLayout;
class cmbingrsql;
class cmgmantenimie;

class AccountSubsetScreen : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    const AccountScope& scope() const { return m_scope; }

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void onSearch() override;

protected:
    AccountSubsetScreen(const QString& screen, const QString& caption, const QString& searchTitle,
                        int nameLength, QWidget* parent);
    // The columns the group reads (the identity's among them).
    virtual QStringList columns() const = 0;
    bool load() override;

    // The derived screen's panels go into the frame below the identity, in its layout.
    QWidget* body() const { return m_body; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
    // Finishes the screen once the derived panels are in: typing and the keyboard order.
    void finish();
    // "Los Datos puestos en " + the label + " no son validos o falta Información".
    static void refuseMissing(const QString& label);
    // The identity's assignments, as shown.
    ColumnValues identity() const;

    FieldForm m_form;

private:
    cmgmantenimie* m_grp = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QString m_searchTitle;
    AccountScope m_scope = AccountScope::unrestricted();
};
