#pragma once
// Product groups (degrupdedu): the catalogue screen, on the maintenance group
// cmgmantenimie. A group has a description and a priority from 1 to 100 that no other
// group shares (a unique index, and a check again inside the save's transaction).
//
// Controls (objectName: column):
//   txtccodigrupo  ccodigrupo, 4, padded with "0" when left (blank becomes "0000")
//   txtcdescripci  cdescripci        spncprioridad  cprioridad, 1 to 100
//   txtcnombusuar  cnombusuar        txtdfechadedu  dfechadedu (both always locked)
// Delete: refused while a product names the group. Print: the screen hides, the listing
// defrgruded runs modally, and the screen shows itself again with the value it hands back.
#include "clases/forms/CatalogueScreen.h"

class defpgruded : public CatalogueScreen {
    Q_OBJECT
public:
    explicit defpgruded(QWidget* parent = nullptr);

    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    void onPrint() override;

private:
    // Another group (a code other than `code`) has the priority.
    bool priorityTaken(int priority, const QString& code) const;
    bool leavePriority();
};
