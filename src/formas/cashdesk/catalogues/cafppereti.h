#pragma once
// cafppereti: the withdrawal periods of the savings products that accept withdrawals.
// The products are browsed with the maintenance group; the periods of the one shown are
// edited in a grid with three buttons beside it: add/save, modify/cancel and delete
// (each asking its right and writing its audit line).
//
// Controls: txtccoddeducc, txtcdesdeducc (read only), grdPeriodos (cur_caperireti),
// cmdnueva_trans, cmdmodi_trans, cmdborra_trans.
#include "WithdrawalPeriodRules.h"

#include "clases/forms/frmformsimple.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class EditingGrid;
class QLineEdit;
class RightCheckedButton;
class cmgmantenimie;

class cafppereti : public frmformsimple, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cafppereti(QWidget* parent = nullptr);
    cmgmantenimie* grp() const { return m_grp; }
    EditingGrid* grid() const { return m_grid; }

    bool editando_periodo() const { return m_editing; }
    void setEditandoPeriodo(bool editing);

    void nuevo_periodo();
    void cargar_periodo();
    bool salvar_periodo();
    void borrar_periodo();

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;

private:
    void editando_periodo_assign();
    void addOrSave();
    void modifyOrCancel();
    std::vector<cashdesk::WithdrawalPeriod> periods() const;
    bool checkCell(int row, const QString& field, const Value& value);
    Cursor& rows();
    QString product() const;

    bool m_editing = false;
    bool m_adding = false;   // the edit began with the add button
    cmgmantenimie* m_grp = nullptr;
    EditingGrid* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    RightCheckedButton* m_add = nullptr;
    RightCheckedButton* m_modify = nullptr;
    RightCheckedButton* m_delete = nullptr;
};
