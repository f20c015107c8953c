#pragma once
// The charges sub-form of the collection actions (crfpgescob), "Cargos por gestiones": the
// charges available and those of the action in two read-only grids ("Código", "Detalle",
// "Suma"), five picture buttons (cmdagregauno, cmdquitauno, cmdagregatodos, cmdquitatodos,
// cmdsalir) and, on close, the question "Está seguro de procesar los datos": OK replaces
// the action's charges in one unit of work (a failure shows the server's error and keeps
// the sub-form open with its lists), Cancel writes nothing. A member of the screen's form
// group; the screen waits while it is up.
#include "ActionCharges.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QPushButton;

class frmtraspasa : public frmformsimple {
    Q_OBJECT
public:
    explicit frmtraspasa(QWidget* parent = nullptr);

    // met_actucargos: reads both lists of the action; false (its message shown) when the
    // sub-form is not to be shown.
    bool met_actucargos(const QString& action);
    ActionCharges& charges() { return m_charges; }
    CursorGrid* availableGrid() const { return grddisponibles; }
    CursorGrid* assignedGrid() const { return grdasignados; }

    void addOne();
    void removeOne();
    void addAll();
    void removeAll();
    void closeAsked();
    void reject() override { closeAsked(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void refresh();
    void discard();

    ActionCharges m_charges;
    CursorGrid* grddisponibles = nullptr;
    CursorGrid* grdasignados = nullptr;
};
