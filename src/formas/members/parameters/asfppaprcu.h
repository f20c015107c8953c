#pragma once
// The further custody pairs of the liquidation: up to four origin and destination
// products (asparamete.cprocusor1..4, cprocusde1..4) that the liquidation uses while
// "Más Productos a Custodia" is ticked. A small modal screen on the one-row maintenance
// group, opened from the member parameters' "..." button as asfppaahcu (client 0010) or
// asfppaprcu (every other client), with three blank arguments and the calling screen. A
// save writes only the pairs the user changed; an empty choice stores the empty text.
//
// Controls (objectName: column): cmbcprocusor1..4 "Origen n", cmbcprocusde1..4 "Destino n";
// cmgmantsim1.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmformsimple.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class cmgmantsim;

class asfppaprcu : public frmformsimple, public MaintenanceCallbacks {
    Q_OBJECT
public:
    asfppaprcu(const QString& name, QWidget* caller);

    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    static QStringList pairColumns();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;

protected:
    bool load() override;

private:
    cmgmantsim* m_grp = nullptr;
    FieldForm m_form;
};
