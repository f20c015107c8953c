#pragma once
// A member's products: the instances of savings and contribution products a member holds
// (dededucaso), on the maintenance group cmgmantenimie, walked in the order of member,
// product and number. The screen is the maintenance form FrmDedAsoc with its three
// look-up windows, kept for its life and hidden until called, the form disabled while one
// is shown: FrmBusqAso (members: browse from the group's search, or pick for a new
// instance), FrmbusqDed (the products the member may hold) and Frmbuscuen (posting
// accounts, for the principal or the interest account).
//
// Controls: TxtCodAsoc with CmdBusqAso, TxtNomAsoc, CmbDeducci with CmdBusqDed,
// TxtDescrip, OpGTipDedu (1 "Cuota", 2 "Porcentaje"), TxtMontCuo, TxtPorcent, TxtFecinic,
// OpGTipPlaz (1 "Plazo", 2 "Periodo", 3 "No maneja plazo/periodo"), SpNPlazDed,
// TxtFecFina, TxtCueCont with CmdBusqCue, TxtCueInte with CmdBusqCuI.
//
// A new instance takes the member's highest number of the product plus one, found
// inside the save's transaction (the member's row claimed first, so two workstations
// never take one number), and its opening movement "APER" is written in the same
// transaction: a failure of either rolls both back. A change writes the description
// alone; an instance with any movement but its opening one is never deleted.
#include "MemberProductRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <memory>

class cmgmantenimie;
class cmbingrsql;
class frmbuscuen;
class frmbusquesql;
class optiongroupqx;

class defpdedaso2 : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit defpdedaso2(QWidget* parent = nullptr);
    ~defpdedaso2() override;

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    frmbusquesql* memberLookup() const;
    frmbusquesql* productLookup() const;
    frmbuscuen* accountLookup() const;
    // The products offered (CurDeducci_0015).
    Cursor& products();

    // Screen state.
    bool vpbl_bandincmod0015 = false;   // a new instance is being entered
    QString vpbc_cnumdeducc0015;        // the number the new instance took
    int vpbn_busasociad0015 = 1;        // member look-up: 1 browse, 2 pick
    int vpbn_buscuencon0015 = 1;        // account look-up: 1 principal, 2 interest

    // The look-ups, as their buttons open them.
    void openMemberLookup(int mode);
    void openProductLookup();
    void openAccountLookup(int which);

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;
    bool met_validborrar() override;
    bool met_procposbor(MaintenanceAction a) override;
    void onSearch() override;

    // The installation's word for a member, with a blank on each side.
    static QString memberWord();
    static QString hasMovementsMessage();

protected:
    bool load() override;
    void unload() override;

private:
    void build();
    void buildLookups();
    bool loadProducts(const QString& condition, const Params& params);
    bool loadProductsForMember();
    // Leaving or picking: the member id typed, the product chosen.
    bool memberEntered();
    void productPicked();
    void termKindChanged();
    bool leaveAmount(const QString& box);
    bool leaveStart();
    bool leaveEnd();
    bool leaveMonths();
    bool leaveAccount(const QString& box);
    int productRow() const;
    savings::instances::ProductRules chosenRules() const;
    optiongroupqx* quotaKind() const;
    optiongroupqx* termKind() const;
    // Movements of the shown instance other than its opening one: 1 some, 0 none, -1 the
    // read failed.
    int otherMovements() const;
    void lockAll();

    cmgmantenimie* m_grp = nullptr;
    FieldForm m_form;
    std::unique_ptr<frmbusquesql> m_memberLookup;
    std::unique_ptr<frmbusquesql> m_productLookup;
    std::unique_ptr<frmbuscuen> m_accountLookup;
    QString m_mask;
    QString m_condition;   // the member's condition
};
