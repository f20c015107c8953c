#pragma once
// The members' vehicles (asvehiasoc): a MemberRowScreen in a window that stays on top
// while it is active, from the menu (every member's vehicles) or with a member id (that
// member's only). A vehicle is its member and plate, which are also the table's key; a
// modify changes neither (a vehicle that changes plate is deleted and entered anew). The
// member record's vehicle flag is not touched here.
//
// Controls (objectName: column), after the member's (MemberRowScreen):
//   txtcnumeplaca "Placa del Vehículo:", txtcmarcavehi "Marca del Vehículo:",
//   spncmodeloveh "Modelo del Vehículo:" (1850 to 3000), txtcnumseriev "Serie del
//   Vehículo:", txtctipovehic "Tipo del Vehículo:", edtccaracvehi "Caract. del Vehículo:".
#include "MemberRowScreen.h"

#include <QDate>

class asfpvehias : public MemberRowScreen {
    Q_OBJECT
public:
    explicit asfpvehias(QWidget* parent = nullptr);

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

    // The working date's year plus one: the latest model year saved.
    static int latestModelYear(const QDate& workingDate);

protected:
    void openMemberSearch() override;

private:
    bool leaveMember();
    ColumnValues values() const;
};
