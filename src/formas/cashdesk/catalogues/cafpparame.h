#pragma once
// cafpparame: the one row of cash parameters (caparametr) that every desk shares, on two
// pages, "Parámetros generales" and "Parámetros para anulaciones", with modify, cancel,
// save and exit. The row is created when the table is empty. The receipt counter and
// the transfers' counter move while the screen is open (the desks take numbers from
// them): a save writes them only when the user changed them and they still hold the
// value shown.
//
// Controls: txt<column> for the numbers and texts, opgcretirinte, cmb<column> for the
// lists, chk<column> for the flags; the tab pages pgfParametros.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class cmgmantsim;
class QTabWidget;

class cafpparame : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cafpparame(QWidget* parent = nullptr);
    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }

    bool cargar_conceptos();
    bool cargar_asientos();
    bool cargar_movimientos();
    void cargar_provuelto();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override { return false; }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;

protected:
    bool load() override;

private:
    bool leaveNumber(const QString& column);
    QStringList m_columns;   // every column the screen reads, in the row's order
    FieldForm m_form;
    cmgmantsim* m_grp = nullptr;
    QTabWidget* m_pages = nullptr;
    GuardedColumns m_guard;
    Cursor m_products, m_changeMovements;
};
