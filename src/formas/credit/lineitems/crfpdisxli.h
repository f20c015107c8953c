#pragma once
// Availability by product of a credit line: per line without global availability, the
// savings products that count with the share of each product's balance, and the line's
// salary share, its basis, whether the inquiry shows the line's availability and, for
// client 0101 where the line has the column, the overdraft allowed for purchases.
//
// A catalogue screen on cmgmantenimie over crcodlinea (navigation and search within
// cdiscreglo "N") that never creates or deletes a line: new and modify both edit the line
// shown and both ask the modify right; save and delete are the screen's own
// (LineItemAvailability), each one transaction, audited once committed. At each edit the
// user first chooses the kind, "Productos" (the grid, whose code and product columns
// become lists; a right click removes a row) or "Salario" (the salary boxes).
//
// Controls: txtcdetalleli (the line), opgtipodisp (1 "Productos", 2 "Salario"),
// grdproductos over CurDisProduc0406, txtndispxsala, opgclinsalbru (1 "Bruto", 2 "Neto"),
// chkcmuesdispo, txtnsobregiro, the group Cmgmantenimie1.
#include "LineItemAvailability.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class EditingGrid;
class FieldPanel;
class checkboxqx;
class cmgmantenimie;
class optiongroupqx;
class txtdetalle;
class QLineEdit;

class crfpdisxli : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    enum Kind { NoKind = 0, Products = 1, Salary = 2 };

    explicit crfpdisxli(QWidget* parent = nullptr);

    cmgmantenimie* group() const { return m_group; }
    EditingGrid* grid() const { return m_grid; }
    Cursor& list();
    bool prp_existecamposobregiro() const { return m_overdraftShown; }

    // The kind chosen for this edit, as the user's choice does.
    void chooseKind(int kind);
    // The right click's question and removal of a row of the grid.
    void askRemoveRow(int row);

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_actuobjsmod() override;
    void met_desactvobjs() override;
    void onSearch() override;
    void onPrint() override;

    // The screen's own save and delete (the group's buttons run them).
    void saveLine();
    void deleteRows();

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editLine(bool startedWithNew);
    void met_inicializa();
    void showList();
    void setListColumns(bool lists);
    void chooseProduct(int row, const QString& code);
    QString lineKey() const;
    credit::lineavailability::LineSettings settingsShown() const;

    cmgmantenimie* m_group = nullptr;
    FieldPanel* m_head = nullptr;
    FieldPanel* m_salaryPanel = nullptr;
    QLineEdit* m_line = nullptr;
    optiongroupqx* m_kindOption = nullptr;
    EditingGrid* m_grid = nullptr;
    txtdetalle* m_salary = nullptr;
    optiongroupqx* m_basis = nullptr;
    checkboxqx* m_show = nullptr;
    txtdetalle* m_overdraft = nullptr;
    bool m_overdraftShown = false;
    bool m_startedWithNew = false;
    bool m_rowsRemoved = false;
    int m_kind = NoKind;
    Cursor m_storedRows;                               // the rows as shown, for the audit
    credit::lineavailability::LineSettings m_stored;   // the settings as shown
};
