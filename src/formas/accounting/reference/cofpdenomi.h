#pragma once
// The currency denominations screen: for each currency of comoneda, the list of its
// notes and coins (gemonedas), a description and a face value each.
//
// The maintenance group moves from currency to currency (only navigation, search and
// exit); the lower panel edits the list of the currency shown. While browsing, the first
// button starts a new denomination and the second modifies the list; while editing they
// save and cancel, and the navigation is hidden so the currency cannot change. Every
// change, deletions included, is held in the list until it is saved: the save replaces
// the stored denominations of the currency by the list in one transaction, and a cancel
// shows the stored list again.
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class DenominationGrid;
class QPushButton;
class cmgmantenimie;
class txttexcarc;

class cofpdenomi : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
    Q_PROPERTY(bool editando_denominacion READ editando_denominacion WRITE setEditandoDenominacion)
public:
    explicit cofpdenomi(QWidget* parent = nullptr);

    cmgmantenimie* cmgmantenimie1;
    txttexcarc* txtccodmoneda;
    txttexcarc* txtcdescmoned;
    txttexcarc* txtcsigmoneda;
    QPushButton* cmdnueva_trans;
    QPushButton* cmdmodi_trans;
    QPushButton* cmdborra_trans;
    DenominationGrid* grdDenominacion;

    // The work list of the currency shown.
    Cursor& cur_denominacion();

    // The editing state; setting it brings the buttons, the grid and the navigation into
    // line with it.
    bool editando_denominacion() const { return m_editing; }
    void setEditandoDenominacion(bool editing);

    // The steps of the list.
    bool cargar_denominacion();     // the stored rows of the currency into the list
    void nuevo_denominacion();      // a blank row at the end of the list
    bool salvar_denominacion();     // the list replaces the stored rows (one transaction)
    void borrar_denominacion();     // the current row out of the list
    void revertir_denominacion();   // the pending edit of the current row discarded

    // The buttons of the lower panel.
    void pressFirst();    // new, or save while editing
    void pressSecond();   // modify, or cancel while editing
    void pressDelete();
    // The two orders of the list (the grid's headings).
    void orderByDescription();
    void orderByValue();

    // Maintenance callbacks.
    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void onSearch() override;

protected:
    bool load() override;
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool saveList();
    void cancelEdit();
    QString currency() const;
    // The cell check while editing: shows its message and answers false for an empty
    // description or a face value not above 0.
    bool checkCell(const QString& field, const Value& value);
    void focusCell(int row, int column);

    bool m_editing = false;
};
